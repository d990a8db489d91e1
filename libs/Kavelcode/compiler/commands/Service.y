
/* Service commands of one axis. */
ServiceStatement: ThrowWord Begin Expression ':' Expression { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
                | GearWord Begin Expression ':' Expression { context.Commands().EndStatement($1, {}, $3.text + ", " + $5.text); }
                | StateWord Begin Expression ':' OnOff { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); } ;
ThrowWord: THROW_OP { CommandSteps::Word(result, Opcode::throw_cmd, "\tTHROW "); } ;
GearWord: GEAR { CommandSteps::Word(result, Opcode::gear_cmd, "\tGEAR "); } ;
StateWord: SERVO { CommandSteps::Word(result, Opcode::servo_cmd, "\tSERVO "); }
         | FEEDBACKTUNING { CommandSteps::Word(result, Opcode::feedbacktuning_cmd, "FEEDBACKTUNING "); } ;
