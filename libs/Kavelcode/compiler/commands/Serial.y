
/* Serial ports: the port comes first, as INTEGER; a string operand after it is compiled as a string. */
SerialStatement: PortWord Begin Expression { context.Commands().EndStatement($1, {}, $3.text); }
               | WriteComWord Begin PortString { context.Commands().EndStatement($1, {}, $3.text); }
               | WriteComCharWord Begin Expression ',' Expression
                 { context.Commands().EndStatement($1, {}, $3.text + "," + $5.text); }
               | ReadComWord Begin PortString ',' Expression
                 { context.Commands().EndStatement($1, {}, $3.text + "," + $5.text); } ;
PortWord: OPENCOM { CommandSteps::Word(result, Opcode::opencom_cmd, "\tOPENCOM "); }
        | CLOSECOM { CommandSteps::Word(result, Opcode::closecom_cmd, "\tCLOSECOM "); }
        | CLEARCOM { CommandSteps::Word(result, Opcode::clearcom_cmd, "\tCLEARCOM "); } ;
WriteComWord: WRITECOM { CommandSteps::Word(result, Opcode::writecom_cmd, "\tWRITECOM "); } ;
WriteComCharWord: WRITECOMCHAR { CommandSteps::Word(result, Opcode::writecomchar_cmd, "\tWRITECOMCHAR "); } ;
ReadComWord: READCOM { CommandSteps::Word(result, Opcode::readcom_cmd, "\tREADCOM "); }
           | READCOMTERM { CommandSteps::Word(result, Opcode::readcomterm_cmd, "\tREADCOMTERM "); } ;
PortString: PortFirst ',' Expression
            { result.text = $1.text + "," + $3.text; context.Commands().Expect(BaseType::Integer); } ;
PortFirst: Expression { context.Commands().Expect(BaseType::String); } ;
