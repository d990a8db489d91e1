
/* Calibration tables: an entry written and read by one, two or four indexes, and a table's properties by name. The
 * UNITS forms push 1 where the others push 0. */
CalibrationStatement: CalDataWord '(' Begin CalibrationIndexes ')' '=' AsReal Expression
                      { context.Commands().EndStatement($1, {$1.integer}, $4.text + ")=" + $8.text); } ;
CalDataWord: CALDATA { CommandSteps::Word(result, Opcode::caldata_cmd, "\tCALDATA(", 0); }
           | CALDATAUNITS { CommandSteps::Word(result, Opcode::caldata_cmd, "\tCALDATA(", 1); } ;
CalibrationIndexes: Expression { context.Commands().Push(1); }
                  | Expression ',' Expression { context.Commands().Push(2); result.text = $1.text + ", " + $3.text; }
                  | Expression ',' Expression ',' Expression ',' Expression
                    { context.Commands().Push(4); result.text = $1.text + ", " + $3.text + ", " + $5.text + ", " + $7.text; } ;

CalibrationFunction: CalDataFunctionWord '(' OpenCalData CalibrationIndexes ')'
                     { context.Commands().Push(0); context.Commands().EndFunction(result, $1, $4.text); }
                   | CalDataUnitsFunctionWord '(' OpenCalData CalibrationIndexes ')'
                     { context.Commands().Push(1); context.Commands().EndFunction(result, $1, $4.text); }
                   | CalInfoWord '(' Open CalibrationItem ')'
                     { context.Commands().Push(0); context.Commands().EndFunction(result, $1, $4.text); }
                   | CalInfoUnitsWord '(' Open CalibrationItem ')'
                     { context.Commands().Push(1); context.Commands().EndFunction(result, $1, $4.text); } ;
CalDataFunctionWord: CALDATA { CommandSteps::Word(result, Opcode::caldata_func, "CALDATA", 7); } ;
CalDataUnitsFunctionWord: CALDATAUNITS { CommandSteps::Word(result, Opcode::caldata_func, "CALDATA", 7); } ;
OpenCalData: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, {}, "function"); } ;
CalInfoWord: CALINFO { CommandSteps::Word(result, Opcode::calinfo_cmd, "CALINFO", 7); } ;
CalInfoUnitsWord: CALINFOUNITS { CommandSteps::Word(result, Opcode::calinfo_cmd, "CALINFO", 7); } ;
/* A property of the table given, or of table 0. */
CalibrationItem: Identifier { context.Commands().Push(0); context.Commands().Select(result, kCalibrationInfo, $1.text); }
               | Expression ',' Identifier
                 { context.Commands().Select(result, kCalibrationInfo, $3.text); result.text = $1.text + "," + $3.text; } ;
