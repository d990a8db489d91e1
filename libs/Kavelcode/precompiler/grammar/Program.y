/* The prologue of a file: HEADER with its directives, DECLARATIONS, OPTION. */

program: { context.EndDirectiveMode(); } statement_list ;
program: prologue { context.EndDirectiveMode(); } statement_list ;
program: prologue ;
prologue: prologue_item ;
prologue: prologue prologue_item ;
prologue_item: HEADER { context.Write("HEADER"); } header_items END HEADER { context.Write("END HEADER"); } ;
prologue_item: DECLARATIONS { context.BeginDeclarations(); } statement_list END DECLARATIONS { context.Write("END DECLARATIONS"); } ;
prologue_item: OPTION EXPLICIT { context.TranslateOptionDirective($1, $2); } ;
prologue_item: OPTION IMPLICIT { context.TranslateOptionDirective($1, $2); } ;
prologue_item: line_end ;
header_items: header_item ;
header_items: header_items header_item ;
header_item: directive ;
header_item: line_end ;
directive: INCLUDE value_parts { context.Include($1, $2); } ;
directive: DEFINE IDENTIFIER define_value { context.Define($1, $2, $3); } ;

