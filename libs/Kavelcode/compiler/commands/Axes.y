
/* Statements that name a list of axes, or fixed operands, or keywords alone. */
AxisStatement: AxisListWord Begin AxisList { context.Commands().EndStatement($1, {$3.integer}, $3.text); }
             | BrakeWord Begin AxisList ':' OnOff
               { context.Commands().EndStatement($1, {$3.integer}, $3.text + ":" + $5.text); }
             | PosCapTriggerWord Begin Expression ':' Expression
               { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
             | PosCapArmWord Begin Expression { context.Commands().EndStatement($1, {}, $3.text); }
             | PosOffsetWord Begin SET ItemAxis ':' Expression
               { context.Commands().EndStatement($1, {1}, " SET " + $4.text + ":" + $6.text); }
             | PosOffsetWord Begin CLEAR Expression
               { context.Commands().EndStatement($1, {0}, " CLEAR " + $4.text); }
             | ScurveWord BeginReal ScurveValue { context.Commands().EndStatement($1, {}, $3.text); }
             | StartSyncWord Begin Expression { context.Commands().EndStatement($1, {}, $3.text); }
             | KeywordWord { context.Commands().WholeStatement($1, {}); }
             | ModeWord { context.Commands().WholeStatement($1, {$1.integer}); } ;

AxisListWord: ENABLE { CommandSteps::Word(result, Opcode::enable_cmd, "ENABLE"); }
            | DISABLE { CommandSteps::Word(result, Opcode::disable_cmd, "DISABLE"); }
            | HOME { CommandSteps::Word(result, Opcode::home_cmd, "HOME"); }
            | REF { CommandSteps::Word(result, Opcode::home_cmd, "HOME"); }
            | FAULTACK { CommandSteps::Word(result, Opcode::faultack_cmd, "FAULTACK"); }
            | ABORT { CommandSteps::Word(result, Opcode::abort_cmd, "ABORT"); }
            | WAIT MOVEDONE { CommandSteps::Word(result, Opcode::waitmovedone_cmd, "WAIT MOVEDONE"); }
            | WAIT INPOS { CommandSteps::Word(result, Opcode::waitinpos_cmd, "WAIT INPOS"); } ;
BrakeWord: BRAKE { CommandSteps::Word(result, Opcode::brake_cmd, "BRAKE"); } ;
PosCapTriggerWord: POSCAP TRIGGER { CommandSteps::Word(result, Opcode::poscaptrig_cmd, "POSCAP TRIGGER"); } ;
PosCapArmWord: POSCAP ARM { CommandSteps::Word(result, Opcode::poscaparm_cmd, "POSCAP ARM"); } ;
PosOffsetWord: POSOFFSET { CommandSteps::Word(result, Opcode::posoffset_cmd, "POSOFFSET"); } ;
ScurveWord: SCURVE { CommandSteps::Word(result, Opcode::scurve_cmd, "SCURVE"); } ;
ScurveValue: Expression { context.Commands().CheckReal($1.text, kScurveRange); } ;
StartSyncWord: STARTSYNC { CommandSteps::Word(result, Opcode::startsync_cmd, "STARTSYNC"); } ;

KeywordWord: ABS { CommandSteps::Word(result, Opcode::abs_cmd, "ABS"); }
           | INC { CommandSteps::Word(result, Opcode::inc_cmd, "INC"); }
           | HALT { CommandSteps::Word(result, Opcode::halt_cmd, "HALT"); }
           | START { CommandSteps::Word(result, Opcode::start_cmd, "START"); }
           | SAVEPARAMETERS { CommandSteps::Word(result, Opcode::svprm_cmd, "SAVEPARAMETERS"); }
           | COMMITPARAMETERS { CommandSteps::Word(result, Opcode::svprm_cmd, "COMMITPARAMETERS"); }
           | REBOOTDRIVE { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "REBOOTDRIVE"); }
           | REBOOTCONTROLLER { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "REBOOTDRIVE"); }
           | RESETCONTROLLER { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "REBOOTDRIVE"); }
           | RESET { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "REBOOTDRIVE"); }
           | SYNC { CommandSteps::Word(result, Opcode::sync_cmd, "SYNC"); } ;
ModeWord: VELOCITY ON { CommandSteps::Word(result, Opcode::velocity_cmd, "VELOCITY ON", 1); }
        | VELOCITY OFF { CommandSteps::Word(result, Opcode::velocity_cmd, "VELOCITY OFF", 0); }
        | WAIT MODE NOWAIT { CommandSteps::Word(result, Opcode::waitmode_cmd, "WAITMODE NOWAIT", 0); }
        | WAIT MODE MOVEDONE { CommandSteps::Word(result, Opcode::waitmode_cmd, "WAITMODE MOVEDONE", 1); }
        | WAIT MODE INPOS { CommandSteps::Word(result, Opcode::waitmode_cmd, "WAITMODE INPOS", 2); } ;
