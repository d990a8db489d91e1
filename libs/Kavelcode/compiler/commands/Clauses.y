
/* Coordinated moves: targets, an optional "@" speed and motion clauses introduced by "|", which the controller
 * runs with the move. A move's operands carry its target count up to the statement. */
MotionStatement: LinearWord BeginMotion MoveOperands { context.Commands().EndStatement($1, {$3.integer}, $3.text); } ;
LinearWord: LINEAR { CommandSteps::Word(result, Opcode::linear_cmd, "\tLINEAR "); } ;
BeginMotion: %empty { context.Commands().BeginMotionStatement(); } ;
MoveOperands: Targets '@' Speed MotionClauses
              { context.Commands().Push($4.integer); context.Commands().Push(3);
                result.text = $1.text + " @" + $3.text + " " + $4.text; }
            | Targets '@' Speed { context.Commands().Push(2); result.text = $1.text + " @" + $3.text; }
            | Targets MotionClauses
              { context.Commands().Push($2.integer); context.Commands().Push(1); result.text = $1.text + " " + $2.text; }
            | Targets { context.Commands().Push(0); } ;
Targets: Target { context.Commands().FirstItem(result, $1); }
       | Targets ',' Target { context.Commands().Append(result, $1, $3, kLinearAxes); } ;
Target: ItemAxis ':' Expression { result.text = $1.text + ":" + $3.text; context.Commands().Expect(BaseType::Integer); } ;
Speed: AsReal SpeedValues { result.text = $2.text; } ;
SpeedValues: Expression { context.Commands().Push(0); context.Commands().Expect(BaseType::Integer); }
           | Expression ',' Expression
             { context.Commands().Push(1); context.Commands().Expect(BaseType::Integer);
               result.text = $1.text + "," + $3.text; } ;

MotionClauses: MotionClause { result.integer = 1; }
             | MotionClauses MotionClause { result.integer = $1.integer + 1; result.text = $1.text + $2.text; } ;
MotionClause: '|' ClauseBody { context.Commands().Expect(BaseType::Integer); result.text = "|" + $2.text; } ;
ClauseBody: DOUT Expression ':' Expression ',' Expression
            { context.Commands().MotionDoutClause(result, 1, "DOUT " + $2.text + ":" + $4.text + "," + $6.text); }
          | DOUT Expression ':' ALL ',' Expression
            { context.Commands().MotionDoutClause(result, 2, "DOUT " + $2.text + ":ALL," + $6.text); }
          | DOUT Expression ':' Expression ',' Expression ',' Expression
            { context.Commands().MotionDoutClause(result, 5,
                  "DOUT " + $2.text + ":" + $4.text + "," + $6.text + "," + $8.text); }
          | DOUT Expression ':' ALL ',' Expression ',' Expression
            { context.Commands().MotionDoutClause(result, 6, "DOUT " + $2.text + ":ALL," + $6.text + "," + $8.text); }
          | AOUT Expression ':' Expression ':' AsSingle Expression
            { context.Commands().Push(3); result.text = "AOUT " + $2.text + ":" + $4.text + ":" + $7.text; }
          | TRIGGER Expression ':' TriggerStart Expression
            { context.Commands().Push(4); result.text = "TRIGGER " + $2.text + ":" + $5.text; } ;
TriggerStart: %empty { context.Commands().MotionTriggerMarker(); } ;
