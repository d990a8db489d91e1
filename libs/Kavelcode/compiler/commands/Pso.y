
/* Position capture sources and position-synchronised output. Each clause pushes its selectors after its operands. */
PsoStatement: PosCapSourceWord Begin Expression ':' Expression { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
            | PsoControlWord Begin Expression ':' PsoControlMode { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
            | PsoOutputWord Begin Expression ':' PsoOutputMode { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
            | PsoPulseWord Begin Expression ':' AsReal TIME Expression ',' Expression PulseTail
              { context.Commands().EndStatement($1, {}, $3.text + ":" + $7.text + "," + $9.text + $10.text); }
            | PsoDistanceWord Begin Expression ':' AsReal DistanceClause
              { context.Commands().EndStatement($1, {}, $3.text + ":" + $6.text); }
            | PsoTrackWord Begin Expression ':' TrackClause { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
            | PsoWindowWord Begin Expression ':' Expression WindowClause
              { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text + ":" + $6.text); }
            | PsoArrayWord Begin Expression ':' Expression ',' Expression FifoSpace
              { context.Commands().EndStatement($1, {}, $3.text + ":" + $8.text + $5.text + "," + $7.text); } ;
PosCapSourceWord: POSCAP SOURCE { CommandSteps::Word(result, Opcode::poscapsource_cmd, "\tPOSCAP SOURCE "); } ;
PsoControlWord: PSOCONTROL { CommandSteps::Word(result, Opcode::psocontrol_cmd, "\tPSOCONTROL "); } ;
PsoOutputWord: PSOOUTPUT { CommandSteps::Word(result, Opcode::psooutput_cmd, "\tPSOOUTPUT "); } ;
PsoPulseWord: PSOPULSE { CommandSteps::Word(result, Opcode::psopulse_cmd, "\tPSOPULSE "); } ;
PsoDistanceWord: PSODISTANCE { CommandSteps::Word(result, Opcode::psodistance_cmd, "\tPSODISTANCE "); } ;
PsoTrackWord: PSOTRACK { CommandSteps::Word(result, Opcode::psotrack_cmd, "\tPSOTRACK "); } ;
PsoWindowWord: PSOWINDOW { CommandSteps::Word(result, Opcode::psowindow_cmd, "\tWINDOW "); } ;
PsoArrayWord: PSOARRAY { CommandSteps::Word(result, Opcode::psoarray_cmd, "\tPSOARRAY "); } ;

PsoControlMode: OFF { context.Commands().Push(0); result.text = "OFF"; }
              | ARM { context.Commands().Push(1); result.text = "ARM"; }
              | FIRE { context.Commands().Push(2); result.text = "FIRE"; }
              | FIRE CONTINUOUS { context.Commands().Push(3); result.text = "FIRE CONTINUOUS"; }
              | ON { context.Commands().Push(4); result.text = "ON"; }
              | RESET { context.Commands().Push(5); result.text = "RESET"; } ;
PsoOutputMode: PULSE { context.Commands().Push(0); result.text = "PULSE"; }
             | PULSE WINDOW MASK { context.Commands().Push(1); result.text = "PULSE WINDOW MASK"; }
             | TOGGLE { context.Commands().Push(2); result.text = "TOGGLE"; }
             | WINDOW { context.Commands().Push(3); result.text = "WINDOW"; }
             | BIT MAP { context.Commands().Push(4); result.text = "BIT MAP"; }
             | PULSE BIT MASK { context.Commands().Push(5); result.text = "PULSE BIT MASK"; }
             | CONTROL Expression { context.Commands().Push(6); result.text = "CONTROL"; }
             | PULSE WINDOW MASK EDGE Expression { context.Commands().Push(7); result.text = "PULSE WINDOW MASK EDGE"; }
             | PULSE EXTSYNC { context.Commands().Push(8); result.text = "PULSE EXTSYNC"; }
             | BIT MAP Expression { context.Commands().Push(9); result.text = "BIT MAP <Mode>"; }
             | BIT MAP WINDOW EDGE Expression { context.Commands().Push(10); result.text = "BIT MAP WINDOW EDGE <EdgeMode>"; }
             | BIT MAP WINDOW EDGE Expression DEBOUNCE Expression
               { context.Commands().Push(11); result.text = "BIT MAP WINDOW EDGE <EdgeMode> DEBOUNCE <DebounceCounts>"; }
             | PULSE WINDOW MASK HARD { context.Commands().Push(12); result.text = "PULSE WINDOW MASK HARD"; }
             | PULSE WINDOW BIT MASK { context.Commands().Push(13); result.text = "PULSE WINDOW BIT MASK"; }
             | PULSE WINDOW BIT MASK EDGE Expression
               { context.Commands().Push(14); result.text = "PULSE WINDOW BIT MASK EDGE <EdgeMode>"; } ;

/* The on and total times, and a cycle count and a delay, both or neither. */
PulseTail: %empty { context.Commands().Push(1); result.text.clear(); }
         | CYCLES AsInteger Expression DELAY AsReal Expression
           { context.Commands().Push(-1); result.text = " CYCLES " + $3.text + " DELAY " + $6.text; } ;
DistanceClause: FIXED Expression { context.Commands().Push(0); result.text = "FIXED " + $2.text; }
              | FIXED Expression UNITS { context.Commands().Push(1); result.text = "FIXED " + $2.text + " UNITS"; }
              | ARRAY { context.Commands().PushReal(0.0); context.Commands().Push(0); result.text = "ARRAY"; } ;
TrackClause: INPUT PsoTrackValues
             { context.Commands().Push($2.integer); context.Commands().Push(0); result.text = "INPUT " + $2.text; }
           | SCALE PsoTrackValues
             { context.Commands().Push($2.integer); context.Commands().Push(1); result.text = "SCALE " + $2.text; }
           | RESET Expression { context.Commands().Push(2); result.text = "RESET " + $2.text; }
           | DIRECTION Expression { context.Commands().Push(3); result.text = "DIRECTION " + $2.text; } ;
PsoTrackValues: Expression { result.integer = 1; }
           | Expression ',' Expression { result.integer = 2; result.text = $1.text + "," + $3.text; }
           | Expression ',' Expression ',' Expression { result.integer = 3; result.text = $1.text + "," + $3.text + "," + $5.text; } ;
WindowClause: OFF { context.Commands().Push(0); result.text = "OFF"; }
            | ON { context.Commands().Push(1); result.text = "ON"; }
            | LOAD AsReal Expression { context.Commands().Push(0); context.Commands().Push(2); result.text = "LOAD " + $3.text; }
            | LOAD AsReal Expression UNITS
              { context.Commands().Push(1); context.Commands().Push(2); result.text = "LOAD " + $3.text + " UNITS"; }
            | RANGE AsReal Expression ',' Expression
              { context.Commands().Push(0); context.Commands().Push(3); result.text = "RANGE " + $3.text + ", " + $5.text; }
            | RANGE AsReal Expression ',' Expression UNITS
              { context.Commands().Push(1); context.Commands().Push(3); result.text = "RANGE " + $3.text + ", " + $5.text + " UNITS"; }
            | INPUT Expression { context.Commands().Push(4); result.text = "INPUT " + $2.text; }
            | RESET Expression { context.Commands().Push(5); result.text = "RESET " + $2.text; }
            | RANGE ARRAY { context.Commands().Push(0); context.Commands().Push(6); result.text = "RANGE ARRAY"; }
            | RANGE ARRAY EDGE Expression { context.Commands().Push(6); result.text = "RANGE ARRAY EDGE " + $4.text; }
            | ON INVERT { context.Commands().Push(7); result.text = "ON INVERT"; }
            | INPUT Expression INVERT { context.Commands().Push(8); result.text = "INPUT " + $2.text + " INVERT"; } ;
/* The FIFO space shows before the two operands in the comment; without one it is DISTANCE. */
FifoSpace: %empty { context.Commands().Push(1); result.text.clear(); }
         | ',' Identifier { context.Commands().Select(result, kFifoSpaces, $2.text); result.text = $2.text + ","; } ;
