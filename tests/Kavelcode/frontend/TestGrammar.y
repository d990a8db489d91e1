/* A small grammar that puts the parser through its steps: statements that may fail and resume, sums in any depth
 * of parentheses, a marker that reads the symbol below it, and an action that ends the parse. */

%define api.prefix {Test}
%{
#include "TestGrammarContext.h"
%}

%token Number 261
%token PRINT 331
%token STOP 474
%left '+'

%%

Program: List ;
List: Statement | List Statement ;
Statement: PRINT Mark Expr ';' { context.Printed($3.integer, $2.text); }
         | STOP { parser.Abandon(); }
         | error Statement
         ;
Mark: %empty { $$.text = "after " + $0.text; } ;
Expr: Expr '+' Expr { $$.integer = $1.integer + $3.integer; }
    | Number
    | '(' Expr ')' { $$ = $2; }
    ;
