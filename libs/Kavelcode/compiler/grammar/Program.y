/* Operators, tightest last; all two-operand operators group to the left. */
%left OR XOR
%left AND
%precedence NOT
%left '>' '<' GE LE '=' NE
%left BOR BXOR
%left BSL BSR
%left BAND
%precedence BNOT
%left '+' '-'
%left '*' '/'
%left '^'

%start Program

%%

/* A source: an optional OPTION, then statements alone, or sections, a PROGRAM section and functions. */
Program: ProgramBody | OptionStatement ProgramBody ;
OptionStatement: OPTION EXPLICIT { context.SetOptionExplicit(true); }
               | OPTION IMPLICIT { context.SetOptionExplicit(false); } ;
ProgramBody: StatementList { context.CheckProgramSection(); }
           | ProgramSection
           | SectionList ProgramSection
           | FunctionList
           | SectionList
           | SectionList FunctionList ;
ProgramStart: %empty { context.CheckProgramSection(); } ;
ProgramSection: PROGRAM ProgramStart ProgramTail ;
ProgramTail: StatementList END PROGRAM
           | StatementList END PROGRAM AfterProgram FunctionList ;
AfterProgram: %empty { context.MarkPassOneRegion(); } ;

DeclarationsStart: %empty { context.SetDeclarationsSection(true); } ;
DeclarationsEnd: %empty { context.SetDeclarationsSection(false); } ;
DeclarationsSection: DECLARATIONS DeclarationsStart DeclarationItemList DeclarationsEnd END DECLARATIONS
                   | DECLARATIONS END DECLARATIONS ;
SectionList: Section | SectionList Section ;
Section: DeclarationsSection { context.SkipLeadingComments(); }
       | HeaderSection { context.SkipLeadingComments(); } ;
HeaderSection: HEADER HeaderItemList END HEADER ;
HeaderItemList: HeaderItem | HeaderItemList HeaderItem ;
HeaderItem: INCLUDE STRINGTKN { context.ProcessInclude($2.text); }
          | RemarkStatement ;
DeclarationItemList: DeclarationItem | DeclarationItemList DeclarationItem ;
DeclarationItem: GlobalDeclaration | RemarkStatement | TypeDefinition | DeclareFunction ;
FunctionList: FunctionEntry | FunctionList FunctionEntry ;
FunctionEntry: FunctionDefinition { context.SkipLeadingComments(); } ;

StatementList: StatementSequence ;
StatementSequence: StatementItem | StatementSequence StatementItem ;
StatementItem: Statement ;
Block: StatementList ;
Statement: Assignment
         | CallStatement
         | DimStatement
         | StaticStatement
         | RemarkStatement
         | IfStatement
         | ForStatement
         | WhileStatement
         | RepeatStatement
         | ExitStatement
         | GotoStatement
         | GosubStatement
         | LabelStatement
         | OnExitStatement
         | CommandStatement
         | FileStatement
         | TaskStatement
         | error ErrorResume Statement ;
ErrorResume: %empty { context.ResumeAfterError(); } ;
RemarkStatement: REM RemarkText | '\'' RemarkText | REM | '\'' ;
RemarkText: REMARKTKN ;
