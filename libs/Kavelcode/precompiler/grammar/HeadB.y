/* The second dialect: grammar mode 0, for one axis; only the moves name axes. Its rules are numbered as the parse
 * trace prints them, so they stand in number order and none is merged with another. */

%define api.prefix {PrecompB}
%{
#include "Kavelcode/precompiler/PrecompGrammars.h"
using namespace Vantorel::Kavelcode::Precompiler;
%}

/* Each of these is a '-' after a value, where the shift to a subtraction is right. */
%expect 5
