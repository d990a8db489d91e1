
/* The statements of the controller's files and console: the operands in the type that each marker sets, a selector
 * where the statement has forms, and one instruction. */
FileStatement: PRINT TextStart Expression { context.EndCommandStatement("print_cmd", "\tPRINT " + $3.text); }
             | INPUTBOX TextStart InputBoxOperands { context.EndCommandStatement("inputbox_cmd", "\tINPUTBOX " + $3.text); }
             | OPEN TextStart Expression FOR OpenMode AS '#' Expression
               { context.EndCommandStatement("open_cmd", "\tOPEN " + $3.text + " FOR " + $5.text + " AS #" + $8.text); }
             | CLOSE '#' Begin Expression { context.EndCommandStatement("close_cmd", "\tCLOSE #" + $4.text); }
             | KILL TextStart Expression { context.EndCommandStatement("kill_cmd", "\tKILL " + $3.text); }
             | DEL TextStart Expression { context.EndCommandStatement("kill_cmd", "\tKILL " + $3.text); }
             | LINE INPUT '#' Begin Expression ',' AsText Expression
               { context.EndCommandStatement("linput_cmd", "\tLINE INPUT #" + $5.text + ", " + $8.text); }
             | WRITE '#' Begin Expression ',' FormatItem
               { context.EndCommandStatement("write_cmd", "\tWRITE #" + $4.text + ", " + $6.text); }
             | WRITEBYTE '#' Begin Expression ',' Expression
               { context.EndCommandStatement("writebyte_cmd", "\tWRITEBYTE #" + $4.text + ", " + $6.text); }
             | SEEK '#' Begin Expression ',' Expression
               { context.EndCommandStatement("seek_cmd", "\tSEEK #" + $4.text + ", " + $6.text); }
             | FILELIST TextStart Expression ',' AsInteger Expression
               { context.EndCommandStatement("filelist_emb", "\tFILELIST " + $3.text + ", " + $6.text); }
             | FORMAT TextStart Expression ',' Expression ',' FormatItemList
               { context.EndFormatStatement($3.text, $5.text, $7); } ;
TextStart: %empty { context.Commands().BeginStatement(BaseType::String); } ;
InputBoxOperands: Expression ',' Expression { context.Commands().Push(0); result.text = $1.text + "," + $3.text; }
                | Expression ',' Expression ',' Expression
                  { context.Commands().Push(1); result.text = $1.text + "," + $3.text + "," + $5.text; } ;
OpenMode: OUTPUT { context.OpenMode(result, 0); }
        | INPUT { context.OpenMode(result, 1); }
        | APPEND { context.OpenMode(result, 2); } ;

/* A typed item of FORMAT and WRITE: its format's name, then its value in that format's type. */
FormatItemList: FormatItem { context.FirstFormatItem(result); }
              | FormatItemList ',' FormatItem { context.NextFormatItem(result, $1, $3.text); } ;
FormatItem: Identifier ':' FormatItemType Expression { context.CompileFormatItem(result, $1.text, $4.text); } ;
FormatItemType: %empty { context.SetFormatItemType($-1.text); } ;
