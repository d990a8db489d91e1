
IfStatement: IfHead ThenPart ElseIfList ElsePart END IF { context.GenIfStmtEnd($1.text); }
           | IfHead ThenPart ElsePart END IF { context.GenIfStmtEnd($1.text); }
           | IfHead ThenPart ElseIfList END IF { context.GenIfStmtEnd($1.text); }
           | IfHead ThenPart END IF { context.GenIfStmtEnd($1.text); } ;
IfStart: %empty { context.GenIfStmtStart(); } ;
IfHead: IF IfStart Condition { context.GenIfCondition(result, $3.text, false); } ;
ThenStart: %empty { context.GenIfThen(); } ;
ThenPart: THEN ThenStart Block ;
ElseStart: %empty { context.GenIfElse(); } ;
ElsePart: ELSE ElseStart Block ;
ElseIfList: ElseIfPart | ElseIfList ElseIfPart ;
ElseIfStart: %empty { context.GenElseIfStart(); } ;
ElseIfTest: %empty { context.GenIfCondition(result, $0.text, true); } ;
ElseIfPart: ELSEIF ElseIfStart Condition ElseIfTest ThenPart ;

RepeatStatement: REPEAT RepeatStart Expression RepeatCountEnd Block RepeatEnd ;
RepeatStart: %empty { context.GenRepeatStmtStart(); } ;
RepeatCountEnd: %empty { context.GenRepeatCount($0.text); } ;
RepeatEnd: END REPEAT { context.GenRepeatStmtEnd(); } | ENDREPEAT { context.GenRepeatStmtEnd(); } ;

ForStatement: ForKeyword ForHeader ForBody NextPart { context.GenForStmtEnd($4.text); }
            | ForKeyword ForHeader NextPart { context.GenForStmtEnd($3.text); } ;
ForKeyword: FOR { context.GenForStmtStart(); } ;
ForHeader: ForAssignment TO ForLimit STEP Expression { context.GenForTest($1.text, $3.text, &$5.text); }
         | ForAssignment TO ForLimit { context.GenForTest($1.text, $3.text, nullptr); } ;
ForValueStart: %empty { context.BeginAssignmentValue(); } ;
ForAssignment: Reference '=' ForValueStart Expression { context.GenForStartValue(result, $1.text, $4.text); } ;
ForLimitStart: %empty { context.GenForLimitStart(); } ;
ForLimit: ForLimitStart Expression { context.GenForLimitValue(result, $2.text); } ;
ForBody: Block ;
NextPart: NEXT Identifier { result.text = "NEXT " + $2.text; } ;

WhileStatement: WhileKeyword WhileTest Block WEND { context.GenWhileStmtEnd($2.text); } ;
WhileKeyword: WHILE { context.GenWhileStmtStart(); } ;
WhileTest: Condition { context.GenWhileCondition(result, $1.text); } ;
