// The commands whose operands are axes, alone or with one value each.

#include <fmt/format.h>

#include "Common/Text.h"
#include "Kavelcode/precompiler/PrecompFile.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

/// Marks an axis of an axis list; only its presence counts.
constexpr std::string_view kListedAxis = "<found this axis>";
/// The operand of FREERUN's STOP.
constexpr std::string_view kStopOperand = " 0 ";

// Each word ends in a space so that the operands can follow directly. TRACK and ANALOG share the
// default, and so would a new token added without a case of its own.
std::string_view AxisListWord(int32_t token) {
    switch (token) {
    case Token::ENABLE:
        return "ENABLE ";
    case Token::DISABLE:
        return "DISABLE ";
    case Token::HOME:
        return "HOME ";
    case Token::FINDMARKER:
        return "FINDMARKER ";
    case Token::CONDITIONAL:
        return "HOMECONDITIONAL ";
    case Token::FAULTACK:
        return "FAULTACK ";
    case Token::REF:
        return "REF ";
    case Token::ABORT:
        return "ABORT ";
    case Token::MOVEDONE:
        return "WAIT MOVEDONE ";
    case Token::INPOS:
        return "WAIT INPOS ";
    case Token::ARM:
        return "POSCAP ARM ";
    case Token::CLEAR:
        return " CLEAR ";
    case Token::RECONCILE:
        return "RECONCILE ";
    case Token::CALENABLE:
        return "CALENABLE ";
    case Token::CALDISABLE:
        return "CALDISABLE ";
    default:
        return "ANALOG TRACK ";
    }
}

// SOURCE has no case and takes the default, so a new value command needs its own case or it is
// written as POSCAP SOURCE.
std::string_view ValueCommandWord(int32_t token) {
    switch (token) {
    case Token::FREERUN:
        return "FREERUN ";
    case Token::MSET:
        return "MSET ";
    case Token::MCOMM:
        return "MCOMM ";
    case Token::SET:
        return " SET ";
    case Token::SETEXTPOS:
        return "SETEXTPOS ";
    case Token::SETPARM:
        return "SETPARM ";
    case Token::OSCILLATE:
        return "OSCILLATE ";
    case Token::THROW:
        return "THROW_OP ";
    case Token::SETGAIN:
        return "SETGAIN ";
    case Token::LOOPTRANS:
        return "LOOPTRANS ";
    case Token::GEAR:
        return "GEAR ";
    case Token::TRIGGER:
        return "POSCAP TRIGGER ";
    default:
        return "POSCAP SOURCE ";
    }
}

std::string_view SwitchCommandWord(int32_t token) {
    switch (token) {
    case Token::BRAKE:
        return "BRAKE ";
    case Token::BLOCKMOTION:
        return "BLOCKMOTION ";
    case Token::AUTOFOCUS:
        return "AUTOFOCUS ";
    default:
        return "FEEDBACKTUNING ";
    }
}

// STOP is recognised in any letter case, before ObjectText is called, and becomes the text of a
// zero; other operands pass through ObjectText.
std::string OperandOrStop(const SemanticValue& operand) {
    return ToUpper(operand.text) == "STOP" ? std::string(kStopOperand) : ObjectText(operand);
}

}  // namespace

// Lists file a marker through the same FileValue as commands with values, so the two differ only
// in the stored text and the message for a duplicate.
void PrecompFile::RecordAxisListItem(int64_t axisNumber) {
    FileValue(std::string(kListedAxis), axisNumber, "Found duplicate axis ");
}

void PrecompFile::RecordAxisListNamedItem(const std::string& name) {
    // The slot of a new name may hold a numbered axis from 512 up, which the name must not replace.
    FileNamedValue(std::string(kListedAxis), name, "Found duplicate axis ");
}

void PrecompFile::TranslateAxisListCommand(int32_t token) {
    WriteCommand(AxisListWord(token));
    const bool track = token == Token::TRACK || token == Token::ANALOG;
    if (track) {
        // The rest of the line is plain text.
        lexer_.SetCommandDepth(0);
    }
    if (FirstDialect()) {
        Write(AxisList());
        run_.operands.ClearAxes();
    } else {
        // Outside the first dialect the listed axes are not written: a constant 0 stands in their
        // place, with a comma when tracking text follows.
        Write(track ? "0, " : "0 ");
        run_.operands.ClearValues();
    }
}

// For BRAKE switched on outside the first dialect, the pieces are "BRAKE ", "0" and ":ON ", which
// join to "BRAKE 0:ON ".
void PrecompFile::TranslateOnOffCommand(int32_t token, bool on) {
    WriteCommand(SwitchCommandWord(token));
    Write(FirstDialect() ? AxisList() : "0");
    Write(on ? ":ON " : ":OFF ");
    run_.operands.ClearAxes();
}

// Any token but AOUT is written as DOUT. One value serves the whole list: the axis list X and the
// text 5 give the pieces "AOUT:", "X" and "::5".
void PrecompFile::TranslateAxisOutputCommand(int32_t token, const SemanticValue& value) {
    const std::string text = ObjectText(value);
    WriteCommand(token == Token::AOUT ? "AOUT:" : "DOUT:");
    Write(AxisList());
    Write("::" + text);
    run_.operands.ClearAxes();
}

void PrecompFile::RecordAxisValueItem(const SemanticValue& operand, int64_t axisNumber) {
    FileValue(OperandOrStop(operand), axisNumber, "Found duplicate parameter for axis ");
}

// Builds an operand with the text STOP, so that OperandOrStop files the same " 0 " as for a STOP
// that arrives as an operand.
void PrecompFile::RecordAxisStopItem(int64_t axisNumber) {
    SemanticValue stop;
    stop.text = "STOP";
    RecordAxisValueItem(stop, axisNumber);
}

void PrecompFile::RecordNamedAxisValueItem(const SemanticValue& operand, const std::string& name) {
    FileNamedValue(OperandOrStop(operand), name, "Found duplicate parameter for axis ");
}

void PrecompFile::RecordNamedAxisStopItem(const std::string& name) {
    SemanticValue stop;
    stop.text = "STOP";
    RecordNamedAxisValueItem(stop, name);
}

void PrecompFile::TranslateValueCommand(int32_t token) {
    WriteCommand(ValueCommandWord(token));
    const std::string items = AxisItems(Feedrates::Own);
    Write(items);
    Write(" ");
    // Outside the first dialect a capture command needs at least one item. The text is held in
    // items because this check comes after it was written.
    if (!FirstDialect() && items.empty() && (token == Token::TRIGGER || token == Token::SOURCE)) {
        ProcessingError(fmt::format("\"POSCAP {}\" command specified with no capture source specified",
                                    token == Token::TRIGGER ? "TRIGGER" : "SOURCE"));
    }
    // Both sets are cleared, as the next command would otherwise start with this one's entries.
    run_.operands.ClearAxes();
    run_.operands.ClearFeedrates();
}

void PrecompFile::TranslatePoscapSource(int32_t token, const SemanticValue& value) {
    const std::string text = ObjectText(value);
    WriteCommand(token == Token::TRIGGER ? "POSCAP TRIGGER " : "POSCAP SOURCE ");
    for (const auto& [slot, axis] : run_.operands.Slots()) {
        // An empty value marks an unused slot. Only the first filled slot is written: with the
        // second and fourth filled, the second gets the value and the loop ends.
        if (!axis.value.empty()) {
            Write(AxisParamArrays::ItemName(slot, axis) + ":" + text);
            break;
        }
    }
    Write(" ");
    run_.operands.ClearAxes();
    run_.operands.ClearFeedrates();
}

void PrecompFile::TranslateAxisGroup(const SemanticValue& group, int64_t first, int64_t second) {
    const std::string text = ObjectText(group);
    // A duplicate is rejected before WriteCommand, so no part of the command is written. Group
    // text 1 with axes 2 and 3 gives " AXISGROUP 1, 2, 3 ".
    if (first == second) {
        return ProcessingError(fmt::format("Found duplicate parameter for axis #{}", static_cast<int32_t>(first)));
    }
    WriteCommand(
        fmt::format(" AXISGROUP {}, {}, {} ", text, static_cast<int32_t>(first), static_cast<int32_t>(second)));
}

void PrecompFile::TranslateNamedAxisGroup(const SemanticValue& group, const std::string& first,
                                          const std::string& second) {
    const std::string text = ObjectText(group);
    // Names are compared as text, exactly as spelled.
    if (first == second) {
        return ProcessingError(fmt::format("Found duplicate parameter for axis {}", first));
    }
    WriteCommand(fmt::format(" AXISGROUP {}, {}, {} ", text, first, second));
}

// The parameter is used for SETPARM alone: 12 and the text 5 give "1023:12,5 ". The other commands
// write "0:" and the text, and any remaining token but SETGAIN becomes LOOPTRANS.
void PrecompFile::TranslateFixedAxisValue(int32_t token, std::string_view parameter, const SemanticValue& value) {
    const std::string text = ObjectText(value);
    if (token == Token::SETPARM) {
        WriteCommand("SETPARM ");
        Write(fmt::format("1023:{},{} ", parameter, text));
    } else {
        WriteCommand(token == Token::SETGAIN ? "SETGAIN " : "LOOPTRANS ");
        Write(fmt::format("0:{} ", text));
    }
}

// The axis and the parameter go out as their plain text; only the value passes through ObjectText.
// X, 12 and 5 give "X:12 5 ", with a space where TranslateFixedAxisValue puts a comma.
void PrecompFile::TranslateSetParmAxis(const SemanticValue& axis, const SemanticValue& parameter,
                                       const SemanticValue& value) {
    const std::string text = ObjectText(value);
    WriteCommand("SETPARM ");
    Write(fmt::format("{}:{} {} ", axis.text, parameter.text, text));
}

}  // namespace Vantorel::Kavelcode::Precompiler
