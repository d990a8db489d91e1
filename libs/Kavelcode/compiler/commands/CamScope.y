
/* Time scale, cams, gains, loop transmission, external position and the scope. */
CamScopeStatement: TIMESCALE BeginReal Expression
                   { CommandSteps::Word(result, Opcode::timescale_cmd, "\tTIMESCALE "); context.Commands().EndStatement(result, {}, $3.text); }
                 | LOADCAM BeginText Expression
                   { CommandSteps::Word(result, Opcode::loadcam_cmd, "\tLOADCAM "); context.Commands().EndStatement(result, {}, $3.text); }
                 | SetGainWord Begin Expression ':' AsReal Gains
                   { context.Commands().EndStatement($1, {$6.integer}, $3.text + ":" + $6.text); }
                 | LoopTransWord Begin Expression ':' Expression ',' AsSingle Expression ',' Expression ',' IntegerOperand
                   { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text + "," + $8.text + "," + $10.text + "," + $12.text); }
                 | SetExtPosWord Begin ItemAxis ':' Expression { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text); }
                 | SCOPETRIG Begin ScopeTrigTail { context.Commands().EndStatement($3, {}, $3.text); } ;
BeginText: %empty { context.Commands().BeginStatement(BaseType::String); } ;
SetGainWord: SETGAIN { CommandSteps::Word(result, Opcode::setgainvar_cmd, "\tSETGAIN "); } ;
/* Four gains, or nine. */
Gains: Expression ',' Expression ',' Expression ',' Expression
       { result.integer = 4; result.text = $1.text + "," + $3.text + "," + $5.text + "," + $7.text; }
     | Expression ',' Expression ',' Expression ',' Expression ',' Expression ',' Expression ',' Expression ',' Expression ',' Expression
       { result.integer = 9;
         result.text = $1.text + "," + $3.text + "," + $5.text + "," + $7.text + "," + $9.text + "," + $11.text + "," + $13.text + "," + $15.text + "," + $17.text; } ;
LoopTransWord: LOOPTRANS { CommandSteps::Word(result, Opcode::looptrans_cmd, "\tLOOPTRANS "); } ;
SetExtPosWord: SETEXTPOS { CommandSteps::Word(result, Opcode::setextpos_cmd, "\tSETEXTPOS "); } ;
OneIntegerWord: CAMSYNC { CommandSteps::Word(result, Opcode::camsync_cmd, "\tCAMSYNC "); }
              | SCOPEBUFFER { CommandSteps::Word(result, Opcode::scopebuffer_cmd, "\tSCOPEBUFFER "); }
              | SCOPETRIGPERIOD { CommandSteps::Word(result, Opcode::scopetrigperiod_cmd, "\tSCOPETRIGPERIOD "); } ;
/* The line is written at SCOPETRIG itself, before what follows it is read. */
ScopeTrigTail: %empty { CommandSteps::Word(result, Opcode::scopetrig_cmd, "\tSCOPETRIG"); result.text.clear(); }
             | STOP { CommandSteps::Word(result, Opcode::scopetrigstop_cmd, "\tSCOPETRIG STOP"); result.text.clear(); }
             | ID Expression { CommandSteps::Word(result, Opcode::scopetrigid_cmd, "\tSCOPETRIG ID "); result.text = $2.text; } ;

ScopeDataWord: SCOPEDATA { CommandSteps::Word(result, Opcode::scopedata_cmd, "SCOPEDATA", 7); } ;
ScopeDataArguments: Identifier ',' Expression
                    { context.Commands().Select(result, kScopeDataKinds, $1.text); result.text = $1.text + "," + $3.text; } ;
