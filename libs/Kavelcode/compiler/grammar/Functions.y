
FunctionDefinition: FunctionHeader Block FunctionEnd { context.CompileFunctionEnd(); }
                  | FunctionHeader FunctionEnd { context.CompileFunctionEnd(); } ;
FunctionHeader: FunctionKeyword FunctionName '(' ')'
                { context.CompileFunctionHeader($1.integer != 0, $2.text, nullptr, nullptr); }
              | FunctionKeyword FunctionName '(' ')' ResultType
                { context.CompileFunctionHeader($1.integer != 0, $2.text, nullptr, &$5.text); }
              | FunctionKeyword FunctionName '(' ParameterList ')'
                { context.CompileFunctionHeader($1.integer != 0, $2.text, &$4.text, nullptr); }
              | FunctionKeyword FunctionName '(' ParameterList ')' ResultType
                { context.CompileFunctionHeader($1.integer != 0, $2.text, &$4.text, &$6.text); } ;
FunctionKeyword: FUNCTION { result.integer = 0; } | LIB FUNCTION { result.integer = 1; } ;
FunctionName: Identifier { context.BeginFunction($1.text); } ;
ResultType: AS Identifier { result.text = $2.text; } ;
FunctionEnd: END FUNCTION { context.FlushPendingFunctionStart(); } ;

ParameterList: Parameter | ParameterList ',' Parameter { result.text = $1.text + "," + $3.text; } ;
Parameter: ParameterName { context.CompileParameter(result, false, $1.text, nullptr); }
         | ParameterName ParameterType { context.CompileParameter(result, false, $1.text, &$2.text); }
         | BYVAL ParameterName { context.CompileParameter(result, true, $2.text, nullptr); }
         | BYVAL ParameterName ParameterType { context.CompileParameter(result, true, $2.text, &$3.text); }
         | BYREF ParameterName { context.CompileParameter(result, false, $2.text, nullptr); }
         | BYREF ParameterName ParameterType { context.CompileParameter(result, false, $2.text, &$3.text); } ;
ParameterName: Identifier { result.text = $1.text + " "; }
             | Identifier '(' DimensionList ')' { result.text = $1.text + " " + $3.text; }
             | Identifier '(' UnboundedDimensions ')' { result.text = $1.text + " " + $3.text; } ;
UnboundedDimensions: %empty { context.UnboundedDimensions(result, 1); }
                   | ',' { context.UnboundedDimensions(result, 2); }
                   | ',' ',' { context.UnboundedDimensions(result, 3); } ;
ParameterType: AS Identifier { context.FormatParameterType(result, $1.text, $2.text, nullptr); }
             | AS Identifier '(' Literal ')' { context.FormatParameterType(result, $1.text, $2.text, &$4.integer); } ;

ExitStatement: EXIT FUNCTION { context.CompileExitStatement("FUNCTION"); }
             | EXIT PROGRAM { context.CompileExitStatement("PROGRAM"); }
             | EXIT FOR { context.GenExitFor(); } ;
OnExitStatement: ON EXIT Identifier '(' ')' { context.CompileOnExit($3.text); } ;
