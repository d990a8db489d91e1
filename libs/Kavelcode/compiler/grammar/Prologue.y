/* The canonical language. This part declares what the grammar's pieces share; the keywords' tokens follow it,
 * made from the keyword rows. Actions are one line each and call into the Compilation. */

%define api.prefix {Main}
/* The ")" after a parenthesised expression inside a condition closes the expression. After PSOOUTPUT's BIT MAP,
 * whatever may begin both an expression and a statement (a name, or one of the 15 keywords that begin both a
 * statement and a function) is taken as its operand. */
%expect 17

%{
#include "Kavelcode/compiler/Compilation.h"
#include "Kavelcode/compiler/commands/CommandGrammar.h"

using MainContext = Vantorel::Kavelcode::Compilation;
using Vantorel::Kavelcode::BaseType;
using Vantorel::Kavelcode::BinaryOperator;
using Vantorel::Kavelcode::DeclarationMode;
using Vantorel::Kavelcode::NumberForm;
%}

%token Fixed 257
%token Float 258
%token Hex 259
%token Identifier 260
%token Integer 261
%token Octal 262
