
/* Spline segments: one control word after the operands carries the operand form (bits 16 up), the target count
 * (bits 8 up) and the kind, which the keyword's row gives. The operands carry form and count up in `integer`. */
MotionStatement: PvtWord BeginMotion PvtOperands { context.Commands().EndStatement($1, {$3.integer | $1.integer}, $3.text); }
               | PtWord BeginMotion PtOperands { context.Commands().EndStatement($1, {$3.integer | $1.integer}, $3.text); }
               | PvWord BeginMotion PvOperands { context.Commands().EndStatement($1, {$3.integer | $1.integer}, $3.text); }
               | SplineInitWord BeginMotion InitOperands
                 { context.Commands().EndStatement($1, {$3.integer | $1.integer}, $3.text); } ;
PvtWord: PVT { CommandSteps::Word(result, Opcode::spline_cmd, "\tPVT ", 1); } ;
PtWord: PT { CommandSteps::Word(result, Opcode::spline_cmd, "\tPT ", 2); } ;
PvWord: PV { CommandSteps::Word(result, Opcode::spline_cmd, "\tPV ", 3); } ;
SplineInitWord: PVT_INIT { CommandSteps::Word(result, Opcode::spline_cmd, "\tPVT_INIT ", 4); }
              | PT_INIT { CommandSteps::Word(result, Opcode::spline_cmd, "\tPT_INIT ", 5); }
              | PV_INIT { CommandSteps::Word(result, Opcode::spline_cmd, "\tPV_INIT ", 6); } ;

PvtOperands: PvtTargets { result.integer = SplineForm(0, $1.integer); }
           | PvtTargets MotionClauses
             { context.Commands().Push($2.integer); result.integer = SplineForm(1, $1.integer); result.text = $1.text + " " + $2.text; }
           | PvtTargets SplineTime { result.integer = SplineForm(2, $1.integer); result.text = $1.text + " " + $2.text; }
           | PvtTargets SplineTime MotionClauses
             { context.Commands().Push($3.integer); result.integer = SplineForm(3, $1.integer);
               result.text = $1.text + " " + $2.text + " " + $3.text; }
           | SplineTime { result.integer = SplineForm(4, 0); } ;
PtOperands: PtTargets { result.integer = SplineForm(0, $1.integer); }
          | PtTargets MotionClauses
            { context.Commands().Push($2.integer); result.integer = SplineForm(1, $1.integer); result.text = $1.text + " " + $2.text; }
          | PtTargets SplineTime { result.integer = SplineForm(2, $1.integer); result.text = $1.text + " " + $2.text; }
          | PtTargets SplineTime MotionClauses
            { context.Commands().Push($3.integer); result.integer = SplineForm(3, $1.integer);
              result.text = $1.text + " " + $2.text + " " + $3.text; }
          | SplineTime { result.integer = SplineForm(4, 0); } ;
PvOperands: PvtTargets { result.integer = SplineForm(0, $1.integer); }
          | PvtTargets MotionClauses
            { context.Commands().Push($2.integer); result.integer = SplineForm(1, $1.integer); result.text = $1.text + " " + $2.text; }
          | PvtTargets PvVelocity
            { context.Commands().Push($2.integer); result.integer = SplineForm(2, $1.integer); result.text = $1.text + " " + $2.text; }
          | PvtTargets PvVelocity MotionClauses
            { context.Commands().Push($3.integer); context.Commands().Push($2.integer); result.integer = SplineForm(3, $1.integer);
              result.text = $1.text + " " + $2.text + " " + $3.text; }
          | PvVelocity { context.Commands().Push($1.integer); result.integer = SplineForm(4, 0); } ;
InitOperands: PtTargets InitAxis { result.integer = SplineForm(0, $1.integer); result.text = $1.text + " " + $2.text; }
            | PtTargets { result.integer = SplineForm(1, $1.integer); }
            | InitAxis { result.integer = SplineForm(2, 0); } ;

PvtTargets: PvtTarget { context.Commands().FirstItem(result, $1); }
          | PvtTargets ',' PvtTarget { context.Commands().Append(result, $1, $3, kSplineAxes); } ;
PvtTarget: ItemAxis ':' Expression ',' Expression
           { result.text = $1.text + ":" + $3.text + "," + $5.text; context.Commands().Expect(BaseType::Integer); } ;
PtTargets: Target { context.Commands().FirstItem(result, $1); }
         | PtTargets ',' Target { context.Commands().Append(result, $1, $3, kSplineAxes); } ;
SplineTime: '@' AsReal Expression { context.Commands().Expect(BaseType::Integer); result.text = "@" + $3.text; } ;
/* "@" an axis and one to four DOUBLE values, whose count travels up. */
PvVelocity: '@' ItemAxis ',' VelocityValues
            { context.Commands().Expect(BaseType::Integer); result.integer = $4.integer; result.text = "@" + $2.text + "," + $4.text; } ;
VelocityValues: Expression { result.integer = 1; }
              | Expression ',' Expression { result.integer = 2; result.text = $1.text + "," + $3.text; }
              | Expression ',' Expression ',' Expression { result.integer = 3; result.text = $1.text + "," + $3.text + "," + $5.text; }
              | Expression ',' Expression ',' Expression ',' Expression
                { result.integer = 4; result.text = $1.text + "," + $3.text + "," + $5.text + "," + $7.text; } ;
InitAxis: '@' ItemAxis { context.Commands().Expect(BaseType::Integer); result.text = "@" + $2.text; } ;
