
/* Serial ports: the port comes first, as INTEGER; a string operand after it is compiled as a string. */
SerialStatement: WriteComWord Begin PortString { context.Commands().EndStatement($1, {}, $3.text); }
               | WriteComCharWord Begin Expression ',' Expression
                 { context.Commands().EndStatement($1, {}, $3.text + "," + $5.text); }
               | WriteValueWord Begin Expression ',' Expression ',' TypedValue
                 { context.Commands().EndStatement($1, {}, $3.text + "," + $5.text + "," + $7.text); }
               | ReadComWord Begin PortString ',' Expression
                 { context.Commands().EndStatement($1, {}, $3.text + "," + $5.text); } ;
OneIntegerWord: OPENCOM { CommandSteps::Word(result, Opcode::opencom_cmd, "\tOPENCOM "); }
        | CLOSECOM { CommandSteps::Word(result, Opcode::closecom_cmd, "\tCLOSECOM "); }
        | CLEARCOM { CommandSteps::Word(result, Opcode::clearcom_cmd, "\tCLEARCOM "); }
        | FLUSHCOM { CommandSteps::Word(result, Opcode::flushcom_cmd, "\tFLUSHCOM "); } ;
WriteValueWord: WRITECOMDOUBLE
                { CommandSteps::Word(result, Opcode::writecomdouble_cmd, "\tWRITECOMDOUBLE ", static_cast<int64_t>(BaseType::Double)); }
              | WRITECOMINTEGER
                { CommandSteps::Word(result, Opcode::writecominteger_cmd, "\tWRITECOMINTEGER ", static_cast<int64_t>(BaseType::Integer)); }
              | WRITECOMSINGLE
                { CommandSteps::Word(result, Opcode::writecomsingle_cmd, "\tWRITECOMSINGLE ", static_cast<int64_t>(BaseType::Single)); } ;
WriteComWord: WRITECOM { CommandSteps::Word(result, Opcode::writecom_cmd, "\tWRITECOM "); } ;
WriteComCharWord: WRITECOMCHAR { CommandSteps::Word(result, Opcode::writecomchar_cmd, "\tWRITECOMCHAR "); } ;
ReadComWord: READCOM { CommandSteps::Word(result, Opcode::readcom_cmd, "\tREADCOM "); }
           | READCOMTERM { CommandSteps::Word(result, Opcode::readcomterm_cmd, "\tREADCOMTERM "); } ;
PortString: PortFirst ',' Expression
            { result.text = $1.text + "," + $3.text; context.Commands().Expect(BaseType::Integer); } ;
PortFirst: Expression { context.Commands().Expect(BaseType::String); } ;

SerialFunction: SerialValueWord '(' Open Expression ',' Expression ')'
                { context.Commands().EndFunction(result, $1, $4.text + "," + $6.text); } ;
SerialValueWord: READCOMDOUBLE { CommandSteps::Word(result, Opcode::readcomdouble_cmd, "READCOMDOUBLE", 7); }
               | READCOMINTEGER { CommandSteps::Word(result, Opcode::readcominteger_cmd, "READCOMINTEGER", 4); }
               | READCOMSINGLE { CommandSteps::Word(result, Opcode::readcomsingle_cmd, "READCOMSINGLE", 6); } ;
