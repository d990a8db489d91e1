
/* Data acquisition, analog tracking and analog control of an axis. */
AcquisitionStatement: DataAcqWord Begin Expression ':' DataAcqClause
                      { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
                    | AnalogTrackWord Begin Expression ',' Expression ',' Expression SCALE AsReal TrackValues
                      { context.Commands().EndStatement($1, {}, $3.text + ", " + $5.text + ", " + $7.text + " SCALE " + $10.text); }
                    | AnalogControlWord Begin Expression ':' ControlClause
                      { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); } ;
DataAcqWord: DATAACQ { CommandSteps::Word(result, Opcode::dataacq_cmd, "\tDATAACQ "); } ;
DataAcqClause: OFF { context.Commands().Push(0); result.text = "OFF"; }
             | ON Expression { context.Commands().Push(1); result.text = "ON " + $2.text; }
             | INPUT Expression { context.Commands().Push(2); result.text = "INPUT " + $2.text; }
             | TRIGGER Expression { context.Commands().Push(3); result.text = "TRIGGER " + $2.text; }
             | READ Expression ',' Expression { context.Commands().Push(4); result.text = "READ " + $2.text + ", " + $4.text; } ;

AnalogTrackWord: ANALOG TRACK { CommandSteps::Word(result, Opcode::analogtrack_cmd, "ANALOG TRACK "); } ;
TrackValues: Expression { context.Commands().Push(1); }
           | Expression OFFSET Expression { context.Commands().Push(2); result.text = $1.text + " OFFSET " + $3.text; }
           | Expression OFFSET Expression LIMIT Expression ',' Expression
             { context.Commands().Push(4); result.text = $1.text + " OFFSET " + $3.text + " LIMIT " + $5.text + ", " + $7.text; } ;

/* The count of ANALOG CONTROL takes in its leading INTEGER as well as the DOUBLE values. */
AnalogControlWord: ANALOG CONTROL { CommandSteps::Word(result, Opcode::analogcontrol_cmd, "ANALOG CONTROL "); } ;
ControlClause: ON Expression ',' AsReal Expression ',' ControlValues
               { context.Commands().Push(1); context.Commands().Push($7.integer + 2);
                 result.text = "ON " + $2.text + "," + $5.text + "," + $7.text; }
             | OFF { context.Commands().Push(0); context.Commands().Push(0); result.text = "OFF"; } ;
ControlValues: Expression { result.integer = 1; }
             | Expression ',' Expression { result.integer = 2; result.text = $1.text + "," + $3.text; } ;
