// The frame of the controller's commands and of intrinsic functions.

#include <fmt/format.h>
#include <fmt/printf.h>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

using Shape = ArgumentLevel::Shape;

}  // namespace

void Compilation::BeginCommandStatement(TypeWord firstOperand) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    expression_.inCommand = true;
    expression_.type = firstOperand;
    writer_.LineDirective(diagnostics_.Place().line);
}

void Compilation::EndCommandStatement(std::string_view mnemonic, std::string_view comment) {
    if (!Gate()) {
        return;
    }
    writer_.Op(mnemonic);
    expression_.EndStatement();
    if (settings_.writer.listingComments) {
        writer_.Comment(comment);
    }
}

void Compilation::BeginCommandFunction(std::string_view level, std::string_view keyword, TypeWord firstArgument) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    ArgumentLevel opened;
    opened.name = level;
    opened.kind = ArgumentLevel::Kind::Call;
    opened.savedType = expression_.type;
    opened.valid = true;
    expression_.levels.push_back(std::move(opened));
    if (expression_.levels.size() >= ExpressionContext::kLevelLimit) {
        diagnostics_.Unrecoverable(
            fmt::sprintf("Exceeded maximum recursion level processing at \"%s\" command", keyword));
    }
    expression_.type = firstArgument;
}

void Compilation::EndCommandFunction(SemanticValue& result, std::string_view mnemonic, BaseType native,
                                     std::string_view keyword, std::string_view arguments) {
    if (!Gate() || expression_.levels.empty()) {
        return;
    }
    expression_.type = expression_.levels.back().savedType;
    writer_.Op(mnemonic);
    const BaseType wanted = expression_.type.Base();
    if (expression_.DecidesCondition(expression_.levels.size() - 1) && expression_.type.IsNone()) {
        expression_.type = native;
    } else if (wanted == BaseType::String) {
        Error("Cannot assign intrinsic function to STRING type");
    } else if (wanted != native) {
        ConvertResult(wanted, native, keyword);
    }
    CloseLevel();
    expression_.NoteOperand(Shape::Value, expression_.levels.size());
    result.text = fmt::format("\t{}({})", keyword, arguments);
}

}  // namespace Vantorel::Kavelcode
