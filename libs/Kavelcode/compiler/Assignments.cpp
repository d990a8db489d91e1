// Assignments and CALL statements.

#include <fmt/format.h>

#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {

void Compilation::BeginAssignmentValue() {
    if (Gate()) {
        expression_.inCommand = true;
    }
}

void Compilation::CompileAssignment(std::string_view prefix, const std::string& target, const std::string& value) {
    if (!Gate()) {
        return;
    }
    const std::string name(TextBefore(target, '('));
    const TypeWord type = expression_.type;
    const BaseType base = type.Base();
    if (base == BaseType::String) {
        writer_.Op(Opcode::imstore_s);
    } else if (base == BaseType::Byte) {
        writer_.Op(Opcode::mstore_c);
    } else if (IsArithmetic(base)) {
        const FunctionScope* scope = CurrentScope();
        if (scope != nullptr &&
            scope->Find(name, {StorageClass::Local, StorageClass::Parameter, StorageClass::FrameLocal}) != nullptr) {
            const SymbolItem* first = scope->Find(name);
            const int dimensions = first != nullptr ? first->DimensionCount() : 0;
            const bool throughAddress = type.IsPointer() || (dimensions != 0 && type.PointerAbove(dimensions));
            writer_.Typed(throughAddress ? "mstore_" : "lstore_", base);
        } else if (symbols_.IsDefined(TextBefore(name, '.'))) {
            writer_.Typed("store_", base);
        }
    }
    expression_.EndStatement();
    MarkAssigned(name);
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("{}\t{} = {}", prefix, target, value));
    }
}

void Compilation::BeginCallStatement() {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    expression_.inCommand = true;
    writer_.LineDirective(diagnostics_.Place().line);
}

void Compilation::CompileCallStatement(SemanticValue& result, const std::string& name, const std::string& arguments,
                                       bool emptyList) {
    if (!Gate()) {
        return;
    }
    if (emptyList) {
        BeginEmptyArgumentList(name);
    }
    expression_.EndStatement();
    FlushPendingFunctionStart();
    expression_.callStatement = true;
    ResolveListEnd(result, std::string(TextBefore(name, '(')), arguments, false);
    expression_.callStatement = false;
    if (settings_.writer.listingComments) {
        writer_.Comment("\tCALL " + result.text);
    }
}

}  // namespace Vantorel::Kavelcode
