/* Values: numbers, status functions and plain text, and the operators between them. */

value: number ;
value: status_function ;
value: STREAM { PushStreamValue($$, $1.text); } ;
value: BNOT value { context.ApplyDefineBnot($$, $2); } ;
value: value BAND value { context.FoldDefineBinaryOp($$, $1, $3, 262); } ;
value: value BOR value { context.FoldDefineBinaryOp($$, $1, $3, 259); } ;
value: value BXOR value { context.FoldDefineBinaryOp($$, $1, $3, 260); } ;
value: value '+' value { context.FoldDefineBinaryOp($$, $1, $3, 43); } ;
value: value '-' value { context.FoldDefineBinaryOp($$, $1, $3, 45); } ;
value: value '*' value { context.FoldDefineBinaryOp($$, $1, $3, 42); } ;
value: value '/' value { context.FoldDefineBinaryOp($$, $1, $3, 47); } ;
value: value '^' value { context.FoldDefineBinaryOp($$, $1, $3, 94); } ;
value: value BSL value { context.FoldDefineBinaryOp($$, $1, $3, 265); } ;
value: value BSR value { context.FoldDefineBinaryOp($$, $1, $3, 266); } ;
value_parts: value ;
value_parts: value_parts value { context.JoinValueParts($$, $1, $2); } ;

