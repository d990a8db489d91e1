
Assignment: LET Reference '=' ValueStart Expression { context.CompileAssignment("LET", $2.text, $5.text); }
          | Reference '=' ValueStart Expression { context.CompileAssignment("", $1.text, $4.text); } ;
ValueStart: %empty { context.BeginAssignmentValue(); } ;
CallStatement: CALL CallStart CallTarget ;
CallStart: %empty { context.BeginCallStatement(); } ;
CallTarget: Identifier '(' ArgumentList ')' { context.CompileCallStatement(result, $1.text, $3.text, false); }
          | Identifier '(' ')' { context.CompileCallStatement(result, $1.text, "", true); } ;

GotoStatement: GOTO LabelName { context.GenGotoStmt($2.text); } ;
GosubStatement: GOSUB LabelName { context.GenGosubStmt($2.text); } ;
LabelName: Identifier ;
LabelStatement: Identifier ':' { context.GenLabelStmt($1.text); } ;
