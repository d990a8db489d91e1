
/* Initial values: one constant for a scalar, a braced list of up to three levels for an array with empty
   parentheses. The constants collect into the declaration's initialiser, which the declaration then takes. */
VariableDeclaration: Identifier AS Identifier '=' InitialiserStart InitialValue
                     { context.CompileInitialisedDim($1.text, false, $3.text, nullptr); }
                   | Identifier AS Identifier '(' Literal ')' '=' LengthInitialiserStart InitialValue
                     { context.CompileInitialisedDim($1.text, false, $3.text, &$5.integer); }
                   | Identifier '(' ')' AS Identifier '=' InitialiserStart '{' InitialiserList '}'
                     { context.CompileInitialisedDim($1.text, true, $5.text, nullptr); }
                   | Identifier '(' ')' AS Identifier '(' Literal ')' '=' LengthInitialiserStart
                     '{' InitialiserList '}'
                     { context.CompileInitialisedDim($1.text, true, $5.text, &$7.integer); } ;
InitialiserStart: %empty { context.BeginInitialiser($-1.text); } ;
LengthInitialiserStart: %empty { context.BeginInitialiser($-4.text); } ;
InitialiserList: InitialiserElement | InitialiserList ',' InitialiserElement ;
InitialiserElement: InitialValue | OuterInitialiserBrace InnerInitialiserList '}'
                    { context.CloseOuterInitialiserBrace(); } ;
OuterInitialiserBrace: '{' { context.OpenOuterInitialiserBrace(); } ;
InnerInitialiserList: InnerInitialiserElement | InnerInitialiserList ',' InnerInitialiserElement ;
InnerInitialiserElement: InitialValue | InnerInitialiserBrace InitialValueList '}'
                         { context.CloseInnerInitialiserBrace(); } ;
InnerInitialiserBrace: '{' { context.OpenInnerInitialiserBrace(); } ;
InitialValueList: InitialValue | InitialValueList ',' InitialValue ;
InitialValue: Literal { context.AddIntegerInitialiser($1.integer, false); }
            | '+' Integer { context.AddIntegerInitialiser($2.integer, false); }
            | '-' Integer { context.AddIntegerInitialiser($2.integer, true); }
            | Real { context.AddRealInitialiser($1.real, false); }
            | '+' Real { context.AddRealInitialiser($2.real, false); }
            | '-' Real { context.AddRealInitialiser($2.real, true); }
            | STRINGTKN { context.AddStringInitialiser($1.text); } ;
Real: Fixed | Float ;
