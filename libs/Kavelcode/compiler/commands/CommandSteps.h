#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "Kavelcode/assembler/InstructionTable.h"
#include "Kavelcode/compiler/TypeWord.h"
#include "Kavelcode/compiler/commands/ModbusRefusals.h"
#include "Kavelcode/compiler/commands/NameTable.h"
#include "Kavelcode/frontend/SemanticValue.h"

namespace Vantorel::Kavelcode {

class Compilation;

/// The most items that one list of a command takes, and the message for one more, formatted with the number.
struct ListLimit {
    int64_t maximum;
    std::string_view message;
};

inline constexpr ListLimit kIndexAxes{10, "INDEX command limited to %i axes."};
inline constexpr ListLimit kFreerunAxes{10, "FREERUN command limited to %i axes."};
inline constexpr ListLimit kAxisList{10, "Too many axes specified in axis list - only %d axes allowed"};
inline constexpr ListLimit kLinearAxes{10, "LINEAR command limited to %i axes."};
inline constexpr ListLimit kSplineAxes{10, "PVT, PT, and PV commands limited to %i axes."};
inline constexpr ListLimit kRampAxes{10, "RAMP command limited to %i axes."};
inline constexpr ListLimit kAoutChannels{5, "Too many channels specified in \"AOUT\" command"};
inline constexpr ListLimit kDoutBitSpecs{24, "Too many bit specs in \"DOUT\" command"};

/// A literal operand's allowed range, and the message for a number outside it, formatted with both ends.
struct RealRange {
    double low;
    double high;
    std::string_view message;
};

/// The same for an operand that is an integer.
struct IntegerRange {
    int64_t low;
    int64_t high;
    std::string_view message;
};

inline constexpr IntegerRange kAoutChannel{0, 4, "Invalid AOUT channel number, can only have values %d through %d"};
inline constexpr IntegerRange kDoutBit{0, 23, "Invalid bit position, can only have values %d through %d"};
inline constexpr IntegerRange kDinBit{0, 7, "Invalid bit position, can only have values %d through %d"};

inline constexpr RealRange kScurveRange{0.0, 100.0, "Invalid SCurve value,... can only have values %.1f through %.1f"};

/// The steps that every controller command and command function shares. The grammar's actions call only these; each
/// step first asks whether code may be written now, and does nothing at all when it may not.
///
/// A command's keyword row travels up as a value: `kind` holds its instruction, `detail` the start of a statement's
/// listing comment (a tab, the keyword and what separates it from the operands) or a function's keyword, and
/// `integer` the native type of a function or the mode of a statement. A list
/// carries its count in `integer` and its text in `text`.
class CommandSteps {
public:
    explicit CommandSteps(Compilation& compilation) : c_(compilation) {}

    /// The row of a keyword.
    static void Word(SemanticValue& result, Opcode opcode, std::string_view shown, int64_t value = 0);

    /// The type in which the next operand is compiled.
    void Expect(BaseType type);
    /// The start of a statement: the enclosing function's prologue, the line, and the first operand's type.
    void BeginStatement(BaseType first = BaseType::Integer);
    /// The end of a statement: the counts and selectors, the instruction, and the comment, which is the row's text
    /// followed by `operands`.
    void EndStatement(const SemanticValue& word, std::initializer_list<int64_t> pushes, std::string_view operands);
    /// A statement of keywords alone; its comment is the row's text.
    void WholeStatement(const SemanticValue& word, std::initializer_list<int64_t> pushes);
    /// A pause of the program where it stands: a break instruction in place of the line's debug check.
    void ProgramPause();
    /// Pushes a selector or a count where the operand that it belongs to ends.
    void Push(int64_t value);

    /// Opens a command function's level; its arguments are wanted as `first`, or in no type yet. The level is named
    /// after the keyword, or after the family of keywords that share it; the form that names a drive's axis before
    /// its arguments has a level of its own name.
    void BeginFunction(const SemanticValue& word, BaseType first = BaseType::Integer, bool axisForm = false,
                       std::string_view family = {}, std::string_view noun = "command");
    /// Closes the level: the instruction, then the conversion of its native result into what the consumer wants.
    /// The text shows the axis of the axis form after a ".".
    void EndFunction(SemanticValue& result, const SemanticValue& word, std::string_view arguments,
                     const std::string* axis = nullptr);

    /// The start of a move that may carry motion clauses: a TRIGGER or a masked DOUT may stand once again.
    void BeginMotionStatement();
    /// A DOUT clause of a move, of kind 1 or 2, or 5 or 6 when it is masked; a masked one is refused after a
    /// TRIGGER or another masked one.
    void MotionDoutClause(SemanticValue& result, int kind, std::string_view text);
    /// Where a TRIGGER clause's value begins; refused after a masked DOUT or another TRIGGER.
    void MotionTriggerMarker();

    /// A memory read: the selector of the memory (the controller's own where no axis is given) and the
    /// instruction, whose result has the type that the read names in `read.integer`.
    void EndMemoryRead(SemanticValue& result, const SemanticValue& word, const std::string* axis,
                       const SemanticValue& read);
    /// A function whose STRING only a STRING consumer takes.
    void EndStringFunction(SemanticValue& result, const SemanticValue& word, std::string_view arguments);
    /// A parameter read, whose DOUBLE a STRING consumer takes as it is.
    void EndParameterRead(SemanticValue& result, const SemanticValue& word, std::string_view arguments);
    /// Pushes the number of a parameter named in a statement or function; a string parameter's value that
    /// follows is compiled as a string, any other as DOUBLE.
    void ParameterName(const std::string& name);
    /// The end of a Modbus statement; a register space that does not serve ends it with a message.
    void EndModbusStatement(const SemanticValue& word, ModbusUse use, std::string_view space,
                            std::initializer_list<int64_t> pushes, std::string_view operands);
    /// The end of a Modbus function, whose result has the type of `native`; a register space that does not serve,
    /// or a STRING consumer, closes the level with a message and without the instruction.
    void EndModbusFunction(SemanticValue& result, const SemanticValue& word, ModbusUse use, std::string_view space,
                           std::initializer_list<int64_t> pushes, BaseType native, std::string_view arguments);
    /// Pushes the selector of a name; `result.integer` becomes the type that the name gives.
    void Select(SemanticValue& result, const NameTable& table, const std::string& name);

    /// A list of one item.
    void FirstItem(SemanticValue& result, const SemanticValue& item);
    /// One more item; past the limit, the message, and the list keeps its text.
    void Append(SemanticValue& result, const SemanticValue& list, const SemanticValue& item, const ListLimit& limit);
    /// Judges the number that begins an operand's text; an operand that begins with no number passes.
    bool CheckReal(std::string_view text, const RealRange& range);
    bool CheckInteger(std::string_view text, const IntegerRange& range);

private:
    /// The end of every command function: the instruction, and its result converted for the consumer.
    void CloseFunction(Opcode opcode, BaseType native, bool stringAccepted);

    template <class Number, class Range>
    bool CheckRange(std::optional<Number> value, const Range& range);

    Compilation& c_;
    /// A TRIGGER clause or a masked DOUT clause stands in the current move.
    bool triggerOrMasked_ = false;
};

}  // namespace Vantorel::Kavelcode
