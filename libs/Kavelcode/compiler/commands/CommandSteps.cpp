/*
 * Turns the grammar's reductions for commands into instructions, comments and messages, working on
 * the writer, expression context and diagnostics of one shared Compilation. A statement sets its
 * first operand type in BeginStatement, lets the operands compile, then has EndStatement push its
 * selectors and write the instruction. A function nests inside that: BeginFunction saves the
 * consumer's wanted type on a stack of levels, and the matching end step pops it and fits the
 * result to it. Listing text travels separately, in the semantic values, until a statement writes
 * its comment.
 */
#include "Kavelcode/compiler/commands/CommandSteps.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include "Common/NumberText.h"
#include "Common/ParameterTable.h"
#include "Kavelcode/compiler/Compilation.h"
#include "Kavelcode/compiler/NameLookups.h"

namespace Vantorel::Kavelcode {
namespace {

// Undoes the cast in Word, so it holds only for a value whose `kind` was filled there.
Opcode OpcodeOf(const SemanticValue& word) {
    return static_cast<Opcode>(word.kind);
}

/// The conversion of a command function's result into the consumer's type; none where the two share their words.
std::string_view ConversionOf(BaseType native, BaseType target) {
    struct Row {
        BaseType native;
        BaseType target;
        std::string_view mnemonic;
    };
    // A pair without a row yields an empty mnemonic, and the caller then writes nothing. Single
    // wanted as Integer gives cnvt_fi, while Integer wanted as Byte finds no row.
    static constexpr Row kRows[] = {
        {BaseType::Integer, BaseType::Long, "cnvt_il"},   {BaseType::Integer, BaseType::Single, "cnvt_if"},
        {BaseType::Integer, BaseType::Double, "cnvt_id"}, {BaseType::Single, BaseType::Byte, "cnvt_fc"},
        {BaseType::Single, BaseType::Integer, "cnvt_fi"}, {BaseType::Single, BaseType::Long, "cnvt_fl"},
        {BaseType::Single, BaseType::Double, "cnvt_fd"},  {BaseType::Double, BaseType::Byte, "cnvt_dc"},
        {BaseType::Double, BaseType::Integer, "cnvt_di"}, {BaseType::Double, BaseType::Long, "cnvt_dl"},
        {BaseType::Double, BaseType::Single, "cnvt_df"},
    };
    for (const Row& row : kRows) {
        if (row.native == native && row.target == target) {
            return row.mnemonic;
        }
    }
    return {};
}

}  // namespace

void CommandSteps::Word(SemanticValue& result, Opcode opcode, std::string_view shown, int64_t value) {
    result.kind = static_cast<int32_t>(opcode);
    result.detail = shown;
    result.integer = value;
}

void CommandSteps::Expect(BaseType type) {
    if (c_.Gate()) {
        c_.expression_.type = type == BaseType::String ? TypeWord(60) : TypeWord(type);
    }
}

void CommandSteps::BeginStatement(BaseType first) {
    if (!c_.Gate()) {
        return;
    }
    // The function's prologue has to be written before the first code of the statement, or operand
    // code would land ahead of it.
    c_.FlushPendingFunctionStart();
    c_.expression_.inCommand = true;
    Expect(first);
    c_.writer_.LineDirective(c_.diagnostics_.Place().line);
}

// The pushes follow the operands' own code, in list order, directly before the instruction. The
// expression state is ended only after the instruction is written.
void CommandSteps::EndStatement(const SemanticValue& word, std::initializer_list<int64_t> pushes,
                                std::string_view operands) {
    if (!c_.Gate()) {
        return;
    }
    for (const int64_t value : pushes) {
        Push(value);
    }
    c_.writer_.Op(OpcodeOf(word));
    c_.expression_.EndStatement();
    if (c_.settings_.writer.listingComments) {
        c_.writer_.Comment(word.detail + std::string(operands));
    }
}

// With no operands to wait for, start and end happen in one step, and no operand type is set here.
void CommandSteps::WholeStatement(const SemanticValue& word, std::initializer_list<int64_t> pushes) {
    if (!c_.Gate()) {
        return;
    }
    c_.StatementLine();
    for (const int64_t value : pushes) {
        Push(value);
    }
    c_.writer_.Op(OpcodeOf(word));
    c_.expression_.EndStatement();
    if (c_.settings_.writer.listingComments) {
        c_.writer_.Comment(word.detail);
    }
}

void CommandSteps::ProgramPause() {
    if (!c_.Gate()) {
        return;
    }
    c_.FlushPendingFunctionStart();
    // Requested before the line directive, because the break stands in for the check that belongs
    // to that line.
    c_.writer_.RequestBreak();
    c_.writer_.LineDirective(c_.diagnostics_.Place().line);
    if (c_.settings_.writer.listingComments) {
        c_.writer_.Comment("\tPROGRAM PAUSE");
    }
}

void CommandSteps::Push(int64_t value) {
    if (c_.Gate()) {
        // Only the low 32 bits are kept, so -1 is pushed as 0xFFFFFFFF.
        c_.writer_.PushInt(static_cast<uint32_t>(value));
    }
}

// Opens a level that one of the function end steps must later pop. With family "MEM", `axisForm`
// set and the default noun, the level is named "<MEMAXIS command>".
void CommandSteps::BeginFunction(const SemanticValue& word, BaseType first, bool axisForm, std::string_view family,
                                 std::string_view noun) {
    if (!c_.Gate()) {
        return;
    }
    c_.FlushPendingFunctionStart();
    ArgumentLevel level;
    const std::string_view keyword = family.empty() ? std::string_view(word.detail) : family;
    level.name = fmt::format("<{}{} {}>", keyword, axisForm ? "AXIS" : "", noun);
    // Saved before `type` is overwritten below, since closing the level needs the consumer's type
    // to choose a conversion.
    level.savedType = c_.expression_.type;
    c_.expression_.levels.push_back(std::move(level));
    // The new level is already counted, so at most kLevelLimit - 1 levels can be open when
    // arguments compile. Unrecoverable throws, and nothing after it runs.
    if (c_.expression_.levels.size() >= ExpressionContext::kLevelLimit) {
        c_.diagnostics_.Unrecoverable(fmt::sprintf("Exceeded maximum recursion level processing at \"%s\" %s",
                                                   std::string(keyword), std::string(noun)));
    }
    c_.expression_.type = first;
}

// Pops the level, restores the consumer's type and writes the instruction, then settles the result
// in one of three ways: it gives its type to an undecided condition, meets a STRING consumer, or
// is converted. A Single result wanted as Double is followed by cnvt_fd. The callers must have
// checked that a level is open.
void CommandSteps::CloseFunction(Opcode opcode, BaseType native, bool stringAccepted) {
    ExpressionContext& expression = c_.expression_;
    const TypeWord wanted = expression.levels.back().savedType;
    expression.levels.pop_back();
    expression.type = wanted;
    c_.writer_.Op(opcode);
    if (wanted.IsNone() && expression.DecidesCondition()) {
        // The first operand of a condition decides the type in which the condition compares.
        expression.type = native;
        expression.condition = false;
    } else if (wanted.Base() == BaseType::String) {
        // The instruction is already written when this is reported, and no conversion follows for
        // a STRING consumer in either case.
        if (!stringAccepted) {
            c_.Error("Cannot assign intrinsic function to STRING type");
        }
    } else if (const std::string_view conversion = ConversionOf(native, wanted.Base()); !conversion.empty()) {
        c_.writer_.Op(conversion);
    }
}

void CommandSteps::EndFunction(SemanticValue& result, const SemanticValue& word, std::string_view arguments,
                               const std::string* axis) {
    // BeginFunction opens no level while the gate is shut, so an empty stack has to be ruled out
    // before CloseFunction reads its back.
    if (!c_.Gate() || c_.expression_.levels.empty()) {
        return;
    }
    // The row's `integer` was given to Word as the native result type.
    CloseFunction(OpcodeOf(word), static_cast<BaseType>(word.integer), false);
    result.text = axis != nullptr ? fmt::format("\t{}.{}({})", word.detail, *axis, arguments)
                                  : fmt::format("\t{}({})", word.detail, arguments);
}

void CommandSteps::EndMemoryRead(SemanticValue& result, const SemanticValue& word, const std::string* axis,
                                 const SemanticValue& read) {
    if (!c_.Gate() || c_.expression_.levels.empty()) {
        return;
    }
    // The selector is 0 for an axis and 1 for the controller, and must be pushed before
    // CloseFunction writes the instruction.
    Push(axis != nullptr ? 0 : 1);
    // When `read` comes from Select, "FLOAT" has pushed 1 and left Single here, so a Double
    // consumer gets cnvt_fd after the read.
    CloseFunction(OpcodeOf(word), static_cast<BaseType>(read.integer), false);
    result.text = fmt::format("\t{}({}:{})", word.detail, axis != nullptr ? *axis : "CONTROL", read.text);
}

// Does not go through CloseFunction, so it neither decides a condition's type nor converts. A
// consumer that wants no type yet is refused like a numeric one, and `result.text` is then left
// alone.
void CommandSteps::EndStringFunction(SemanticValue& result, const SemanticValue& word, std::string_view arguments) {
    ExpressionContext& expression = c_.expression_;
    if (!c_.Gate() || expression.levels.empty()) {
        return;
    }
    const TypeWord wanted = expression.levels.back().savedType;
    expression.levels.pop_back();
    expression.type = wanted;
    c_.writer_.Op(OpcodeOf(word));
    if (wanted.Base() != BaseType::String) {
        c_.Error("SGLOBAL Function can only assign to string types.");
        return;
    }
    result.text = fmt::format("\t{}({})", word.detail, arguments);
}

void CommandSteps::EndParameterRead(SemanticValue& result, const SemanticValue& word, std::string_view arguments) {
    if (!c_.Gate() || c_.expression_.levels.empty()) {
        return;
    }
    CloseFunction(OpcodeOf(word), static_cast<BaseType>(word.integer), true);
    result.text = fmt::format("\t{}({})", word.detail, arguments);
}

void CommandSteps::ParameterName(const std::string& name) {
    if (!c_.Gate()) {
        return;
    }
    // Set before the lookup, so that after an unknown name the value that follows still has a type
    // to compile in.
    Expect(BaseType::Double);
    const int32_t number = LookupParameterName(name);
    if (number < 0) {
        c_.Error("Unknown Parameter Name: %s", name);
        return;
    }
    Push(number);
    const ParameterDefinition* parameter = GetParameterDefinition(static_cast<uint32_t>(number));
    // Only the low four bits of the type code are compared. A number without a definition keeps
    // DOUBLE.
    if (parameter != nullptr && (parameter->ParameterTypeCode() & 15) == static_cast<uint32_t>(ParameterType::String)) {
        Expect(BaseType::String);
    }
}

void CommandSteps::EndModbusStatement(const SemanticValue& word, ModbusUse use, std::string_view space,
                                      std::initializer_list<int64_t> pushes, std::string_view operands) {
    if (!c_.Gate()) {
        return;
    }
    // Asked before anything is pushed, so a refused statement gets neither its selectors nor its
    // instruction.
    if (const std::optional<std::string> refusal = ModbusRefusal(use, space)) {
        c_.Error(*refusal);
        // A refused statement ends like any other, so that what follows is not compiled as its operand.
        c_.expression_.EndStatement();
        return;
    }
    EndStatement(word, pushes, operands);
}

// Settles each refusal before the first push, unlike CloseFunction, which reports a STRING
// consumer after writing the instruction. The level is popped on both paths, so the enclosing
// expression continues with its own type.
void CommandSteps::EndModbusFunction(SemanticValue& result, const SemanticValue& word, ModbusUse use,
                                     std::string_view space, std::initializer_list<int64_t> pushes, BaseType native,
                                     std::string_view arguments) {
    ExpressionContext& expression = c_.expression_;
    if (!c_.Gate() || expression.levels.empty()) {
        return;
    }
    std::optional<std::string> refusal = ModbusRefusal(use, space);
    if (!refusal && expression.levels.back().savedType.Base() == BaseType::String) {
        refusal = "Cannot assign intrinsic function to STRING type";
    }
    if (refusal) {
        c_.Error(*refusal);
        // Read before the pop, which destroys the level that holds it.
        expression.type = expression.levels.back().savedType;
        expression.levels.pop_back();
        return;
    }
    for (const int64_t value : pushes) {
        Push(value);
    }
    CloseFunction(OpcodeOf(word), native, false);
    result.text = fmt::format("\t{}({})", word.detail, arguments);
}

// An unknown name pushes nothing and leaves `result` as it was. A row that names no type stores
// BaseType::None.
void CommandSteps::Select(SemanticValue& result, const NameTable& table, const std::string& name) {
    if (!c_.Gate()) {
        return;
    }
    const NameRow* row = table.Find(name);
    if (row == nullptr) {
        c_.Error(table.unknown, name);
        return;
    }
    Push(row->value);
    result.integer = static_cast<int64_t>(row->type);
}

void CommandSteps::BeginMotionStatement() {
    if (c_.Gate()) {
        // The flag belongs to one move; without this reset, a masked DOUT in an earlier move would
        // refuse a TRIGGER in this one.
        triggerOrMasked_ = false;
        BeginStatement();
    }
}

void CommandSteps::MotionDoutClause(SemanticValue& result, int kind, std::string_view text) {
    if (!c_.Gate()) {
        return;
    }
    // Kinds below 5 skip the flag, so a kind 1 clause may share a move with a TRIGGER, while kind
    // 5 followed by a TRIGGER is refused. A refused clause pushes no kind.
    if (kind >= 5) {
        if (triggerOrMasked_) {
            c_.Error("A \"masked\" DOUT command cannot appear on the same line as TRIGGER command");
            return;
        }
        triggerOrMasked_ = true;
    }
    Push(kind);
    result.text = text;
}

void CommandSteps::MotionTriggerMarker() {
    if (!c_.Gate()) {
        return;
    }
    if (triggerOrMasked_) {
        c_.Error("A TRIGGER command cannot appear on the same line as \"masked\" DOUT command ");
        return;
    }
    triggerOrMasked_ = true;
    Expect(BaseType::Integer);
}

// Starts the count that Append raises and tests, so each list has to begin here.
void CommandSteps::FirstItem(SemanticValue& result, const SemanticValue& item) {
    if (c_.Gate()) {
        result.integer = 1;
        result.text = item.text;
    }
}

void CommandSteps::Append(SemanticValue& result, const SemanticValue& list, const SemanticValue& item,
                          const ListLimit& limit) {
    if (!c_.Gate()) {
        return;
    }
    // Tests the count that the list would reach: with a maximum of 10, a list of 9 grows to 10,
    // and a list of 10 is refused.
    if (list.integer + 1 > limit.maximum) {
        c_.Error(limit.message, limit.maximum);
        return;
    }
    result.integer = list.integer + 1;
    result.text = list.text + "," + item.text;
}

// Both ends are allowed: for kDoutBit, 23 passes and 24 is reported. Text that gave no number
// passes too, since a value known only at run time cannot be judged here.
template <class Number, class Range>
bool CommandSteps::CheckRange(std::optional<Number> value, const Range& range) {
    if (value && (*value < range.low || *value > range.high)) {
        c_.Error(range.message, range.low, range.high);
        return false;
    }
    return true;
}

bool CommandSteps::CheckReal(std::string_view text, const RealRange& range) {
    return CheckRange(LeadingReal(text), range);
}

bool CommandSteps::CheckInteger(std::string_view text, const IntegerRange& range) {
    return CheckRange(LeadingInteger(text), range);
}

}  // namespace Vantorel::Kavelcode
