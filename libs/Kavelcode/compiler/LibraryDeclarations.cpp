// DECLARE FUNCTION: the functions of a separately compiled library. A declaration enters the function, its
// parameters and its result like a FUNCTION header does, and remembers the library that its calls name.

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {

void Compilation::BeginDeclareFunction(const std::string& name) {
    if (settings_.quick) {
        diagnostics_.Unrecoverable("Cannot use DECLARE statements in quick compile programs");
    }
    inDeclareStatement_ = true;
    if (pass_ != 1) {
        return;
    }
    function_ = FunctionState();
    function_.name = name;
    function_.inFunction = true;
    symbols_.Define({.name = name, .type = TypeWord(32), .size = 1});
    declaredFunctions_[name] = {};
}

void Compilation::SetDeclareLibrary(SemanticValue& result, const std::string& library, const std::string* alias) {
    if (!Gate()) {
        return;
    }
    DeclaredFunction& declared = declaredFunctions_[function_.name];
    declared.library = library;
    declared.alias = alias != nullptr ? *alias : "";
    result.text = " LIB \"" + library + "\" " + (alias != nullptr ? "ALIAS " + *alias : "");
}

void Compilation::CompileDeclareFunction(const std::string& name, const std::string& library,
                                         const std::string& parameters, const std::string* type) {
    inDeclareStatement_ = false;
    if (pass_ != 1) {
        return;
    }
    SymbolItem* item = symbols_.Global(name);
    if (item != nullptr && SetResultType(*item, type)) {
        DeclareFrameLocal();
        if (settings_.writer.listingComments) {
            writer_.Comment("DECLARE FUNCTION " + name + library + "(" + parameters + ")" +
                            (type != nullptr ? " AS " + *type : ""));
            writer_.Comment(" ** coff statements for DECLARE statement above generted in library **");
        }
    }
    // The declaration's items end here, and no function stays open after it, also after a refused result type:
    // what follows is global again.
    symbols_.Define({.name = "*", .storageClass = StorageClass::EndOfFunction});
    function_ = FunctionState();
}

}  // namespace Vantorel::Kavelcode
