
/* Ramps of axes, and controller parameters named by their names. */
RampStatement: RampWord Begin RampOperands { context.Commands().EndStatement($1, {0}, $3.text); }
             | RampWord Begin MODE RampModeOperands { context.Commands().EndStatement($1, {1}, "MODE " + $4.text); }
             | SetParmWord Begin Expression ':' ControllerParameter ',' Expression
               { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text + "," + $7.text); } ;
RampWord: RAMP { CommandSteps::Word(result, Opcode::ramp_cmd, "\tRAMP "); } ;
RampKind: RATE { context.Commands().Push(0); result.text = "RATE"; }
        | TIME { context.Commands().Push(1); result.text = "TIME"; }
        | DIST { context.Commands().Push(2); result.text = "DIST"; } ;
RampOperands: RampKind RampValues { context.Commands().Push(0); result.text = $1.text + " " + $2.text; }
            | RampKind ACCEL RampValues { context.Commands().Push(1); result.text = $1.text + " ACCEL " + $3.text; }
            | RampKind DECEL RampValues { context.Commands().Push(2); result.text = $1.text + " DECEL " + $3.text; } ;
RampValues: '@' AsReal Expression { context.Commands().Push(0); result.text = "@" + $3.text; }
          | RampList { context.Commands().Push($1.integer); context.Commands().Push(1); } ;
RampList: Target { context.Commands().FirstItem(result, $1); }
        | RampList ',' Target { context.Commands().Append(result, $1, $3, kRampAxes); } ;
RampModeOperands: RampKind { context.Commands().Push(0); }
                | AxisList ':' RampKind
                  { context.Commands().Push($1.integer); context.Commands().Push(1); result.text = $1.text + ":" + $3.text; } ;

SetParmWord: SETPARM { CommandSteps::Word(result, Opcode::setparm_cmd, "\tSETPARM "); } ;
ControllerParameter: Identifier { context.Commands().ParameterName($1.text); } ;
ParameterFunction: GetParmWord '(' Open Expression ':' ControllerParameter ')'
                   { context.Commands().EndParameterRead(result, $1, $4.text + ":" + $6.text); } ;
GetParmWord: GETPARM { CommandSteps::Word(result, Opcode::getparm_cmd, "GETPARM", 7); } ;
