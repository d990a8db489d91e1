
/* The operands of the controller's commands. Each operand sets the type in which it is compiled just before its
 * code, through one of the shared empty rules, so that every form of a keyword meets the same rule at the same
 * place. A command's keyword row travels up as a value (CommandSteps::Word). */
AsInteger: %empty { context.Commands().Expect(BaseType::Integer); } ;
IntegerOperand: AsInteger Expression { result.text = $2.text; } ;
AsReal: %empty { context.Commands().Expect(BaseType::Double); } ;
AsSingle: %empty { context.Commands().Expect(BaseType::Single); } ;
AsText: %empty { context.Commands().Expect(BaseType::String); } ;
TextOperand: AsText Expression { result.text = $2.text; } ;

Begin: %empty { context.Commands().BeginStatement(); } ;
BeginReal: %empty { context.Commands().BeginStatement(BaseType::Double); } ;

/* An axis whose values follow it as DOUBLE. */
ItemAxis: Expression { context.Commands().Expect(BaseType::Double); } ;
AxisList: Expression { context.Commands().FirstItem(result, $1); }
        | AxisList ',' Expression { context.Commands().Append(result, $1, $3, kAxisList); } ;
OnOff: ON { context.Commands().Push(1); result.text = "ON"; }
     | OFF { context.Commands().Push(0); result.text = "OFF"; } ;

CommandStatement: MotionStatement | AxisStatement | IoStatement | SerialStatement | MemoryStatement | RampStatement
                | ModbusStatement | RegisterStatement | ServiceStatement
                | AcquisitionStatement | CamScopeStatement
                | OneIntegerWord Begin Expression { context.Commands().EndStatement($1, {}, $3.text); } ;
