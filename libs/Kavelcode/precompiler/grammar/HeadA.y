/* The first dialect: grammar mode 1, in which every command names its axes. Its rules are numbered as the parse
 * trace prints them, so they stand in number order and none is merged with another. */

%define api.prefix {PrecompA}
%{
#include "Kavelcode/precompiler/PrecompGrammars.h"
using namespace Vantorel::Kavelcode::Precompiler;
%}

/* Each of these is a '-' after a value, where the shift to a subtraction is right. */
%expect 3
