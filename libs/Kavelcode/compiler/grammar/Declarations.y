
/* DIM, STATIC and GLOBAL declare one item after another; TYPE declares a structure's members. */
DimStatement: DIM DimStart DeclarationItems ;
DimStart: %empty { context.BeginDimStatement(); } ;
StaticStatement: STATIC StaticStart DeclarationItems ;
StaticStart: %empty { context.SetDeclarationMode(DeclarationMode::Static); } ;
GlobalDeclaration: GLOBAL GlobalStart DeclarationItems ;
GlobalStart: %empty { context.SetDeclarationMode(DeclarationMode::Global); } ;
DeclarationItems: VariableDeclaration | DeclarationItems ',' VariableDeclaration ;
VariableDeclaration: Identifier { context.CompileDim($1.text, nullptr, nullptr, nullptr); }
                   | Identifier AS Identifier { context.CompileDim($1.text, nullptr, &$3.text, nullptr); }
                   | Identifier '(' DimensionList ')' { context.CompileDim($1.text, &$3.text, nullptr, nullptr); }
                   | Identifier '(' DimensionList ')' AS Identifier
                     { context.CompileDim($1.text, &$3.text, &$6.text, nullptr); }
                   | Identifier '(' DimensionList ')' AS Identifier '(' Literal ')'
                     { context.CompileDim($1.text, &$3.text, &$6.text, &$8.integer); }
                   | Identifier AS Identifier '(' Literal ')'
                     { context.CompileDim($1.text, nullptr, &$3.text, &$5.integer); } ;
DimensionList: Bound { result.text = $1.text + "\t"; }
             | Bound ',' Bound { result.text = $1.text + "," + $3.text + "\t"; }
             | Bound ',' Bound ',' Bound { result.text = $1.text + "," + $3.text + "," + $5.text + "\t"; } ;
Bound: Literal { context.FormatBound(result, $1.integer, nullptr); }
     | Literal TO Literal { context.FormatBound(result, $1.integer, &$3.integer); } ;
Literal: Integer | Hex | Octal ;

TypeDefinition: TypeHead TypeMembers TypeEnd ;
TypeHead: TYPE Identifier { context.BeginTypeDefinition($2.text); } ;
TypeMembers: TypeMember | TypeMembers TypeMember ;
TypeMember: VariableDeclaration | RemarkStatement ;
TypeEnd: END TYPE { context.EndTypeDefinition(); } ;
