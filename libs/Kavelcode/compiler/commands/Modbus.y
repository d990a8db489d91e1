
/* Modbus: every statement and function pushes 0 first, then names its register space. */
ModbusStatement: ModbusWord BeginNoAxis ModbusDirection ModbusSpace ',' Expression ',' Expression
                 { context.Commands().EndModbusStatement($1, $3.integer == 0 ? ModbusUse::OnDemandRead : ModbusUse::OnDemandWrite,
                       $4.text, {$3.integer}, $3.text + $4.text + "," + $6.text + "," + $8.text); }
               | ModbusRegWord BeginNoAxis ModbusSpace ',' Expression ',' ModbusValue
                 { context.Commands().EndModbusStatement($1, ModbusUse::RegisterStatement, $3.text, {$1.integer},
                       $3.text + "," + $5.text + "," + $7.text); }
               | ModbusBitWord BeginNoAxis ModbusSpace ',' Expression ',' Expression
                 { context.Commands().EndModbusStatement($1, ModbusUse::BitStatement, $3.text, {},
                       $3.text + "," + $5.text + "," + $7.text); } ;
ModbusWord: MODBUS { CommandSteps::Word(result, Opcode::modbus_cmd, "\tMODBUS"); } ;
ModbusDirection: READ { result.integer = 0; result.text = " READ "; } | WRITE { result.integer = 1; result.text = " WRITE "; } ;
ModbusSpace: Identifier { context.Commands().Select(result, kModbusSpaces, $1.text); } ;
ModbusRegWord: MODBUSREGINT16 { CommandSteps::Word(result, Opcode::modbusreg_cmd, "\tMODBUSREGINT16 ", 0); }
             | MODBUSREGINT32 { CommandSteps::Word(result, Opcode::modbusreg_cmd, "\tMODBUSREGINT32 ", 1); }
             | MODBUSREGSINGLE { CommandSteps::Word(result, Opcode::modbusreg_cmd, "\tMODBUSREGSINGLE ", 2); }
             | MODBUSREGDOUBLE { CommandSteps::Word(result, Opcode::modbusreg_cmd, "\tMODBUSREGDOUBLE ", 3); } ;
ModbusValue: ModbusValueStart Expression { result.text = $2.text; } ;
ModbusValueStart: %empty { context.Commands().Expect(ModbusValueType($-5.integer)); } ;
ModbusBitWord: MODBUSBIT { CommandSteps::Word(result, Opcode::modbusbit_cmd, "\tMODBUSBIT"); } ;

ModbusFunction: ModbusRegFunctionWord '(' OpenModbusReg ModbusSpace ',' Expression ')'
                { context.Commands().EndModbusFunction(result, $1, ModbusUse::RegisterFunction, $4.text, {$1.integer},
                      ModbusValueType($1.integer), $4.text + "," + $6.text); }
              | ModbusBitFunctionWord '(' OpenModbusBit ModbusSpace ',' Expression ')'
                { context.Commands().EndModbusFunction(result, $1, ModbusUse::BitFunction, $4.text, {},
                      BaseType::Integer, $4.text + "," + $6.text); } ;
OpenModbusReg: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, "MODBUSREG"); context.Commands().Push(0); } ;
OpenModbusBit: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, "MODBUSBIT"); context.Commands().Push(0); } ;
ModbusRegFunctionWord: MODBUSREGINT16 { CommandSteps::Word(result, Opcode::modbusreg_func, "MODBUSREGINT16", 0); }
                     | MODBUSREGINT32 { CommandSteps::Word(result, Opcode::modbusreg_func, "MODBUSREGINT32", 1); }
                     | MODBUSREGSINGLE { CommandSteps::Word(result, Opcode::modbusreg_func, "MODBUSREGSINGLE", 2); }
                     | MODBUSREGDOUBLE { CommandSteps::Word(result, Opcode::modbusreg_func, "MODBUSREGDOUBLE", 3); } ;
ModbusBitFunctionWord: MODBUSBIT { CommandSteps::Word(result, Opcode::modbusbit_func, "MODBUSBIT"); } ;
