
/* Arcs, the arc and line of CIRCLIN, joysticks. The literal that leads an arc's operands is passed on as it is. */
CircleStatement: CircleWord BeginMotion Literal ',' CircleGeometry MoveOptions
                 { context.Commands().EndStatement($1, {$3.integer, $1.integer}, fmt::format("{},", $3.integer) + $5.text + $6.text); }
               | CirclinWord Begin ArcClause LinearClause
                 { context.Commands().EndStatement($1, {$4.integer}, $3.text + " " + $4.text); }
               | JoystickWord Begin JoystickClause { context.Commands().EndStatement($1, {}, $3.text); } ;
CircleWord: CW { CommandSteps::Word(result, Opcode::circular_cmd, "\tCW ", 0); }
          | CCW { CommandSteps::Word(result, Opcode::circular_cmd, "\tCCW ", 1); } ;
CircleGeometry: Target ',' Target ',' AsReal CentreValues
                { result.text = $1.text + "," + $3.text + "," + $6.text; context.Commands().Expect(BaseType::Integer); } ;
CentreValues: Expression | Expression ',' Expression { result.text = $1.text + "," + $3.text; } ;

CirclinWord: CIRCLIN { CommandSteps::Word(result, Opcode::circlin_cmd, "CIRCLIN "); } ;
ArcClause: ArcDirection Literal ',' CircleGeometry ArcSpeed
           { context.Commands().Push($2.integer); context.Commands().Push($1.integer);
             result.text = $1.text + fmt::format("{},", $2.integer) + $4.text + $5.text; } ;
ArcDirection: CW { result.integer = 0; result.text = "CW "; } | CCW { result.integer = 1; result.text = "CCW "; } ;
ArcSpeed: '@' Speed { context.Commands().Push(2); result.text = " @" + $2.text; }
        | %empty { context.Commands().Push(0); result.text.clear(); } ;
LinearClause: LINEAR LinearStart MoveOperands { result.integer = $3.integer; result.text = "LINEAR " + $3.text; } ;
LinearStart: %empty { context.Commands().BeginMotionClauses(); } ;

JoystickWord: JOYSTICK { CommandSteps::Word(result, Opcode::ivrajoy_cmd, "JOYSTICK "); }
            | IVRAJOYSTICK { CommandSteps::Word(result, Opcode::ivrajoy_cmd, "JOYSTICK "); } ;
JoystickClause: AXISGROUP Expression ',' Expression ',' Expression
                { context.Commands().Push(0); result.text = "AXISGROUP " + $2.text + "," + $4.text + "," + $6.text; }
              | RESET { context.Commands().Push(1); result.text = "RESET"; }
              | ON { context.Commands().Push(2); result.text = "ON"; } ;
