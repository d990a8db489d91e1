
/* Built-in functions: one production for each shape, the keyword choosing its row. */
Intrinsic: OneArgumentName IntrinsicStart '(' Expression ')' { context.EndIntrinsic(result, $1.text, &$4.text); }
         | ChannelName IntrinsicStart '(' '#' Expression ')' { context.EndIntrinsic(result, $1.text, &$5.text); }
         | NoArgumentName IntrinsicStart '(' ')' { context.EndIntrinsic(result, $1.text, nullptr); }
         | TASKINDEX IntrinsicStart { context.EndIntrinsic(result, $1.text, nullptr); }
         | PairName IntrinsicStart '(' Expression ',' SecondArgumentStart Expression ')'
           { context.EndIntrinsicPair(result, $1.text, $4.text, $7.text); } ;
IntrinsicStart: %empty { context.BeginIntrinsic($0.text); } ;
SecondArgumentStart: %empty { context.BeginSecondIntrinsicArgument($-4.text); } ;
OneArgumentName: ABS | ATN | COS | ACOS | SIN | ASIN | TAN | SQR | LOG | EXP | CEIL | FLOOR | CLNG | CINT | CSNG
               | CDBL | LEN | GETSTRMAXLEN | DIR | FILESIZE | CHECKTIMER | RAND | MAKESINGLE | MAKEINTEGER ;
ChannelName: INPUT | READBYTE | EOF | LOC ;
NoArgumentName: FREEFILE | FILEFREESPACE | FILECOUNT | TIMER | QUERYTIMEBIT ;
PairName: MAKEDOUBLE | EXTRACTINTEGER ;
