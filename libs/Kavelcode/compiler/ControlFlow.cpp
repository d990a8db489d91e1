// IF, REPEAT, FOR and WHILE.

#include <fmt/format.h>
#include <fmt/printf.h>

#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr size_t kNestingLimit = 256;

}  // namespace

// IF.

void Compilation::GenIfStmtStart() {
    if (!Gate()) {
        return;
    }
    StatementLine();
    ifStack_.push_back({.endLabel = labels_.NewLabel()});
    expression_.BeginCondition();
    if (ifStack_.size() >= kNestingLimit) {
        diagnostics_.Unrecoverable("Exceeded maximum recursion level processing an \"IF\" statement");
    }
}

void Compilation::GenIfCondition(SemanticValue& result, const std::string& condition, bool elseIf) {
    if (!Gate()) {
        return;
    }
    // The branch tests an INTEGER.
    switch (expression_.type.Base()) {
    case BaseType::Long:
        writer_.Op(Opcode::cnvt_li);
        break;
    case BaseType::Double:
        writer_.Op(Opcode::cnvt_di);
        break;
    case BaseType::Single:
        writer_.Op(Opcode::cnvt_fi);
        break;
    case BaseType::String:
        Error("Conversion from STRING %s to INTEGER not allowed at the present time", condition);
        break;
    default:
        break;
    }
    expression_.EndStatement();
    expression_.condition = false;
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("\t{} {} THEN ", elseIf ? "ELSEIF" : "IF", condition));
    }
    result.text = condition;
}

void Compilation::GenIfThen() {
    if (!Gate() || ifStack_.empty()) {
        return;
    }
    IfEntry& entry = ifStack_.back();
    entry.falseLabels.push_back(labels_.NewLabel());
    writer_.BranchIfFalse(entry.falseLabels.back());
}

void Compilation::GenElseIfStart() {
    if (!Gate() || ifStack_.empty()) {
        return;
    }
    IfEntry& entry = ifStack_.back();
    expression_.BeginCondition();
    writer_.Branch(entry.endLabel);
    WriteFalseLabel(entry);
    writer_.LineDirective(diagnostics_.Place().line);
    if (entry.falseLabels.size() >= kNestingLimit) {
        diagnostics_.Unrecoverable("Exceeded maximum chaining of \"ELSE\" / \"ELSE IF\" in current \"IF\" statement");
    }
}

void Compilation::WriteFalseLabel(const IfEntry& entry) {
    // Only an IF whose THEN a syntax error cut off has none, and its code is never written.
    if (!entry.falseLabels.empty()) {
        writer_.CodeLabel(entry.falseLabels.back());
    }
}

void Compilation::GenIfElse() {
    if (!Gate() || ifStack_.empty()) {
        return;
    }
    IfEntry& entry = ifStack_.back();
    entry.elseSeen = true;
    writer_.Branch(entry.endLabel);
    WriteFalseLabel(entry);
}

void Compilation::GenIfStmtEnd(const std::string& condition) {
    if (!Gate() || ifStack_.empty()) {
        return;
    }
    const IfEntry entry = std::move(ifStack_.back());
    ifStack_.pop_back();
    // Without ELSEIF and ELSE nothing branches to the end; after ELSE its false label is written already.
    if (!entry.elseSeen) {
        WriteFalseLabel(entry);
    }
    if (entry.falseLabels.size() != 1 || entry.elseSeen) {
        writer_.CodeLabel(entry.endLabel);
    }
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("\tEND IF ** {} **", condition));
    }
}

// REPEAT.

void Compilation::GenRepeatStmtStart() {
    if (!Gate()) {
        return;
    }
    StatementLine();
    RepeatEntry entry{.exitLabel = 0, .topLabel = labels_.NewLabel()};
    entry.exitLabel = labels_.NewLabel();
    expression_.type = BaseType::Integer;
    const std::string scope = InFunction() ? function_.name : "";
    entry.counter = fmt::format("RepeatCounter{}IN{}", repeatSerial_, scope);
    DefineLoopValue(entry.counter, BaseType::Integer);
    writer_.OpCompiler(Opcode::pusha, entry.counter);
    writer_.PushInt(1);
    writer_.Op(Opcode::store_i);
    entry.limit = fmt::format("RepeatLimit{}IN{}", repeatSerial_, scope);
    DefineLoopValue(entry.limit, BaseType::Integer);
    writer_.OpCompiler(Opcode::pusha, entry.limit);
    expression_.inCommand = true;
    repeatStack_.push_back(std::move(entry));
}

void Compilation::GenRepeatCount(const std::string& count) {
    if (!Gate() || repeatStack_.empty()) {
        return;
    }
    const RepeatEntry& entry = repeatStack_.back();
    if (expression_.type.Base() == BaseType::String) {
        Error("STRING type cannot be used in REPEAT statement");
        return;
    }
    writer_.Op(Opcode::store_i);
    writer_.CodeLabel(entry.topLabel);
    writer_.OpCompiler(Opcode::pushv_i, entry.counter);
    writer_.OpCompiler(Opcode::pushv_i, entry.limit);
    writer_.Op(Opcode::tle_i);
    expression_.EndStatement();
    writer_.BranchIfFalse(entry.exitLabel);
    ++repeatSerial_;
    if (repeatStack_.size() >= kNestingLimit) {
        diagnostics_.Unrecoverable("Exceeded maximum recursion level processing a \"REPEAT\" statement");
    }
    if (settings_.writer.listingComments) {
        writer_.Comment("\tREPEAT " + count);
    }
}

void Compilation::GenRepeatStmtEnd() {
    if (!Gate() || repeatStack_.empty()) {
        return;
    }
    const RepeatEntry entry = std::move(repeatStack_.back());
    repeatStack_.pop_back();
    writer_.OpCompiler(Opcode::pusha, entry.counter);
    writer_.OpCompiler(Opcode::pushv_i, entry.counter);
    writer_.PushInt(1);
    writer_.Op(Opcode::add_i);
    writer_.Op(Opcode::store_i);
    writer_.Branch(entry.topLabel);
    writer_.CodeLabel(entry.exitLabel);
    if (settings_.writer.listingComments) {
        writer_.Comment("\tEND REPEAT");
    }
}

// FOR.

void Compilation::GenForStmtStart() {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    ForEntry entry;
    entry.testLabel = labels_.NewLabel();
    entry.exitLabel = labels_.NewLabel();
    entry.bodyLabel = labels_.NewLabel();
    forStack_.push_back(std::move(entry));
}

void Compilation::GenForStartValue(SemanticValue& result, const std::string& target, const std::string& start) {
    if (!Gate() || forStack_.empty()) {
        return;
    }
    ForEntry& entry = forStack_.back();
    const TypeWord type = expression_.type;
    const bool element = expression_.target == ExpressionContext::Target::Element;
    const bool member = expression_.target == ExpressionContext::Target::Member;
    if (type.Base() == BaseType::String) {
        Error("STRING type cannot be used in FOR statement");
    } else if (type.IsDerived() || !IsArithmetic(type.Base()) || element || (member && !expression_.targetUsable)) {
        // The loop reads its index back by name: only a variable held directly can be one.
        Error(
            "FOR statement index variable requires an intrinsic local or global data type (not BYREF or ARRAY "
            "element)");
    } else {
        entry.index = TextBefore(target, '(');
        entry.indexType = type;
        entry.valid = true;
        const FunctionScope* scope = CurrentScope();
        const bool local = scope != nullptr && scope->Find(entry.index, {StorageClass::Local, StorageClass::Parameter,
                                                                         StorageClass::FrameLocal}) != nullptr;
        if (local) {
            writer_.Typed("lstore_", type.Base());
        } else if (symbols_.IsDefined(entry.index)) {
            writer_.Typed("store_", type.Base());
        }
        MarkAssigned(entry.index);
    }
    result.text = fmt::format("{} + {}", target, start);
}

void Compilation::GenForLimitStart() {
    if (!Gate() || forStack_.empty()) {
        return;
    }
    ForEntry& entry = forStack_.back();
    entry.limit = InFunction() ? fmt::format("ForNextLimit{}IN{}", forSerial_, function_.name)
                               : fmt::format("ForNextLimit{}", forSerial_);
    DefineLoopValue(entry.limit, expression_.type);
    writer_.OpCompiler(Opcode::pusha, entry.limit);
}

void Compilation::GenForLimitValue(SemanticValue& result, const std::string& limit) {
    if (!Gate() || forStack_.empty()) {
        return;
    }
    ForEntry& entry = forStack_.back();
    if (expression_.type.Base() == BaseType::String) {
        Error("STRING type cannot be used in FOR statement");
        return;
    }
    if (IsArithmetic(expression_.type.Base())) {
        writer_.Typed("store_", expression_.type.Base());
    }
    entry.step = InFunction() ? fmt::format("ForNextStep{}IN{}", forSerial_, function_.name)
                              : fmt::format("ForNextStep{}", forSerial_);
    DefineLoopValue(entry.step, expression_.type);
    writer_.OpCompiler(Opcode::pusha, entry.step);
    result.text = limit;
}

void Compilation::GenForTest(const std::string& assignment, const std::string& limit, const std::string* step) {
    if (!Gate() || forStack_.empty()) {
        return;
    }
    const ForEntry& entry = forStack_.back();
    const BaseType type = expression_.type.Base();
    if (step == nullptr) {
        PushConstantIn(type, 1);
    }
    const bool typed = IsArithmetic(type);
    if (typed) {
        writer_.Typed("store_", type);
    }
    writer_.Branch(entry.bodyLabel);
    writer_.CodeLabel(entry.testLabel);
    if (entry.valid) {
        const FunctionScope* scope = CurrentScope();
        const SymbolItem* local =
            scope != nullptr
                ? scope->Find(entry.index, {StorageClass::Parameter, StorageClass::Local, StorageClass::FrameLocal})
                : nullptr;
        const BaseType index = entry.indexType.Base();
        if (local != nullptr) {
            PushLocalAddress(local->value);
            writer_.Typed("lload_", index);
        } else if (symbols_.IsDefined(entry.index)) {
            writer_.OpUser(TypedMnemonic("pushv_", index), entry.index);
        }
        writer_.OpCompiler(TypedMnemonic("pushv_", index), entry.limit);
        writer_.OpCompiler(TypedMnemonic("pushv_", index), entry.step);
        writer_.Typed("tfor_", index);
    }
    expression_.EndStatement();
    writer_.BranchIfFalse(entry.exitLabel);
    writer_.CodeLabel(entry.bodyLabel);
    ++forSerial_;
    if (forStack_.size() >= kNestingLimit) {
        diagnostics_.Unrecoverable("Exceeded maximum recursion level processing a \"FOR\" statement");
    }
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("\tFOR {} TO {} STEP {}", assignment, limit, step != nullptr ? *step : ""));
    }
}

void Compilation::GenForStmtEnd(const std::string& next) {
    if (!Gate() || forStack_.empty()) {
        return;
    }
    const ForEntry entry = std::move(forStack_.back());
    forStack_.pop_back();
    if (entry.valid) {
        const BaseType index = entry.indexType.Base();
        const FunctionScope* scope = CurrentScope();
        const SymbolItem* local =
            scope != nullptr
                ? scope->Find(entry.index, {StorageClass::Parameter, StorageClass::Local, StorageClass::FrameLocal})
                : nullptr;
        if (local != nullptr) {
            PushLocalAddress(local->value);
            PushLocalAddress(local->value);
            writer_.Typed("lload_", index);
        } else {
            writer_.OpUser(Opcode::pusha, entry.index);
            writer_.OpUser(TypedMnemonic("pushv_", index), entry.index);
        }
        writer_.OpCompiler(TypedMnemonic("pushv_", index), entry.step);
        writer_.Typed("add_", index);
        writer_.Typed(local != nullptr ? "lstore_" : "store_", index);
    }
    writer_.Branch(entry.testLabel);
    writer_.CodeLabel(entry.exitLabel);
    if (settings_.writer.listingComments) {
        writer_.Comment("\t" + next);
    }
}

void Compilation::GenExitFor() {
    if (!Gate()) {
        return;
    }
    if (forStack_.empty()) {
        Error("EXIT FOR statement located outside of a for loop");
        return;
    }
    writer_.Branch(forStack_.back().exitLabel);
    if (settings_.writer.listingComments) {
        writer_.Comment("\tEXIT FOR");
    }
}

// WHILE.

void Compilation::GenWhileStmtStart() {
    if (!Gate()) {
        return;
    }
    StatementLine();
    expression_.BeginCondition();
    WhileEntry entry{.exitLabel = 0, .topLabel = labels_.NewLabel()};
    entry.exitLabel = labels_.NewLabel();
    writer_.CodeLabel(entry.topLabel);
    whileStack_.push_back(entry);
    if (whileStack_.size() >= kNestingLimit) {
        diagnostics_.Unrecoverable("Exceeded maximum recursion level processing a \"WHILE\" statement");
    }
}

void Compilation::GenWhileCondition(SemanticValue& result, const std::string& condition) {
    if (!Gate() || whileStack_.empty()) {
        return;
    }
    SemanticValue ignored;
    const bool listing = settings_.writer.listingComments;
    settings_.writer.listingComments = false;
    GenIfCondition(ignored, condition, false);
    settings_.writer.listingComments = listing;
    writer_.BranchIfFalse(whileStack_.back().exitLabel);
    result.text = listing ? "\tWHILE " + condition : "";
    if (listing) {
        writer_.Comment(result.text);
    }
}

void Compilation::GenWhileStmtEnd(const std::string& condition) {
    if (!Gate() || whileStack_.empty()) {
        return;
    }
    const WhileEntry entry = whileStack_.back();
    whileStack_.pop_back();
    writer_.Branch(entry.topLabel);
    writer_.CodeLabel(entry.exitLabel);
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("\tWEND ** {} **", condition));
    }
}

}  // namespace Vantorel::Kavelcode
