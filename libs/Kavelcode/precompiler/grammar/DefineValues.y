/* Line ends, with or without a comment, and the values of DEFINE directives. */

line_end: NEW_LINE { context.Write($1.text); } ;
line_end: REM NEW_LINE { context.WriteRemark($1, $2); } ;
number: integer_literal ;
number: real_literal ;
integer_literal: INTEGER { PushDefineInteger($$, $1.integer, 270); } ;
integer_literal: HEX { PushDefineInteger($$, $1.integer, 269); } ;
integer_literal: OCTAL { PushDefineInteger($$, $1.integer, 271); } ;
integer_literal: '-' INTEGER { PushDefineNegativeInteger($$, $2.integer, 270); } ;
integer_literal: '-' HEX { PushDefineNegativeInteger($$, $2.integer, 269); } ;
integer_literal: '-' OCTAL { PushDefineNegativeInteger($$, $2.integer, 271); } ;
real_literal: FIXED_VALUE { PushDefineDouble($$, $1.real); } ;
real_literal: FLOAT_VALUE { PushDefineDouble($$, $1.real); } ;
real_literal: '-' FIXED_VALUE { PushDefineNegativeDouble($$, $2.real); } ;
real_literal: '-' FLOAT_VALUE { PushDefineNegativeDouble($$, $2.real); } ;
define_value: number ;
define_value: IDENTIFIER { PushDefineIdentifier($$, $1.text); } ;
define_value: '(' define_value ')' { ParenthesizeDefineOperand($$, $2); } ;
define_value: BNOT define_value { context.ApplyDefineBnot($$, $2); } ;
define_value: define_value BAND define_value { context.FoldDefineBinaryOp($$, $1, $3, 262); } ;
define_value: define_value BOR define_value { context.FoldDefineBinaryOp($$, $1, $3, 259); } ;
define_value: define_value BXOR define_value { context.FoldDefineBinaryOp($$, $1, $3, 260); } ;
define_value: define_value '+' define_value { context.FoldDefineBinaryOp($$, $1, $3, 43); } ;
define_value: define_value '-' define_value { context.FoldDefineBinaryOp($$, $1, $3, 45); } ;
define_value: define_value '*' define_value { context.FoldDefineBinaryOp($$, $1, $3, 42); } ;
define_value: define_value '/' define_value { context.FoldDefineBinaryOp($$, $1, $3, 47); } ;
define_value: define_value '^' define_value { context.FoldDefineBinaryOp($$, $1, $3, 94); } ;
define_value: define_value BSL define_value { context.FoldDefineBinaryOp($$, $1, $3, 265); } ;
define_value: define_value BSR define_value { context.FoldDefineBinaryOp($$, $1, $3, 266); } ;

