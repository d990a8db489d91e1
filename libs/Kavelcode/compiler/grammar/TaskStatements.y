
/* The statements of the controller's task machinery that name no axis. */
TaskStatement: LOCK Identifier { context.GenLockStmt($2.text, false); }
             | UNLOCK Identifier { context.GenLockStmt($2.text, true); }
             | CHECKPASSWORD Identifier { context.GenCheckPasswordStmt($2.text); }
             | DWELL DwellStart Expression { context.EndCommandStatement("dwell_cmd", "\tDWELL " + $3.text); }
             | SETTIMER Begin Expression ',' Expression { context.EndCommandStatement("settimer_emb", "\tSETTIMER " + $3.text + ", " + $5.text); }
             | ONTASKERROR Identifier { context.GenEventHandlerStmt($2.text, false); }
             | ONAXISFAULT Identifier { context.GenEventHandlerStmt($2.text, true); }
             | SETJMP { context.GenBareTaskStmt("setjmp", true); }
             | LONGJMP { context.GenBareTaskStmt("longjmp", true); }
             | CLEARTIMER { context.GenBareTaskStmt("cleartimer_emb", true); }
             | SETTIMEBIT { context.GenBareTaskStmt("settimebit_emb", false); }
             | CLEARTIMEBIT { context.GenBareTaskStmt("cleartimebit_emb", false); }
             | EXECUTE_QEL_EMBEDDED_COMMAND EmbeddedStart Expression ',' Expression { context.GenEmbeddedCommand($2, $3.text, $5.text); } ;
EmbeddedStart: %empty { context.GenEmbeddedCommandStart(result); } ;
DwellStart: %empty { context.Commands().BeginStatement(BaseType::Single); } ;
