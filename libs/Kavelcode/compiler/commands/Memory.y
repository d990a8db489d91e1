
/* A value in the memory of a drive, named by its axis after "@", or of the controller; and program tasks. */
MemoryStatement: WriteMemoryWord Begin '@' Expression ',' Expression ',' WriteValue
                 { context.Commands().EndStatement($1, {0}, $4.text + ":" + $6.text + "," + $8.text); }
               | WriteMemoryWord Begin Expression ',' WriteValue
                 { context.Commands().EndStatement($1, {1}, "CONTROL:" + $3.text + "," + $5.text); }
               | PROGRAM PAUSE { context.Commands().ProgramPause(); }
               | ProgramRunWord Begin Expression ',' TextOperand
                 { context.Commands().EndStatement($1, {}, $3.text + "," + $5.text); } ;
WriteMemoryWord: DSPMEM { CommandSteps::Word(result, Opcode::writememory_cmd, "\tWRITEMEMORY "); } ;
WriteValue: AsReal Expression { context.Commands().Push(0); result.text = $2.text; }
          | AsReal Expression ',' Identifier
            { context.Commands().Select(result, kMemoryWriteTypes, $4.text); result.text = $2.text + "," + $4.text; } ;
OneIntegerWord: PROGRAM STOP { CommandSteps::Word(result, Opcode::taskabort_cmd, "\tTASKABORT "); }
        | PROGRAM RESUME { CommandSteps::Word(result, Opcode::taskstart_cmd, "\tTASKSTART "); }
        | PROGRAMPAUSEINTERNAL_ { CommandSteps::Word(result, Opcode::programpause_cmd, "\tPROGRAM PAUSE "); } ;
ProgramRunWord: PROGRAM RUN { CommandSteps::Word(result, Opcode::taskrun_cmd, "\tTASKRUN "); } ;

MemoryFunction: ReadMemoryWord '(' Open '@' Expression ',' ReadType ')'
                { context.Commands().EndMemoryRead(result, $1, &$5.text, $7); }
              | ReadMemoryWord '(' Open ReadType ')' { context.Commands().EndMemoryRead(result, $1, nullptr, $4); } ;
ReadMemoryWord: DSPMEM { CommandSteps::Word(result, Opcode::readmemory_cmd, "READMEMORY"); } ;
ReadType: Expression { context.Commands().Push(0); result.integer = static_cast<int64_t>(BaseType::Integer); }
        | Expression ',' Identifier
          { result.integer = static_cast<int64_t>(BaseType::Integer);
            context.Commands().Select(result, kMemoryReadTypes, $3.text); result.text = $1.text + ", " + $3.text; } ;
