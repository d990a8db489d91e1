// Operands and operators: conversions between the types, constants in the type that their consumer wants, and the
// unary and binary operators.

#include <fmt/format.h>

#include <stdexcept>

#include "Common/Arithmetic.h"
#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

/// How listing comments and messages show a string literal: control characters as escapes, so that the text
/// stays on its line and within its field.
std::string DisplayText(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        switch (c) {
        case '\n':
            shown += "\\n";
            break;
        case '\t':
            shown += "\\t";
            break;
        case '\r':
            shown += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            } else {
                shown += c;
            }
        }
    }
    return shown;
}

/// A real value cut to an integer of 32 bits; out of range, the value that the controller's conversion gives.
uint32_t TruncateToInt32(double value) {
    return value > -0x1p31 - 1 && value < 0x1p31 ? static_cast<uint32_t>(static_cast<int32_t>(value)) : 0x80000000u;
}

int64_t TruncateToInt64(double value) {
    return value >= -0x1p63 && value < 0x1p63 ? static_cast<int64_t>(value) : INT64_MIN;
}

struct OperatorRow {
    BinaryOperator op;
    std::string_view form;  ///< the text of the construct, from its operands
    std::string_view stem;  ///< the instruction without its type letter
    std::string_view stringRefusal;
    std::string_view byteRefusal;  ///< empty: BYTE takes the INTEGER instruction
    std::string_view realRefusal;  ///< SINGLE and DOUBLE; empty when they have the instruction
    bool maskByte = false;         ///< a BYTE result keeps its low 8 bits
};

constexpr std::string_view kNoStringShift = "STRING type cannot be bitwise shifted";

constexpr OperatorRow kOperators[] = {
    {BinaryOperator::LogicalAnd, "{} AND {}", "tand_", "STRING type cannot be used with AND operator"},
    {BinaryOperator::LogicalOr, "{} OR {}", "tor_", "STRING type cannot be used with OR operator"},
    {BinaryOperator::LogicalXor, "{} XOR {}", "txor_", "STRING type cannot be used with XOR operator"},
    {BinaryOperator::Greater, "{}>{}", "tgt_", "STRING type cannot be used with > operator"},
    {BinaryOperator::Less, "{}<{}", "tlt_", "STRING type cannot be used with < operator"},
    {BinaryOperator::GreaterEqual, "{}>={}", "tge_", "STRING type cannot be used with GE operator"},
    {BinaryOperator::LessEqual, "{}<={}", "tle_", "STRING type cannot be used with LE operator"},
    {BinaryOperator::Equal, "{}={}", "teq_", ""},
    {BinaryOperator::NotEqual, "{}<>{}", "tne_", ""},
    {BinaryOperator::BitAnd, "{} BAND {}", "tband_", "STRING type cannot be used with AND operator"},
    {BinaryOperator::BitOr, "{} BOR {}", "tbor_", "STRING type cannot be used with OR operator"},
    {BinaryOperator::BitXor, "{} BXOR {}", "tbxor_", "STRING type cannot be used with XOR operator"},
    {BinaryOperator::Add, "{}+{}", "add_", "STRING type cannot be added", "", "", true},
    {BinaryOperator::Subtract, "{}-{}", "sub_", "STRING type cannot be subtracted", "", "", true},
    {BinaryOperator::Multiply, "{}*{}", "mpy_", "STRING and CHAR types cannot be multiplied",
     "STRING and CHAR types cannot be multiplied"},
    {BinaryOperator::Divide, "{}/{}", "div_", "STRING and CHAR types cannot be divided",
     "STRING and CHAR types cannot be divided"},
    {BinaryOperator::Power, "{}^{}", "pwr_", "STRING and CHAR types cannot be used with ^ operator",
     "STRING and CHAR types cannot be used with ^ operator"},
    {BinaryOperator::ShiftLeft, "{}<<{}", "tbsl_", kNoStringShift, "CHAR type cannot be bitwise shifted", "shift"},
    {BinaryOperator::ShiftRight, "{}>>{}", "tbsr_", kNoStringShift, "CHAR type cannot be bitwise shifted", "shift"},
};

const OperatorRow& RowOf(BinaryOperator op) {
    for (const OperatorRow& row : kOperators) {
        if (row.op == op) {
            return row;
        }
    }
    throw std::logic_error("an operator without its row");
}

}  // namespace

// Conversions.

void Compilation::Convert(BaseType target, BaseType source, std::string_view name) {
    const auto isNumber = [](BaseType type) { return type == BaseType::Byte || IsArithmetic(type); };
    if (target == source) {
        return;
    }
    if (source == BaseType::String && isNumber(target)) {
        const std::string_view targetName = target == BaseType::Single ? "SINGLE"
                                            : target == BaseType::Byte ? "CHAR"
                                                                       : TypeName(target);
        Error("Conversion from STRING %s to %s not allowed at the present time", name, targetName);
        return;
    }
    if (target == BaseType::String && isNumber(source)) {
        Error("Conversion from %s to STRING %s not allowed at the present time", TypeName(source), name);
        return;
    }
    if (isNumber(target) && isNumber(source)) {
        writer_.Op(fmt::format("cnvt_{}{}", *TypeLetter(source), *TypeLetter(target)));
    }
}

void Compilation::ConvertResult(BaseType target, BaseType source, std::string_view name) {
    const auto byteOrInteger = [](BaseType type) { return type == BaseType::Byte || type == BaseType::Integer; };
    if (byteOrInteger(target) && byteOrInteger(source)) {
        return;
    }
    Convert(target, source, name);
}

void Compilation::PushConstantIn(BaseType type, int64_t integer) {
    switch (type) {
    case BaseType::Byte:
    case BaseType::Integer:
        writer_.PushInt(static_cast<uint32_t>(integer));
        break;
    case BaseType::Long:
        writer_.PushLong(integer);
        break;
    case BaseType::Single:
        writer_.PushSingle(static_cast<double>(integer));
        break;
    case BaseType::Double:
        writer_.PushDouble(static_cast<double>(integer));
        break;
    default:
        break;
    }
}

// Constants.

bool Compilation::CheckConstantArgument() {
    if (!CheckNameArgument()) {
        return false;
    }
    ArgumentLevel* level = expression_.Innermost();
    if (level == nullptr) {
        return true;
    }
    if (expression_.type.IsReference()) {
        Error("Function call %s specifies a constant as BYREF in position %d", level->name, level->argumentIndex);
        return false;
    }
    return true;
}

bool Compilation::BeginConstant() {
    // A constant that comes first in a condition makes it DOUBLE.
    if (expression_.DecidesCondition()) {
        expression_.type = BaseType::Double;
        expression_.condition = false;
    }
    return CheckConstantArgument();
}

void Compilation::CompileIntegerConstant(SemanticValue& result, int64_t value, NumberForm form, bool negative) {
    if (!Gate() || !BeginConstant()) {
        return;
    }
    const auto low = static_cast<uint32_t>(value);
    std::string text;
    switch (form) {
    case NumberForm::Decimal:
        text = std::to_string(value);
        break;
    case NumberForm::Hexadecimal:
        text = low == 0 ? "0" : fmt::format("0x{:x}", low);
        break;
    case NumberForm::Octal:
        text = low == 0 ? "0" : fmt::format("0{:o}", low);
        break;
    }
    if (negative) {
        text.insert(0, "-");
    }
    expression_.NoteOperand(ArgumentLevel::Shape::Value, expression_.levels.size());
    if (expression_.type.Base() == BaseType::String) {
        Error("Conversion from %s to STRING %s not allowed at the present time", "INTEGER", text);
        return;
    }
    PushConstantIn(expression_.type.Base(), negative ? WrappingNegate(value) : value);
    result.text = std::move(text);
}

void Compilation::CompileRealConstant(SemanticValue& result, double value, bool negative) {
    if (!Gate() || !BeginConstant()) {
        return;
    }
    const double real = negative ? -value : value;
    const std::string text = (negative ? "-" : "") + GeneralNumberText(value, 6);
    expression_.NoteOperand(ArgumentLevel::Shape::Value, expression_.levels.size());
    switch (expression_.type.Base()) {
    case BaseType::Byte:
    case BaseType::Integer:
        writer_.PushInt(TruncateToInt32(real));
        break;
    case BaseType::Long:
        writer_.PushLong(TruncateToInt64(real));
        break;
    case BaseType::Single:
        writer_.PushSingle(real);
        break;
    case BaseType::Double:
        writer_.PushDouble(real);
        break;
    case BaseType::String:
        Error("Conversion from %s to STRING %s not allowed at the present time", "DOUBLE", text);
        return;
    default:
        break;
    }
    result.text = text;
}

void Compilation::CompileStringConstant(SemanticValue& result, const std::string& text) {
    if (!Gate()) {
        return;
    }
    const ArgumentLevel* level = expression_.Innermost();
    // A parameter held by reference takes no literal, whatever its type.
    const bool byReference = level != nullptr && level->IsProgramCall() && expression_.type.IsReference();
    if (expression_.type.Base() != BaseType::String || byReference) {
        if (text.size() != 1) {
            Error("Assignment type (lvalue) is not a STRING");
            return;
        }
        if (!BeginConstant()) {
            return;
        }
        PushConstantIn(expression_.type.Base(), static_cast<signed char>(text[0]));
    } else {
        writer_.PushInt(StringWordCount(static_cast<uint32_t>(text.size())));
        const std::string label = PoolString(text);
        stringConstants_.insert(label);
        writer_.OpCompiler(Opcode::pshgpa, label);
    }
    expression_.NoteOperand(ArgumentLevel::Shape::Value, expression_.levels.size());
    result.text = "\"" + DisplayText(text) + "\"";
}

std::string Compilation::PoolString(const std::string& text) {
    const auto pooled = stringLabels_.find(text);
    if (pooled != stringLabels_.end()) {
        return pooled->second;
    }
    std::string label = NewConstantLabel();
    pooledStrings_.emplace_back(label, PackTextWords(text, StringWordCount(static_cast<uint32_t>(text.size()))));
    stringLabels_.emplace(text, label);
    return label;
}

// Operators.

void Compilation::Parenthesized(SemanticValue& result, const std::string& inner) {
    if (Gate()) {
        result.text = "(" + inner + ")";
    }
}

bool Compilation::CompileUnary(std::string_view stem, std::string_view refusal) {
    const BaseType type = expression_.type.Base();
    expression_.NoteOperand(ArgumentLevel::Shape::Value, expression_.levels.size());
    if (type == BaseType::String) {
        Error(refusal);
        return false;
    }
    if (type == BaseType::Byte || IsArithmetic(type)) {
        writer_.Typed(stem, type == BaseType::Byte ? BaseType::Integer : type);
    }
    return true;
}

void Compilation::CompileNegate(SemanticValue& result, const std::string& operand) {
    if (Gate() && CompileUnary("neg_", "STRING type cannot be used with - operator")) {
        result.text = "-(" + operand + ")";
    }
}

void Compilation::CompileNot(SemanticValue& result, bool bitwise, const std::string& operand) {
    if (Gate() && CompileUnary(bitwise ? "tbnot_" : "tnot_", "STRING type cannot be used with NOT operator")) {
        result.text = (bitwise ? "BNOT " : "NOT ") + operand;
    }
}

void Compilation::CompileBinary(SemanticValue& result, BinaryOperator op, const std::string& left,
                                const std::string& right) {
    if (!Gate()) {
        return;
    }
    const OperatorRow& row = RowOf(op);
    const BaseType type = expression_.type.Base();
    expression_.NoteOperand(ArgumentLevel::Shape::Value, expression_.levels.size());
    if (type == BaseType::String) {
        if (!row.stringRefusal.empty()) {
            Error(row.stringRefusal);
            return;
        }
        writer_.Typed(row.stem, BaseType::String);
        expression_.type = BaseType::Integer;
    } else if (type == BaseType::Byte) {
        if (!row.byteRefusal.empty()) {
            Error(row.byteRefusal);
            return;
        }
        writer_.Typed(row.stem, BaseType::Integer);
        if (row.maskByte) {
            writer_.PushInt(255);
            writer_.Op(Opcode::tband_i);
        }
    } else if (IsArithmetic(type)) {
        if (!row.realRefusal.empty() && (type == BaseType::Single || type == BaseType::Double)) {
            Error(type == BaseType::Single ? "FLOAT type cannot be bitwise shifted"
                                           : "DOUBLE type cannot be bitwise shifted");
            return;
        }
        writer_.Typed(row.stem, type);
    }
    result.text = fmt::format(fmt::runtime(row.form), left, right);
}

}  // namespace Vantorel::Kavelcode
