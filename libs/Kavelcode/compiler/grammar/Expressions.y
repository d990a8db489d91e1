
/* Conditions hold comparisons and logical operators; arithmetic expressions hold the rest. */
Condition: '(' Condition ')' { context.Parenthesized(result, $2.text); }
         | NOT Condition { context.CompileNot(result, false, $2.text); }
         | Condition AND Condition { context.CompileBinary(result, BinaryOperator::LogicalAnd, $1.text, $3.text); }
         | Condition OR Condition { context.CompileBinary(result, BinaryOperator::LogicalOr, $1.text, $3.text); }
         | Condition XOR Condition { context.CompileBinary(result, BinaryOperator::LogicalXor, $1.text, $3.text); }
         | Condition '>' Condition { context.CompileBinary(result, BinaryOperator::Greater, $1.text, $3.text); }
         | Condition '<' Condition { context.CompileBinary(result, BinaryOperator::Less, $1.text, $3.text); }
         | Condition GE Condition { context.CompileBinary(result, BinaryOperator::GreaterEqual, $1.text, $3.text); }
         | Condition LE Condition { context.CompileBinary(result, BinaryOperator::LessEqual, $1.text, $3.text); }
         | Condition '=' Condition { context.CompileBinary(result, BinaryOperator::Equal, $1.text, $3.text); }
         | Condition NE Condition { context.CompileBinary(result, BinaryOperator::NotEqual, $1.text, $3.text); }
         | Expression ;
Expression: '(' Expression ')' { context.Parenthesized(result, $2.text); }
          | '-' '(' Expression ')' { context.CompileNegate(result, $3.text); }
          | BNOT Expression { context.CompileNot(result, true, $2.text); }
          | Expression BAND Expression { context.CompileBinary(result, BinaryOperator::BitAnd, $1.text, $3.text); }
          | Expression BOR Expression { context.CompileBinary(result, BinaryOperator::BitOr, $1.text, $3.text); }
          | Expression BXOR Expression { context.CompileBinary(result, BinaryOperator::BitXor, $1.text, $3.text); }
          | Expression '+' Expression { context.CompileBinary(result, BinaryOperator::Add, $1.text, $3.text); }
          | Expression '-' Expression { context.CompileBinary(result, BinaryOperator::Subtract, $1.text, $3.text); }
          | Expression '*' Expression { context.CompileBinary(result, BinaryOperator::Multiply, $1.text, $3.text); }
          | Expression '/' Expression { context.CompileBinary(result, BinaryOperator::Divide, $1.text, $3.text); }
          | Expression '^' Expression { context.CompileBinary(result, BinaryOperator::Power, $1.text, $3.text); }
          | Expression BSL Expression { context.CompileBinary(result, BinaryOperator::ShiftLeft, $1.text, $3.text); }
          | Expression BSR Expression { context.CompileBinary(result, BinaryOperator::ShiftRight, $1.text, $3.text); }
          | Constant
          | Reference
          | CommandFunction
          | Intrinsic ;
Constant: Integer { context.CompileIntegerConstant(result, $1.integer, NumberForm::Decimal, false); }
        | Hex { context.CompileIntegerConstant(result, $1.integer, NumberForm::Hexadecimal, false); }
        | Octal { context.CompileIntegerConstant(result, $1.integer, NumberForm::Octal, false); }
        | '-' Integer { context.CompileIntegerConstant(result, $2.integer, NumberForm::Decimal, true); }
        | '-' Hex { context.CompileIntegerConstant(result, $2.integer, NumberForm::Hexadecimal, true); }
        | '-' Octal { context.CompileIntegerConstant(result, $2.integer, NumberForm::Octal, true); }
        | Fixed { context.CompileRealConstant(result, $1.real, false); }
        | Float { context.CompileRealConstant(result, $1.real, false); }
        | '-' Fixed { context.CompileRealConstant(result, $2.real, true); }
        | '-' Float { context.CompileRealConstant(result, $2.real, true); }
        | STRINGTKN { context.CompileStringConstant(result, $1.text); } ;

/* A name, an array element or a call, and members of structures after a ".". */
Reference: Identifier { context.ResolvePlain(result, $1.text, false); }
         | Identifier '(' ')' { context.ResolveEmptyList(result, $1.text); }
         | Identifier '(' ArgumentList ')' { context.ResolveListEnd(result, $1.text, $3.text, false); }
         | Identifier '(' ArgumentList ')' '.' ListChainStart Reference
         | Identifier '.' ChainStart Reference ;
ChainStart: %empty { context.ResolvePlain(result, $-1.text, true); } ;
ListChainStart: %empty { context.ResolveListEnd(result, $-4.text, $-2.text, true); } ;
ArgumentList: ListStart ArgumentItems { context.EndArgumentList(result, $2.text); } ;
ListStart: %empty { context.BeginArgumentList($-1.text); } ;
ArgumentItems: ArgumentItem | ArgumentItems ',' ArgumentItem { result.text = $1.text + "," + $3.text; } ;
ItemStart: %empty { context.BeginArgument(); } ;
ArgumentItem: ItemStart Condition { context.EndArgument(result, $2.text); } ;
