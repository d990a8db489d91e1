
/* Digital and analog I/O. The forms without an axis push 0 where the others compile the drive's axis, written
 * ":" axis "::" after the keyword. */
IoStatement: AoutWord BeginNoAxis ChannelList { context.Commands().EndStatement($1, {$3.integer}, $3.text); }
           | AoutAxisWord Begin Expression ':' ':' ChannelList
             { context.Commands().EndStatement($1, {$6.integer}, $3.text + "::" + $6.text); }
           | DoutWord BeginNoAxis DoutOperands { context.Commands().EndStatement($1, {}, $3.text); }
           | DoutAxisWord Begin Expression ':' ':' DoutOperands
             { context.Commands().EndStatement($1, {}, $3.text + "::" + $6.text); } ;
BeginNoAxis: %empty { context.Commands().BeginStatement(); context.Commands().Push(0); } ;

AoutWord: AOUT { CommandSteps::Word(result, Opcode::aout_cmd, "\tAOUT "); } ;
AoutAxisWord: AOUT ':' { CommandSteps::Word(result, Opcode::aout_cmd, "\tAOUT:"); } ;
ChannelList: ChannelItem { context.Commands().FirstItem(result, $1); }
           | ChannelList ',' ChannelItem { context.Commands().Append(result, $1, $3, kAoutChannels); } ;
ChannelItem: AoutChannel ':' Expression
             { result.text = $1.text + ":" + $3.text; context.Commands().Expect(BaseType::Integer); } ;
AoutChannel: Expression
             { context.Commands().CheckInteger($1.text, kAoutChannel); context.Commands().Expect(BaseType::Single); } ;

DoutWord: DOUT { CommandSteps::Word(result, Opcode::dout_cmd, "\tDOUT "); } ;
DoutAxisWord: DOUT ':' { CommandSteps::Word(result, Opcode::dout_cmd, "\tDOUT:"); } ;
DoutOperands: Expression ',' Expression { context.Commands().Push(1); result.text = $1.text + "," + $3.text; }
            | Expression ',' BitSpecs
              { context.Commands().Push($3.integer); context.Commands().Push(2); result.text = $1.text + "," + $3.text; }
            | ALL ',' Expression { context.Commands().Push(3); result.text = "ALL," + $3.text; }
            | ALL ',' BitSpecs
              { context.Commands().Push($3.integer); context.Commands().Push(4); result.text = "ALL," + $3.text; } ;
BitSpecs: BitSpec { context.Commands().FirstItem(result, $1); }
        | BitSpecs ',' BitSpec { context.Commands().Append(result, $1, $3, kDoutBitSpecs); } ;
BitSpec: Expression ':' Expression
         { if (context.Commands().CheckInteger($1.text, kDoutBit)) result.text = $1.text + ":" + $3.text; } ;

IoFunction: DinWord '(' OpenNoAxis DinArguments ')' { context.Commands().EndFunction(result, $1, $4.text); }
          | DinWord ':' OpenAxis Expression ':' ':' '(' DinArguments ')'
            { context.Commands().EndFunction(result, $1, $8.text, &$4.text); }
          | AinWord '(' OpenNoAxis Expression ')' { context.Commands().EndFunction(result, $1, $4.text); }
          | AinWord ':' OpenAxis Expression ':' ':' '(' Expression ')'
            { context.Commands().EndFunction(result, $1, $8.text, &$4.text); }
          | DoutFunctionWord '(' OpenOutput DinArguments ')' { context.Commands().EndFunction(result, $1, $4.text); }
          | DoutFunctionWord ':' ':' OpenOutputAxis Expression ':' ':' '(' DinArguments ')'
            { context.Commands().EndFunction(result, $1, $9.text, &$5.text); }
          | AoutFunctionWord '(' OpenOutput Expression ')' { context.Commands().EndFunction(result, $1, $4.text); }
          | AoutFunctionWord ':' ':' OpenOutputAxis Expression ':' ':' '(' Expression ')'
            { context.Commands().EndFunction(result, $1, $9.text, &$5.text); } ;
OpenNoAxis: %empty { context.Commands().BeginFunction($-1); context.Commands().Push(0); } ;
OpenAxis: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, true); } ;
/* The read-back of outputs: the level of the form without an axis is a function's. */
OpenOutput: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, {}, "function"); context.Commands().Push(0); } ;
OpenOutputAxis: %empty { context.Commands().BeginFunction($-2, BaseType::Integer, true); } ;
DoutFunctionWord: DOUT { CommandSteps::Word(result, Opcode::dout_func, "DOUT", 4); } ;
AoutFunctionWord: AOUT { CommandSteps::Word(result, Opcode::aout_func, "AOUT", 6); } ;
DinWord: DIN { CommandSteps::Word(result, Opcode::din_cmd, "DIN", 4); } ;
AinWord: AIN { CommandSteps::Word(result, Opcode::ain_cmd, "AIN", 6); } ;
DinArguments: Expression { context.Commands().Push(1); }
            | Expression ',' DinBit { context.Commands().Push(2); result.text = $1.text + "," + $3.text; }
            | ALL { context.Commands().Push(-1); context.Commands().Push(1); result.text = "ALL"; } ;
DinBit: Expression { context.Commands().CheckInteger($1.text, kDinBit); } ;
