
/* Point-to-point motion: each axis item is the axis, its values and their count. */
MotionStatement: IndexWord Begin IndexList { context.Commands().EndStatement($1, {$3.integer, $1.integer}, $3.text); }
               | FreerunWord Begin FreerunList { context.Commands().EndStatement($1, {$3.integer}, $3.text); }
               | MsetWord Begin MsetOperands { context.Commands().EndStatement($1, {}, $3.text); }
               | McommWord Begin McommOperands { context.Commands().EndStatement($3, {}, $3.text); }
               | OscillateWord Begin ItemAxis ':' OscillatePair ',' OscillateLast
                 { context.Commands().EndStatement($1, {}, $3.text + ":" + $5.text + ":" + $7.text); } ;
IndexWord: INDEX { CommandSteps::Word(result, Opcode::index_cmd, "\tINDEX ", 0); }
         | MOVEINC { CommandSteps::Word(result, Opcode::index_cmd, "\tMOVEINC ", 1); }
         | MOVEABS { CommandSteps::Word(result, Opcode::index_cmd, "\tMOVEABS ", 2); } ;
IndexList: IndexItem { context.Commands().FirstItem(result, $1); }
         | IndexList ',' IndexItem { context.Commands().Append(result, $1, $3, kIndexAxes); } ;
IndexItem: ItemAxis ':' IndexValues { result.text = $1.text + ":" + $3.text; context.Commands().Expect(BaseType::Integer); } ;
IndexValues: Expression { context.Commands().Push(1); }
           | Expression ':' Expression { context.Commands().Push(2); result.text = $1.text + "," + $3.text; }
           | Expression ':' Expression ':' Expression
             { context.Commands().Push(3); result.text = $1.text + "," + $3.text + "," + $5.text; } ;

FreerunWord: FREERUN { CommandSteps::Word(result, Opcode::freerun_cmd, "\tFREERUN "); } ;
FreerunList: FreerunItem { context.Commands().FirstItem(result, $1); }
           | FreerunList ',' FreerunItem { context.Commands().Append(result, $1, $3, kFreerunAxes); } ;
FreerunItem: ItemAxis ':' FreerunValues
             { result.text = $1.text + ":" + $3.text; context.Commands().Expect(BaseType::Integer); } ;
FreerunValues: Expression { context.Commands().Push(1); }
             | Expression ':' Expression { context.Commands().Push(2); result.text = $1.text + "," + $3.text; } ;

/* MSET and MCOMM: the axis, a DOUBLE and an INTEGER; MCOMM without the INTEGER is its own instruction. */
MsetWord: MSET { CommandSteps::Word(result, Opcode::mset_cmd, "\tMSET "); } ;
McommWord: MCOMM ;
MsetOperands: ItemAxis ':' Expression ',' IntegerOperand { result.text = $1.text + "," + $3.text + "," + $5.text; } ;
McommOperands: MsetOperands { CommandSteps::Word(result, Opcode::mcomm_time_cmd, "\tMCOMM "); }
             | ItemAxis ':' Expression
               { CommandSteps::Word(result, Opcode::mcomm_cmd, "\tMCOMM "); result.text = $1.text + "," + $3.text; } ;

/* OSCILLATE axis: two DOUBLE values, then one or two INTEGER values; 1 stands for an absent fourth. */
OscillateWord: OSCILLATE { CommandSteps::Word(result, Opcode::oscillate_cmd, "\tOSCILLATE "); } ;
OscillatePair: Expression ',' Expression { result.text = $1.text + ":" + $3.text; } ;
OscillateLast: IntegerOperand { context.Commands().Push(1); result.text = $1.text + ":1"; }
             | IntegerOperand ',' Expression { result.text = $1.text + ":" + $3.text; } ;
