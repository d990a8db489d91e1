
/* Statements that name a list of axes, or fixed operands, or keywords alone. */
AxisStatement: AxisListWord Begin AxisList { context.Commands().EndStatement($1, {$3.integer}, $3.text); }
             | BrakeWord Begin AxisList ':' OnOff
               { context.Commands().EndStatement($1, {$3.integer}, $3.text + ":" + $5.text); }
             | PosCapTriggerWord Begin Expression ':' Expression
               { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
             | PosOffsetWord Begin SET ItemAxis ':' Expression
               { context.Commands().EndStatement($1, {1}, " SET " + $4.text + ":" + $6.text); }
             | PosOffsetWord Begin CLEAR Expression
               { context.Commands().EndStatement($1, {0}, " CLEAR " + $4.text); }
             | ScurveWord BeginReal ScurveValue { context.Commands().EndStatement($1, {}, $3.text); }
             | KeywordWord { context.Commands().WholeStatement($1, {}); }
             | ModeWord { context.Commands().WholeStatement($1, {$1.integer}); } ;

AxisListWord: ENABLE { CommandSteps::Word(result, Opcode::enable_cmd, "\tENABLE "); }
            | DISABLE { CommandSteps::Word(result, Opcode::disable_cmd, "\tDISABLE "); }
            | HOME { CommandSteps::Word(result, Opcode::home_cmd, "\tHOME "); }
            | REF { CommandSteps::Word(result, Opcode::home_cmd, "\tHOME "); }
            | FAULTACK { CommandSteps::Word(result, Opcode::faultack_cmd, "\tFAULTACK "); }
            | ABORT { CommandSteps::Word(result, Opcode::abort_cmd, "\tABORT "); }
            | WAIT MOVEDONE { CommandSteps::Word(result, Opcode::waitmovedone_cmd, "\tWAIT MOVEDONE "); }
            | WAIT INPOS { CommandSteps::Word(result, Opcode::waitinpos_cmd, "\tWAIT INPOS "); }
            | FINDMARKER { CommandSteps::Word(result, Opcode::findmarker_cmd, "\tFINDMARKER "); }
            | HOMECONDITIONAL { CommandSteps::Word(result, Opcode::homeconditional_cmd, "\tHOMECONDITIONAL "); } ;
BrakeWord: BRAKE { CommandSteps::Word(result, Opcode::brake_cmd, "\tBRAKE "); }
         | AUTOFOCUS { CommandSteps::Word(result, Opcode::autofocus_cmd, "\tAUTOFOCUS "); }
         | BLOCKMOTION { CommandSteps::Word(result, Opcode::blockmotion_cmd, "\tBLOCKMOTION "); } ;
PosCapTriggerWord: POSCAP TRIGGER { CommandSteps::Word(result, Opcode::poscaptrig_cmd, "\tPOSCAP TRIGGER "); } ;
OneIntegerWord: POSCAP ARM { CommandSteps::Word(result, Opcode::poscaparm_cmd, "\tPOSCAP ARM "); } ;
PosOffsetWord: POSOFFSET { CommandSteps::Word(result, Opcode::posoffset_cmd, "\tPOSOFFSET "); } ;
ScurveWord: SCURVE { CommandSteps::Word(result, Opcode::scurve_cmd, "\tSCURVE "); } ;
ScurveValue: Expression { context.Commands().CheckReal($1.text, kScurveRange); } ;
OneIntegerWord: STARTSYNC { CommandSteps::Word(result, Opcode::startsync_cmd, "\tSTARTSYNC "); } ;

KeywordWord: ABS { CommandSteps::Word(result, Opcode::abs_cmd, "\tABS"); }
           | INC { CommandSteps::Word(result, Opcode::inc_cmd, "\tINC"); }
           | HALT { CommandSteps::Word(result, Opcode::halt_cmd, "\tHALT"); }
           | START { CommandSteps::Word(result, Opcode::start_cmd, "\tSTART"); }
           | SAVEPARAMETERS { CommandSteps::Word(result, Opcode::svprm_cmd, "\tSAVEPARAMETERS"); }
           | COMMITPARAMETERS { CommandSteps::Word(result, Opcode::svprm_cmd, "\tCOMMITPARAMETERS"); }
           | REBOOTDRIVE { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "\tREBOOTDRIVE"); }
           | REBOOTCONTROLLER { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "\tREBOOTDRIVE"); }
           | RESETCONTROLLER { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "\tREBOOTDRIVE"); }
           | RESET { CommandSteps::Word(result, Opcode::rebootdrive_cmd, "\tREBOOTDRIVE"); }
           | SYNC { CommandSteps::Word(result, Opcode::sync_cmd, "\tSYNC"); }
           | ACKNOWLEDGEALL { CommandSteps::Word(result, Opcode::ackall_cmd, "\tACKNOWLEDGEALL"); } ;
ModeWord: VELOCITY ON { CommandSteps::Word(result, Opcode::velocity_cmd, "\tVELOCITY ON", 1); }
        | VELOCITY OFF { CommandSteps::Word(result, Opcode::velocity_cmd, "\tVELOCITY OFF", 0); }
        | WAIT MODE NOWAIT { CommandSteps::Word(result, Opcode::waitmode_cmd, "\tWAITMODE NOWAIT", 0); }
        | WAIT MODE MOVEDONE { CommandSteps::Word(result, Opcode::waitmode_cmd, "\tWAITMODE MOVEDONE", 1); }
        | WAIT MODE INPOS { CommandSteps::Word(result, Opcode::waitmode_cmd, "\tWAITMODE INPOS", 2); } ;
