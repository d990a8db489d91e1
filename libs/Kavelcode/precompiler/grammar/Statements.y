/* Statements: a command extension, or a value that stands for program text. */

statement_list: statement ;
statement_list: statement_list statement ;
statement: command ;
statement: value { context.WriteValueStatement($1); } ;
statement: error statement { context.RecoverAtStatement(parser); } ;

