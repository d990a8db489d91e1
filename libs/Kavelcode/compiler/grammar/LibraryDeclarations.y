
/* DECLARE FUNCTION: a function of a library, with its parameters and result, that calls reach through the library. */
DeclareFunction: DECLARE FUNCTION DeclareName LibraryClause DeclareParameters { context.CompileDeclareFunction($3.text, $4.text, $5.text, nullptr); }
               | DECLARE FUNCTION DeclareName LibraryClause DeclareParameters AS Identifier { context.CompileDeclareFunction($3.text, $4.text, $5.text, &$7.text); } ;
DeclareName: Identifier { context.BeginDeclareFunction($1.text); } ;
LibraryClause: LIB LibraryName ALIAS Identifier { context.SetDeclareLibrary(result, $2.text, &$4.text); }
             | LIB LibraryName { context.SetDeclareLibrary(result, $2.text, nullptr); } ;
LibraryName: STRINGTKN | Identifier '.' Identifier { result.text = $1.text + "." + $3.text; } ;
DeclareParameters: '(' ')' { result.text.clear(); } | '(' ParameterList ')' { result.text = $2.text; } ;
