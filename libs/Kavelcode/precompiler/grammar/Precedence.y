
%left BOR BXOR
%left BAND
%precedence BNOT
%left BSL BSR
%left '+' '-'
%left '*' '/'
%left '^'

%start program

%%

