
/* The controller's global registers, written as assignments and read as functions, and the generic command,
 * whose list of DOUBLE values carries its own count. */
RegisterStatement: GlobalWord '(' Begin Expression ')' '=' TypedValue
                   { context.Commands().EndStatement($1, {}, $4.text + ")=" + $7.text); }
                 | GenericWord Begin GenericArguments { context.Commands().EndStatement($1, {}, $3.text); } ;
GlobalWord: DGLOBAL { CommandSteps::Word(result, Opcode::dbl_cmd, "\tDGLOBAL(", static_cast<int64_t>(BaseType::Double)); }
          | IGLOBAL { CommandSteps::Word(result, Opcode::int_cmd, "\tIGLOBAL(", static_cast<int64_t>(BaseType::Integer)); }
          | SGLOBAL { CommandSteps::Word(result, Opcode::sglob_cmd, "\tSGLOBAL(", static_cast<int64_t>(BaseType::String)); } ;
/* A value in the type that the keyword's row names, five symbols before it. */
TypedValue: TypedValueStart Expression { result.text = $2.text; } ;
TypedValueStart: %empty { context.Commands().Expect(static_cast<BaseType>($-5.integer)); } ;
GenericWord: GENERICCMD { CommandSteps::Word(result, Opcode::generic_cmd, "\tGENERIC "); } ;
GenericArguments: Expression ',' Expression ',' AsReal GenericValues
                  { context.Commands().Push($6.integer); result.text = $1.text + ", " + $3.text + ", " + $6.text; } ;
GenericValues: Expression { result.integer = 1; }
             | GenericValues ',' Expression { result.integer = $1.integer + 1; result.text = $1.text + "," + $3.text; } ;

RegisterFunction: GlobalRegFunctionWord '(' OpenGlobalReg Expression ')' { context.Commands().EndFunction(result, $1, $4.text); }
                | SGlobalFunctionWord '(' OpenGlobalString Expression ')'
                  { context.Commands().EndStringFunction(result, $1, $4.text); }
                | GenericFunctionWord '(' OpenGeneric GenericArguments ')'
                  { context.Commands().EndFunction(result, $1, $4.text); } ;
GlobalRegFunctionWord: DGLOBAL { CommandSteps::Word(result, Opcode::dbl_func, "DGLOBAL", static_cast<int64_t>(BaseType::Double)); }
                     | IGLOBAL { CommandSteps::Word(result, Opcode::int_func, "IGLOBAL", static_cast<int64_t>(BaseType::Integer)); } ;
SGlobalFunctionWord: SGLOBAL { CommandSteps::Word(result, Opcode::sglob_func, "SGLOBAL"); } ;
GenericFunctionWord: GENERICFUNC { CommandSteps::Word(result, Opcode::generic_func, "GENERICFUNC", static_cast<int64_t>(BaseType::Double)); } ;
OpenGlobalReg: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, "GLOBALREG", "function"); } ;
OpenGlobalString: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, "GLOBALSTRING", "function"); } ;
OpenGeneric: %empty { context.Commands().BeginFunction($-1, BaseType::Integer, false, "GENERIC", "function"); } ;
