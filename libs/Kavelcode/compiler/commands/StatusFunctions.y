
/* Command functions: the keyword, "(", the level's opening, the operands, ")". */
CommandFunction: IoFunction
               | MemoryFunction
               | ParameterFunction
               | ModbusFunction
               | RegisterFunction
               | SerialFunction
               | StatusWord '(' Open Expression ')' { context.Commands().EndFunction(result, $1, $4.text); }
               | DriveInfoWord '(' Open Expression ',' DriveInfoArguments ')'
                 { context.Commands().EndFunction(result, $6, $4.text + "," + $6.text); }
               | ScopeDataWord '(' Open ScopeDataArguments ')' { context.Commands().EndFunction(result, $1, $4.text); }
               | EtherStatusWord '(' OpenEmpty ')' { context.Commands().EndFunction(result, $1, ""); } ;
Open: %empty { context.Commands().BeginFunction($-1); } ;
OpenEmpty: %empty { context.Commands().BeginFunction($-1, BaseType::None); } ;

StatusWord: AXISSTATUS { CommandSteps::Word(result, Opcode::axisstatus_cmd, "AXISSTATUS", 4); }
          | AXISFAULT { CommandSteps::Word(result, Opcode::axisfault_cmd, "AXISFAULT", 4); }
          | PCMD { CommandSteps::Word(result, Opcode::pcmd_cmd, "PCMD", 7); }
          | PCMDCAL { CommandSteps::Word(result, Opcode::pcmdcal_cmd, "PCMDCAL", 7); }
          | PCMDPROG { CommandSteps::Word(result, Opcode::pcmdprog_cmd, "PCMDPROG", 7); }
          | PFBK { CommandSteps::Word(result, Opcode::pfbk_cmd, "PFBK", 7); }
          | PFBKCAL { CommandSteps::Word(result, Opcode::pfbkcal_cmd, "PFBKCAL", 7); }
          | PERR { CommandSteps::Word(result, Opcode::perr_cmd, "PERR", 7); }
          | VCMD { CommandSteps::Word(result, Opcode::vcmd_cmd, "VCMD", 7); }
          | VFBK { CommandSteps::Word(result, Opcode::vfbk_cmd, "VFBK", 7); }
          | VERR { CommandSteps::Word(result, Opcode::verr_cmd, "VERR", 7); }
          | ICMD { CommandSteps::Word(result, Opcode::icmd_cmd, "ICMD", 6); }
          | IFBK { CommandSteps::Word(result, Opcode::ifbk_cmd, "IFBK", 6); }
          | IERR { CommandSteps::Word(result, Opcode::ierr_cmd, "IERR", 6); }
          | CMDPOS { CommandSteps::Word(result, Opcode::cmdpos_cmd, "CMDPOS", 7); }
          | POSCAP { CommandSteps::Word(result, Opcode::poscap_cmd, "POSCAP", 7); }
          | EXTPOS { CommandSteps::Word(result, Opcode::extpos_cmd, "EXTPOS", 7); }
          | TASKSTATE { CommandSteps::Word(result, Opcode::taskstate_cmd, "TASKSTATE", 4); }
          | TASKERROR { CommandSteps::Word(result, Opcode::taskerror_cmd, "TASKERROR", 4); }
          | READCOMCOUNT { CommandSteps::Word(result, Opcode::readcomcount_cmd, "READCOMCOUNT", 4); }
          | READCOMSTAT { CommandSteps::Word(result, Opcode::readcomstat_cmd, "READCOMSTAT", 4); }
          | READCOMCHAR { CommandSteps::Word(result, Opcode::readcomchar_cmd, "READCOMCHAR", 4); }
          | PMRKLATCH { CommandSteps::Word(result, Opcode::pmrklatch_cmd, "PMRKLATCH", 7); }
          | GETMODE { CommandSteps::Word(result, Opcode::getmode_cmd, "GETMODE", 7); }
          | EXTVEL { CommandSteps::Word(result, Opcode::extvel_cmd, "EXTVEL", 7); }
          | PFBKPROG { CommandSteps::Word(result, Opcode::pfbkprog_cmd, "PFBKPROG", 7); }
          | SCOPESTATUS { CommandSteps::Word(result, Opcode::scopestatus_cmd, "SCOPESTATUS", 4); } ;
EtherStatusWord: ETHERSTATUS { CommandSteps::Word(result, Opcode::etherstatus_cmd, "ETHERSTATUS", 4); } ;
DriveInfoWord: DRIVEINFO { CommandSteps::Word(result, Opcode::driveinfo_cmd, "DRIVEINFO"); } ;
/* The instruction of DRIVEINFO() depends on whether an option follows its item. */
DriveInfoArguments: Expression { CommandSteps::Word(result, Opcode::driveinfo_cmd, "DRIVEINFO", 7); }
                  | Expression ',' Expression
                    { CommandSteps::Word(result, Opcode::driveinfo_opt_cmd, "DRIVEINFO", 7); result.text = $1.text + "," + $3.text; } ;
