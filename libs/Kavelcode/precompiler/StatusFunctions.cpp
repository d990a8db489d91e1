// Status functions: command words that stand inside a value as functions of one axis.

#include "Common/Text.h"
#include "Kavelcode/precompiler/PrecompFile.h"

namespace Vantorel::Kavelcode::Precompiler {

// Last step of each status function. The call goes both into the result's text and into its object
// as an expression, so later code can use either.
void PrecompFile::FinishStatusFunction(SemanticValue& result, std::string callText, bool clearSlots) {
    result.text = callText;
    SetObject(result, {ValueKind::Expression, 0, 0, std::move(callText)});
    // Clearing has to come before the frame is popped below; afterwards it would hit the operands
    // of the enclosing command.
    if (clearSlots) {
        if (FirstDialect()) {
            run_.operands.ClearAxes();
        } else {
            run_.operands.ClearValues();
        }
    }
    // Inside a command the function collected its axis apart; the command gets its own operands back.
    lexer_.SetCommandDepth(lexer_.CommandDepth() - 1);
    // The depth is already lowered here: from 2 to 1 a command still encloses the function and its
    // frame returns, from 1 to 0 there is none to restore.
    if (lexer_.CommandDepth() > 0) {
        run_.operands.PopAxisParamFrame();
    }
}

// The name comes from the first dialect's token table in both dialects, so the canonical text has
// one spelling. The second dialect puts 0 for the axis.
void PrecompFile::TranslateStatusFunction(SemanticValue& result, int32_t token, const SemanticValue& open,
                                          const SemanticValue& close) {
    std::string name = PrecompTokenName(Dialect::A, token);
    // A closing text that starts with a comma brings a further argument after the axis, which
    // calls for the other function name.
    if (token == Token::POSCAP && FirstDialect() && close.text.starts_with(',')) {
        name = "POSCAPREARM";
    }
    FinishStatusFunction(result, name + open.text + (FirstDialect() ? AxisList() : "0") + close.text);
}

// The output words carry two colons before the axis list and the input words one; any token but
// the three tested counts as DOUT.
void PrecompFile::TranslateIoStatusItem(SemanticValue& result, int32_t token, const SemanticValue& open) {
    const std::string_view prefix = token == Token::AIN    ? "AIN:"
                                    : token == Token::DIN  ? "DIN:"
                                    : token == Token::AOUT ? "AOUT::"
                                                           : "DOUT::";
    FinishStatusFunction(result, std::string(prefix) + AxisList() + "::" + open.text);
}

// The axis is the one passed in, else the collected list, else the literal 1023. With `(` as
// opening text, axis X and parameter 5 the call is `GETPARM(X:5) `.
void PrecompFile::TranslateGetParm(SemanticValue& result, const SemanticValue& open, const SemanticValue& parameter,
                                   std::string_view axis) {
    std::string axisText(axis);
    if (axisText.empty()) {
        axisText = AxisList();
    }
    if (axisText.empty()) {
        axisText = "1023";
    }
    FinishStatusFunction(result, "GETPARM" + open.text + axisText + ":" + parameter.text + ") ");
}

void PrecompFile::TranslatePoscapRearm(SemanticValue& result, const SemanticValue& open, const SemanticValue& value) {
    FinishStatusFunction(result, "POSCAPREARM" + open.text + "0," + ObjectText(value) + ") ");
}

// The text stops after the comma, so the call is still open when it is stored.
void PrecompFile::TranslateDriveInfo(SemanticValue& result) {
    if (FirstDialect()) {
        FinishStatusFunction(result, "DRIVEINFO(" + AxisList() + ",");
    } else {
        // The collected values stay in place here, though the depth is still lowered and an
        // enclosing command's frame restored.
        FinishStatusFunction(result, "DRIVEINFO(0,", false);
    }
}

}  // namespace Vantorel::Kavelcode::Precompiler
