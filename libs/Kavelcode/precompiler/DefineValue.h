#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/TextMap.h"
#include "Kavelcode/frontend/SemanticValue.h"

// The values of the source dialects. Every value that the grammars parse (a DEFINE value, an operand of a command,
// a piece of plain program text) is evaluated as it is reduced: numbers fold into numbers, and anything else becomes
// text. A value symbol carries two things: its `text`, the source of the value written again in a normal form, and
// the evaluated value in `kind`, `integer`, `real` and `detail`.

namespace Vantorel::Kavelcode::Precompiler {

enum class ValueKind : int32_t {
    None = 0,
    Integer = 1,
    Real = 2,
    Identifier = 3,  ///< a name, or a piece of plain text
    Expression = 4,
};

/// An evaluated value; `text` holds the name or expression of the two text kinds.
struct CDefineObject {
    ValueKind kind = ValueKind::None;
    int64_t integer = 0;
    double real = 0;
    std::string text;

    bool IsNumber() const { return kind == ValueKind::Integer || kind == ValueKind::Real; }
};

CDefineObject ObjectOf(const SemanticValue& value);
void SetObject(SemanticValue& value, CDefineObject object);

/// The DEFINE names of a run, compared exactly, with their values. Looking a name up never adds it.
class CDefineMap {
public:
    const CDefineObject* Find(std::string_view name) const;
    /// False when the name is defined already.
    bool Add(std::string_view name, CDefineObject value);

private:
    TextMap<CDefineObject> values_;
};

/// The most characters that one DEFINE name may stand for, the names in its value included. A value that names
/// the one before twice doubles at each line, so that a few lines could otherwise ask for more than memory holds.
inline constexpr size_t kDefineTextLimit = 65536;
std::string DefineTooLongMessage(std::string_view name);

std::string FormatInteger(int64_t value);
/// The exact decimal digits of the value, up to 20 of them. A whole value of 2^63 or more gets an exponent, so that
/// it is never read back as an integer that does not fit.
std::string FormatReal(double value);
/// How an operand is written into a command: its number or its text.
std::string ObjectText(const CDefineObject& object);
inline std::string ObjectText(const SemanticValue& value) {
    return ObjectText(ObjectOf(value));
}
/// The text that replaces a DEFINE name in the source. A real is written as the shortest text that reads back as
/// the same value, and always as a real.
std::string ExpansionText(const CDefineObject& object);

/// Converts as a controller's program expects: the fraction dropped; NaN and values out of range give the most
/// negative integer.
int64_t RealToInteger(double value);

// The leaves of a value. Each fills the symbol's value and its text.
void PushDefineInteger(SemanticValue& result, int64_t value, int32_t radixToken);
void PushDefineNegativeInteger(SemanticValue& result, int64_t value, int32_t radixToken);
void PushDefineDouble(SemanticValue& result, double value);
void PushDefineNegativeDouble(SemanticValue& result, double value);
void PushDefineIdentifier(SemanticValue& result, std::string_view name);
void PushStreamValue(SemanticValue& result, std::string_view text);
void ParenthesizeDefineOperand(SemanticValue& result, const SemanticValue& inner);

/// An operand as an operator sees it, with names replaced by their DEFINE values: a number, or a text.
CDefineObject Resolve(const CDefineObject& object, const CDefineMap& defines);

/// The result of `left op right` on resolved operands; nothing when it divides by zero.
std::optional<CDefineObject> FoldDefineBinaryOp(const CDefineObject& left, const CDefineObject& right, int32_t op);
std::string_view OperatorText(int32_t op);
CDefineObject ApplyBnot(const CDefineObject& operand);

/// Whether a letter, digit or '_' written directly after `before` would run into it.
bool RunsTogether(std::string_view before, std::string_view after);
bool RunsTogether(char before, std::string_view after);

/// How a piece is written when values are joined: numbers and words take a blank in front when the piece before asks
/// for one, and then ask for one themselves; other text asks for none.
struct SpacedPiece {
    std::string text;
    bool bareNumber = false;  ///< a number that got no blank
};
SpacedPiece FormatSpaced(const CDefineObject& object, bool& spacing);

}  // namespace Vantorel::Kavelcode::Precompiler
