// The statements of the controller's task machinery: semaphores, the password check, event handlers, and the
// statements of a keyword alone. DWELL and SETTIMER are operand statements of the grammar alone.

#include "Common/CMD5.h"
#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"
#include "Kavelcode/compiler/NameLookups.h"

namespace Vantorel::Kavelcode {

void Compilation::GenLockStmt(const std::string& name, bool unlock) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    const int32_t semaphore = LookupSemaphoreName(name);
    // Semaphore 0 is valid; only a negative result means the name is unknown. The test must
    // precede the cast below, which would turn -1 into 4294967295.
    if (semaphore < 0) {
        Error("%s is an invalid Semaphore name", name);
        return;
    }
    writer_.LineDirective(diagnostics_.Place().line);
    writer_.PushInt(static_cast<uint32_t>(semaphore));
    EndCommandStatement(unlock ? "unlock" : "lock", (unlock ? "\tUNLOCK " : "\tLOCK ") + name);
}

// The digest is worked out at compile time, so the words pushed are those of the digest and not
// the password's text. Upper-casing makes "abc" and "ABC" push the same words. The listing text
// leaves the password out.
void Compilation::GenCheckPasswordStmt(const std::string& password) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    // The controller compares digests of the upper-cased password; the last word goes first.
    const CMD5::Words words = CMD5(ToUpper(password)).GetDigestWords();
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        writer_.PushInt(*word);
    }
    EndCommandStatement("chkpw", "\tCHECKPASSWORD ");
}

void Compilation::GenEventHandlerStmt(const std::string& name, bool axisFault) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    const SymbolItem* handler = symbols_.Global(name);
    // Global() finds variables as well as functions, so the type is tested too.
    if (handler == nullptr || !handler->type.IsFunction()) {
        Error("Symbol %s not defined as a function", name);
        return;
    }
    // Result() reads the low four bits: a void function has bits 33, which gives 1, Void. A
    // function whose result is not yet known gives None and is refused as well.
    if (handler->type.Result() != BaseType::Void) {
        Error("Function %s must have return type void", name);
        return;
    }
    const FunctionScope* scope = symbols_.Function(name);
    if (scope != nullptr && !scope->parameters.empty()) {
        Error("Function %s cannot have any parameters", name);
        return;
    }
    writer_.LineDirective(diagnostics_.Place().line);
    // Besides the name, the instruction takes the handler's frame words from `extra`, which
    // Define() starts at 0.
    writer_.OpSymbolAndWord(axisFault ? Opcode::onaxisflt : Opcode::ontaskerr, name, handler->extra);
    expression_.EndStatement();
    if (settings_.writer.listingComments) {
        writer_.Comment((axisFault ? "\tONAXISFAULT " : "\tONTASKERROR ") + name);
    }
}

// `line` decides only whether a line directive precedes the instruction; the pending function
// start is flushed in both cases.
void Compilation::GenBareTaskStmt(std::string_view mnemonic, bool line) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    if (line) {
        writer_.LineDirective(diagnostics_.Place().line);
    }
    writer_.Op(mnemonic);
}

}  // namespace Vantorel::Kavelcode
