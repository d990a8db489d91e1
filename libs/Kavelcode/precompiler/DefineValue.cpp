/*
 * Evaluates the values of the source text: numbers are computed at once, and what cannot be
 * computed is joined into text. The push functions fill a symbol from a literal or a name.
 * `ObjectOf` copies the value out of a symbol, `Resolve` follows DEFINE names,
 * `FoldDefineBinaryOp` and `ApplyBnot` combine the operands, and `SetObject` puts a result back.
 * Folding expects resolved operands, since a name left unresolved simply counts as text. The
 * formatting functions turn values into source text that keeps integers and reals apart.
 */
#include "Kavelcode/precompiler/DefineValue.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

#include "Common/Arithmetic.h"
#include "Common/Text.h"
#include "Kavelcode/precompiler/PrecompTokens.h"
#include "Platform/Ascii.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr double kTwoTo63 = 0x1p63;

bool IsWordCharacter(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

// Hex and octal show the bits of the value, so the integer 255 gives "&Hff" or "&377"; decimal
// goes back to signed.
std::string RadixText(uint64_t value, int32_t radixToken) {
    switch (radixToken) {
    case Token::HEX:
        return fmt::format("&H{:x}", value);
    case Token::OCTAL:
        return fmt::format("&{:o}", value);
    default:
        return fmt::format("{}", static_cast<int64_t>(value));
    }
}

/// Raises by repeated squaring, as the controller's own folding did.
double IntegerPower(double base, int32_t exponent) {
    // For 3^5 the bits are 101: the result takes 3, skips 9, then takes 81, which gives 243.
    double result = 1.0;
    // Negating as unsigned also gives the magnitude of the lowest 32-bit integer, which signed
    // negation would overflow.
    for (uint32_t bits = exponent < 0 ? 0u - static_cast<uint32_t>(exponent) : static_cast<uint32_t>(exponent);
         bits != 0; bits >>= 1) {
        if ((bits & 1) != 0) {
            result *= base;
        }
        base *= base;
    }
    return exponent < 0 ? 1.0 / result : result;
}

CDefineObject Integer(int64_t value) {
    return {ValueKind::Integer, value, 0, {}};
}

CDefineObject Real(double value) {
    return {ValueKind::Real, 0, value, {}};
}

std::optional<int64_t> FoldIntegers(int64_t left, int64_t right, int32_t op) {
    switch (op) {
    case '+':
        return WrappingAdd(left, right);
    case '-':
        return WrappingSubtract(left, right);
    case '*':
        return WrappingMultiply(left, right);
    case '/':
        if (right == 0) {
            return std::nullopt;
        }
        return WrappingDivide(left, right);
    case '^':
        // The power is a real until here, so 2^-1 is 0.5 and folds to 0, and 2^63 is out of range
        // and gives the most negative integer.
        return RealToInteger(IntegerPower(static_cast<double>(left), static_cast<int32_t>(right)));
    case Token::BAND:
        return left & right;
    case Token::BOR:
        return left | right;
    case Token::BXOR:
        return left ^ right;
    case Token::BSL:
        // The count is taken modulo 64, so 65 shifts by 1; shifting as unsigned lets a negative
        // value lose its top bits without undefined behaviour.
        return static_cast<int64_t>(static_cast<uint64_t>(left) << (right & 63));
    case Token::BSR:
        return left >> (right & 63);
    default:
        return left;
    }
}

std::optional<double> FoldReals(double left, double right, int32_t op) {
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        if (right == 0) {
            return std::nullopt;
        }
        return left / right;
    // Only '^' is left, as `FoldDefineBinaryOp` sends none but arithmetic operators here.
    default:
        return std::pow(left, right);
    }
}

bool IsArithmetic(int32_t op) {
    return op == '+' || op == '-' || op == '*' || op == '/' || op == '^';
}

int64_t AsInteger(const CDefineObject& object) {
    return object.kind == ValueKind::Integer ? object.integer : RealToInteger(object.real);
}

double AsReal(const CDefineObject& object) {
    return object.kind == ValueKind::Integer ? static_cast<double>(object.integer) : object.real;
}

}  // namespace

CDefineObject ObjectOf(const SemanticValue& value) {
    return {static_cast<ValueKind>(value.kind), value.integer, value.real, value.detail};
}

// The symbol's `text` is left alone, so callers that need a new spelling set it themselves.
void SetObject(SemanticValue& value, CDefineObject object) {
    value.kind = static_cast<int32_t>(object.kind);
    value.integer = object.integer;
    value.real = object.real;
    value.detail = std::move(object.text);
}

const CDefineObject* CDefineMap::Find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

bool CDefineMap::Add(std::string_view name, CDefineObject value) {
    return values_.emplace(std::string(name), std::move(value)).second;
}

std::string FormatInteger(int64_t value) {
    return std::to_string(value);
}

std::string FormatReal(double value) {
    std::string text = GeneralNumberText(value, 20);
    // A point, an exponent, "nan" and "inf" each contain one of these characters and need nothing
    // added.
    if (text.find_first_of(".eni") != std::string::npos) {
        return text;
    }
    if (std::fabs(value) < kTwoTo63) {
        // A whole real keeps its point, or the compiler would read an integer and divide as integers.
        return text + ".0";
    }
    // Bare digits of a whole number that no 64-bit integer holds: the same digits as mantissa and exponent.
    const bool negative = text.front() == '-';
    // 2^64 has the 20 digits 18446744073709551616 and becomes 1.8446744073709551616e+19; 10^19
    // loses its zeros and becomes 1e+19.
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    const std::string_view significant = digits.substr(0, digits.find_last_not_of('0') + 1);
    std::string mantissa(significant.substr(0, 1));
    if (significant.size() > 1) {
        mantissa.append(".").append(significant.substr(1));
    }
    return fmt::format("{}{}e+{:02}", negative ? "-" : "", mantissa, digits.size() - 1);
}

std::string DefineTooLongMessage(std::string_view name) {
    return fmt::format("DEFINE {} expands into more than {} characters", name, kDefineTextLimit);
}

std::string ObjectText(const CDefineObject& object) {
    switch (object.kind) {
    case ValueKind::Integer:
        return FormatInteger(object.integer);
    case ValueKind::Real:
        return FormatReal(object.real);
    default:
        return object.text;
    }
}

std::string ExpansionText(const CDefineObject& object) {
    if (object.kind != ValueKind::Real) {
        return ObjectText(object);
    }
    std::string text = fmt::format("{}", object.real);
    if (text.find_first_of(".eni") == std::string::npos) {
        text += ".0";
    }
    return text;
}

int64_t RealToInteger(double value) {
    // Written as a negated test so that NaN, which fails both comparisons, lands here too. 2^63
    // itself is excluded, while -2^63 still fits.
    if (!(value >= -kTwoTo63 && value < kTwoTo63)) {
        return std::numeric_limits<int64_t>::min();
    }
    return TruncateReal<int64_t>(value);
}

void PushDefineInteger(SemanticValue& result, int64_t value, int32_t radixToken) {
    SetObject(result, Integer(value));
    result.text = RadixText(static_cast<uint64_t>(value), radixToken);
}

// `value` is the magnitude that follows the minus sign: 255 in hex stores -255 and writes "-&Hff".
void PushDefineNegativeInteger(SemanticValue& result, int64_t value, int32_t radixToken) {
    SetObject(result, Integer(WrappingNegate(value)));
    result.text = "-" + RadixText(static_cast<uint64_t>(value), radixToken);
}

void PushDefineDouble(SemanticValue& result, double value) {
    SetObject(result, Real(value));
    result.text = FormatReal(value);
}

void PushDefineNegativeDouble(SemanticValue& result, double value) {
    SetObject(result, Real(-value));
    result.text = "-" + FormatReal(value);
}

void PushDefineIdentifier(SemanticValue& result, std::string_view name) {
    SetObject(result, {ValueKind::Identifier, 0, 0, std::string(name)});
    result.text = name;
}

void PushStreamValue(SemanticValue& result, std::string_view text) {
    PushDefineIdentifier(result, text);
}

// Numbers and names keep their evaluated value, so (3) still folds as 3; only an expression
// carries the brackets into `detail`, where they protect its grouping.
void ParenthesizeDefineOperand(SemanticValue& result, const SemanticValue& inner) {
    result = inner;
    result.text = "(" + inner.text + ")";
    if (static_cast<ValueKind>(inner.kind) == ValueKind::Expression) {
        result.detail = "(" + inner.detail + ")";
    }
}

// Follows names one after another: with A as B and B as 5, A gives 5. `seen` ends the chain when
// names form a circle.
CDefineObject Resolve(const CDefineObject& object, const CDefineMap& defines) {
    CDefineObject operand = object;
    std::set<std::string, std::less<>> seen;
    while (operand.kind == ValueKind::Identifier) {
        const CDefineObject* entry = defines.Find(operand.text);
        if (entry == nullptr || !seen.insert(operand.text).second) {
            // An unknown name, or one that leads back to itself, stays the text that it is.
            return {ValueKind::Identifier, 0, 0, operand.text};
        }
        operand = *entry;
        if (operand.kind == ValueKind::Expression) {
            // With A as x+1, A*2 must give (x+1)*2, so an expression reached through a name is
            // bracketed.
            return {ValueKind::Expression, 0, 0, "(" + operand.text + ")"};
        }
    }
    return operand;
}

std::string_view OperatorText(int32_t op) {
    switch (op) {
    case '+':
        return "+";
    case '-':
        return "-";
    case '*':
        return "*";
    case '/':
        return "/";
    case '^':
        return "^";
    case Token::BAND:
        return " BAND ";
    case Token::BOR:
        return " BOR ";
    case Token::BXOR:
        return " BXOR ";
    case Token::BSL:
        return " << ";
    case Token::BSR:
        return " >> ";
    default:
        return "";
    }
}

// One text operand makes the whole result text. Two integers stay integer, so 7/2 is 3, while one
// real makes 7/2.0 equal 3.5.
std::optional<CDefineObject> FoldDefineBinaryOp(const CDefineObject& left, const CDefineObject& right, int32_t op) {
    if (!left.IsNumber() || !right.IsNumber()) {
        return CDefineObject{ValueKind::Expression, 0, 0,
                             ObjectText(left) + std::string(OperatorText(op)) + ObjectText(right)};
    }
    if (left.kind == ValueKind::Integer && right.kind == ValueKind::Integer) {
        const std::optional<int64_t> folded = FoldIntegers(left.integer, right.integer, op);
        return folded ? std::optional(Integer(*folded)) : std::nullopt;
    }
    if (!IsArithmetic(op)) {
        // Bit operators drop the fractions first: 5.9 BAND 3 becomes 5 BAND 3, which is 1. A
        // result always exists here, because only division gives none and it is arithmetic.
        return Integer(*FoldIntegers(AsInteger(left), AsInteger(right), op));
    }
    const std::optional<double> folded = FoldReals(AsReal(left), AsReal(right), op);
    return folded ? std::optional(Real(*folded)) : std::nullopt;
}

// A number is inverted as an integer, so 5 gives -6 and 5.9 does too.
CDefineObject ApplyBnot(const CDefineObject& operand) {
    if (operand.IsNumber()) {
        return Integer(~AsInteger(operand));
    }
    return {ValueKind::Expression, 0, 0, " BNOT " + operand.text};
}

bool RunsTogether(char before, std::string_view after) {
    return IsWordCharacter(before) && !after.empty() && IsWordCharacter(after.front());
}

bool RunsTogether(std::string_view before, std::string_view after) {
    return !before.empty() && RunsTogether(before.back(), after);
}

// `spacing` carries over from piece to piece. Starting from false, the values 1, x, + and 2 come
// out as "1", " x", "+" and "2", and both numbers are marked bare.
SpacedPiece FormatSpaced(const CDefineObject& object, bool& spacing) {
    const std::string text = ObjectText(object);
    if (object.IsNumber()) {
        SpacedPiece piece{spacing ? " " + text : text, !spacing};
        spacing = true;
        return piece;
    }
    if (!text.empty() && IsLetter(text.front())) {
        SpacedPiece piece{spacing ? " " + text : text};
        spacing = true;
        return piece;
    }
    spacing = false;
    return {text};
}

}  // namespace Vantorel::Kavelcode::Precompiler
