#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Kavelcode/compiler/TypeWord.h"

namespace Vantorel::Kavelcode {

/// One open argument or index list.
struct ArgumentLevel {
    enum class Kind : uint32_t { Call = 32, Index = 48 };
    /// What the item being compiled has been so far, for the test of by-reference arguments.
    enum class Shape { Empty, Reference, Value };

    std::string name;  ///< the array or function; command functions' levels begin with "<"
    Kind kind = Kind::Call;
    uint32_t argumentIndex = 0;  ///< the item being compiled, from 1
    uint32_t itemCount = 0;
    bool isLocal = false;
    TypeWord savedType;            ///< the expected type when the list opened, given back when it closes
    bool startsStatement = false;  ///< the index list began an assignment, and made its indexes values
    Shape shape = Shape::Empty;
    int32_t errorsBefore = 0;  ///< the error count when the item began; an item that failed is not refused again
    size_t itemStart = 0;      ///< where the item's code begins in the assembly text
    bool valid = false;        ///< the name is an array or a function

    bool IsProgramCall() const { return kind == Kind::Call && (name.empty() || name.front() != '<'); }
};

/// How the operand being compiled is wanted: the expected type, whether it is a value (the statement's operands) or
/// a target, whether it stands in a condition, and the open lists around it. Each list level keeps what it changes
/// and gives it back when it closes.
struct ExpressionContext {
    static constexpr size_t kLevelLimit = 256;

    TypeWord type;               ///< the type in which the operand is wanted; none yet when 0
    bool inCommand = false;      ///< values are being compiled, not a target
    bool condition = false;      ///< the first operand at the condition's own level decides its type
    size_t conditionDepth = 0;   ///< the depth of lists at which the condition stands
    bool callStatement = false;  ///< the reference is the target of CALL
    std::vector<ArgumentLevel> levels;

    struct Chain {
        bool open = false;
        uint32_t offset = 0;  ///< words, or bytes for a member passed by address
        bool baseIsLocal = false;
        bool indirect = false;     ///< the structure is reached through an address in the frame
        bool fromElement = false;  ///< the structure is an element of an array
        std::string structure;
    } chain;

    /// What the last assignment target was, for the tests of a FOR index.
    enum class Target { Plain, Element, Member } target = Target::Plain;
    bool targetUsable = true;  ///< a member target at offset 0 of a structure held directly

    ArgumentLevel* Innermost() { return levels.empty() ? nullptr : &levels.back(); }
    const ArgumentLevel* Innermost() const { return levels.empty() ? nullptr : &levels.back(); }

    /// An operand at this depth of lists decides the type of the condition it stands in.
    bool DecidesCondition(size_t depth) const { return condition && depth == conditionDepth; }
    bool DecidesCondition() const { return DecidesCondition(levels.size()); }

    void BeginCondition() {
        inCommand = true;
        condition = true;
        conditionDepth = levels.size();
    }
    void EndStatement() {
        inCommand = false;
        type = TypeWord();
    }
    /// The innermost list's item has met an operand of this shape at its own level.
    void NoteOperand(ArgumentLevel::Shape shape, size_t depth) {
        if (!levels.empty() && depth == levels.size()) {
            ArgumentLevel& level = levels.back();
            level.shape = level.shape == ArgumentLevel::Shape::Empty ? shape : ArgumentLevel::Shape::Value;
        }
    }
};

}  // namespace Vantorel::Kavelcode
