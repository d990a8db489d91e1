// The motion commands: INDEX and its spellings, PT, PVT, PV, LINEAR, CW, CCW and CIRCLIN.

#include <fmt/format.h>

#include "Common/Text.h"
#include "Kavelcode/precompiler/PrecompFile.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

std::string_view PointCommandName(int32_t token) {
    switch (token) {
    case Token::PVT:
        return "PVT";
    case Token::PV:
        return "PV";
    default:
        return "PT";
    }
}

bool IsClockwise(int32_t token) {
    return token == Token::CW || token == Token::G2;
}

}  // namespace

// Joins the axes that have a value as "axis:value" or "axis:value:feedrate". With a default
// feedrate of 30, axis 0 at 100 with its own feedrate 50 and axis X at 20 give "0:100:50,X:20:30"
// under `OwnOrDefault`.
std::string PrecompFile::AxisItems(Feedrates feedrates) const {
    const AxisParamArrays& operands = run_.operands;
    std::string items;
    for (const auto& [slot, axis] : operands.Slots()) {
        // A slot may hold a name without a value, as when only a feedrate was given for a named
        // axis; such an axis is not written.
        if (axis.value.empty()) {
            continue;
        }
        if (!items.empty()) {
            items += ',';
        }
        items += AxisParamArrays::ItemName(slot, axis) + ":" + axis.value;
        const std::string* feedrate = feedrates == Feedrates::None ? nullptr : operands.FindFeedrate(slot);
        if (feedrate == nullptr && feedrates == Feedrates::OwnOrDefault && !operands.defaultFeedrate.empty()) {
            feedrate = &operands.defaultFeedrate;
        }
        if (feedrate != nullptr) {
            items += ":" + *feedrate;
        }
    }
    return items;
}

std::string PrecompFile::AxisList() const {
    std::string list;
    for (const auto& [slot, axis] : run_.operands.Slots()) {
        if (!axis.value.empty()) {
            list += (list.empty() ? "" : ",") + AxisParamArrays::ItemName(slot, axis);
        }
    }
    return list;
}

std::optional<int32_t> PrecompFile::NamedSlot(const std::string& name) {
    const std::optional<int32_t> slot = run_.operands.NamedSlot(name);
    if (!slot) {
        ProcessingError(fmt::format("No axis slot is left for axis {}", name));
    }
    return slot;
}

// Files the operand of a numbered axis and returns its slot, or nothing when the axis already has
// a value; the first value then stays. Numbers out of range share one slot, so 2000 and 3000 in
// one command count as the same axis.
std::optional<int32_t> PrecompFile::FileValue(std::string text, int64_t axisNumber, std::string_view duplicate) {
    const int32_t slot = AxisParamArrays::SlotOf(axisNumber);
    if (run_.operands.HasValue(slot)) {
        ProcessingError(fmt::format("{}#{}", duplicate, slot));
        return std::nullopt;
    }
    run_.operands.Slot(slot).value = std::move(text);
    return slot;
}

// Works like `FileValue` for an axis given by name. The slot is claimed after both checks have
// passed, so a refused operand changes nothing.
std::optional<int32_t> PrecompFile::FileNamedValue(std::string text, const std::string& name,
                                                   std::string_view duplicate) {
    const std::optional<int32_t> slot = NamedSlot(name);
    if (!slot) {
        return std::nullopt;
    }
    AxisParamArrays& operands = run_.operands;
    if (operands.HasValue(*slot)) {
        ProcessingError(fmt::format("{}{}", duplicate, name));
        return std::nullopt;
    }
    operands.Slot(*slot) = {std::move(text), name};
    operands.TakeNamedSlot(*slot);
    return slot;
}

// An empty target means that the parameter was not given yet, so the translators must clear it
// after each command. The result tells the caller whether this text was the one kept.
bool PrecompFile::FileOnce(std::string& target, std::string text, std::string_view duplicate) {
    if (!target.empty()) {
        ProcessingError(std::string(duplicate));
        return false;
    }
    target = std::move(text);
    return true;
}

// A feedrate of 100 with an ending feedrate of 50 gives " @100,50". An ending feedrate without a
// feedrate gives no clause.
std::string PrecompFile::FeedrateClause() const {
    const std::string& feedrate = run_.operands.defaultFeedrate;
    if (feedrate.empty()) {
        return {};
    }
    const std::string& ending = run_.motion.endFeedrate;
    return ending.empty() ? " @" + feedrate : fmt::format(" @{},{}", feedrate, ending);
}

std::string PrecompFile::ParallelText() const {
    return run_.motion.parallelText.value_or("");
}

// `F` sets the default feedrate, `AXIS` a distance, and any other kind the feedrate of one axis.
// Feedrates are filed apart from distances, so the two may come in either order.
void PrecompFile::RecordIndexItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind) {
    const std::string text = ObjectText(operand);
    AxisParamArrays& operands = run_.operands;
    if (kind == Token::F) {
        FileOnce(operands.defaultFeedrate, text, "Found duplicate default feedrate parameter");
    } else if (kind == Token::AXIS) {
        FileValue(text, axisNumber, "Found duplicate distance parameter for axis ");
    } else {
        const int32_t slot = AxisParamArrays::SlotOf(axisNumber);
        FileOnce(operands.Feedrate(slot), text, fmt::format("Found duplicate feedrate parameter for axis #{}", slot));
    }
}

void PrecompFile::RecordIndexNamedItem(const SemanticValue& operand, const std::string& name, int32_t kind) {
    const std::string text = ObjectText(operand);
    const std::optional<int32_t> slot = NamedSlot(name);
    if (!slot) {
        return;
    }
    AxisParamArrays& operands = run_.operands;
    std::string& target = kind == Token::AXIS ? operands.Slot(*slot).value : operands.Feedrate(*slot);
    if (!target.empty()) {
        return ProcessingError(fmt::format("Found duplicate parameter for axis {}", name));
    }
    target = text;
    // The name is stored for a feedrate too: if the feedrate of X comes first and takes slot 512,
    // its distance then finds 512 by name and the two are written together.
    operands.Slot(*slot).axisName = name;
    operands.TakeNamedSlot(*slot);
}

void PrecompFile::TranslateIndexCommand(int32_t token) {
    WriteCommand(token == Token::MOVEINC ? "MOVEINC " : token == Token::MOVEABS ? "MOVEABS " : "INDEX ");
    const std::string items = AxisItems(Feedrates::OwnOrDefault);
    Write(items);
    Write(" ");
    if (items.empty()) {
        ProcessingError("\"Index\" command specified with no distance parameters");
    }
    // `ClearAxes` leaves feedrates alone, so they need their own call; otherwise the next INDEX
    // would find them still set.
    run_.operands.ClearAxes();
    run_.operands.ClearFeedrates();
}

// Adds one output to the text that goes with the move. In the first dialect each output type has
// its own set of used axes, so DOUT 1 and AOUT 1 may stand together while a second DOUT 1 is
// refused.
void PrecompFile::RecordParallelIoItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind) {
    const std::string text = ObjectText(operand);
    MotionCommandState& motion = run_.motion;
    // From here on the text exists, even if the item is refused below; the translators test its
    // existence, not its length.
    if (!motion.parallelText) {
        motion.parallelText.emplace();
    }
    if (!FirstDialect()) {
        *motion.parallelText += fmt::format("|{} 0:{}", kind == Token::PARALLEL_DOUT ? "DOUT" : "AOUT", text);
        return;
    }
    const std::string_view word = kind == Token::DOUT ? "DOUT" : kind == Token::TRIGGER ? "TRIGGER" : "AOUT";
    std::set<int64_t>& used = kind == Token::DOUT      ? motion.parallelDoutAxes
                              : kind == Token::TRIGGER ? motion.parallelTriggerAxes
                                                       : motion.parallelAoutAxes;
    if (!used.insert(axisNumber).second) {
        return ProcessingError(fmt::format("Found duplicate parallel {} statement for axis #{}", word, axisNumber));
    }
    *motion.parallelText += fmt::format("|{} {}:{}", word, axisNumber, text);
}

void PrecompFile::RecordPtItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind) {
    MotionCommandState& motion = run_.motion;
    AxisParamArrays& operands = run_.operands;
    if (kind == Token::INIT) {
        if (motion.initGiven) {
            return ProcessingError("Found duplicate INIT parameter");
        }
        motion.initGiven = true;
        return;
    }
    const std::string text = ObjectText(operand);
    const auto once = [&](std::string& target, std::string_view duplicate) { FileOnce(target, text, duplicate); };
    switch (kind) {
    case Token::AXIS:
        // A refused value is not counted as an axis. The count serves the limit check in
        // `TranslatePtCommand`, which is made in the first dialect alone.
        if (const std::optional<int32_t> slot = FileValue(text, axisNumber, "Found duplicate parameter(s) for axis ");
            slot && FirstDialect()) {
            motion.RecordLinearAxis(*slot);
        }
        return;
    case Token::TIME:
        return once(motion.timeText, "Found duplicate TIME parameter");
    case Token::RANGE:
        return once(motion.rangeText, "Found duplicate RANGE parameter(s)");
    case Token::F:
        return once(operands.defaultFeedrate, "Found duplicate feedrate parameter");
    default:
        return once(motion.endFeedrate, "Found duplicate ending feedrate parameter");
    }
}

// Named axes are not recorded as linear axes, so they do not count towards the limit of ten.
void PrecompFile::RecordPtNamedItem(const SemanticValue& operand, const std::string& name) {
    FileNamedValue(ObjectText(operand), name, "Found duplicate parameter(s) for axis ");
}

// Checks the parameters first, then writes name, axes, '@' clause and parallel outputs in that
// order, and clears the operands last, because the steps before read them.
void PrecompFile::TranslatePtCommand(int32_t token) {
    MotionCommandState& motion = run_.motion;
    AxisParamArrays& operands = run_.operands;
    const std::string_view name = PointCommandName(token);
    const bool init = motion.initGiven;
    const bool feedrate = !operands.defaultFeedrate.empty();
    const bool ending = !motion.endFeedrate.empty();
    const bool range = !motion.rangeText.empty();
    const bool time = !motion.timeText.empty();
    // A PV without INIT is the one form that accepts F, EF and RANGE.
    if (init || token != Token::PV) {
        const std::string_view command = init ? "a PT, PVT, or PV INIT command" : "a PT or PVT command";
        if (feedrate) {
            ProcessingError(fmt::format("A \"F\" parameter cannot be specified with {}", command));
        }
        if (ending) {
            ProcessingError(fmt::format("A \"EF\" parameter cannot be specified with {}", command));
        }
        if (range) {
            ProcessingError(fmt::format("A \"RANGE\" parameter cannot be specified with {}", command));
        }
    }
    // Upper case comes first, as the clause below compares with "INC" exactly; a lone "inc"
    // becomes "INC" and is written as " @0".
    if (init && time) {
        motion.timeText = ToUpper(motion.timeText);
        if (motion.timeText != "ABS" && motion.timeText != "INC") {
            ProcessingError(
                "A TIME parameter specified with a PT, PVT, or PV INIT command must contain the argument "
                "ABS or INC");
        }
    }
    if (FirstDialect() && init && motion.parallelText) {
        ProcessingError(
            "Parallel DOUT, AOUT and/or TRIGGER statements cannot be specified with a PT, PVT, or PV "
            "INIT command");
    }
    if (FirstDialect() && motion.linearAxisCount > static_cast<int32_t>(MotionCommandState::kLinearAxisLimit)) {
        ProcessingError(fmt::format("\"{}\" command specified with too many axes", name));
    }

    WriteCommand(fmt::format("{}{}", name, init ? "_INIT " : " "));
    const std::string items = AxisItems();
    Write(items);
    // Set when missing axes have been reported already, so that the next check does not report
    // them again.
    bool parallelWithoutAxes = false;
    if (FirstDialect() && items.empty() && motion.parallelText) {
        ProcessingError(fmt::format("\"{}\" command specified with parallel {} but no motion parameters", name,
                                    token == Token::PV ? "I/0" : "I/O"));
        parallelWithoutAxes = true;
    }
    if (!init && items.empty() && !parallelWithoutAxes && (feedrate || ending || range)) {
        ProcessingError("Parameters F, EF, and/or RANGE cannot be specified unless axis's are specified");
    }

    // Each parameter given has its own bit: time 1, feedrate 2, ending feedrate 4, range 8. The
    // values follow in the same order, so a time of 500 and a range of 10 give 9 and the clause "
    // @9,500,10".
    const int mask = (time ? 1 : 0) + (feedrate ? 2 : 0) + (ending ? 4 : 0) + (range ? 8 : 0);
    if (mask == 0) {
        Write(init && items.empty() ? " @3" : "");
    } else if (mask == 1) {
        // A lone TIME has short forms. INIT writes a digit for INC or ABS; otherwise a time of 500
        // gives " @1,500" for PV and " @500" for PT and PVT.
        if (init) {
            Write(motion.timeText == "INC" ? " @0" : " @1");
        } else {
            Write(token == Token::PV ? " @1," + motion.timeText : " @" + motion.timeText);
        }
    } else {
        std::string clause = fmt::format(" @{}", mask);
        for (const auto& [given, text] : {std::pair{time, &motion.timeText},
                                          {feedrate, &operands.defaultFeedrate},
                                          {ending, &motion.endFeedrate},
                                          {range, &motion.rangeText}}) {
            if (given) {
                clause += "," + *text;
            }
        }
        Write(clause);
    }
    if (FirstDialect()) {
        if (motion.parallelText) {
            Write(" " + *motion.parallelText);
        }
        Write(" ");
    } else {
        Write(" " + ParallelText());
    }

    // INIT and the texts outlive the command in `run_`; left set, they would turn the next PT into
    // an INIT or refuse its parameters as duplicates.
    operands.defaultFeedrate.clear();
    motion.endFeedrate.clear();
    motion.timeText.clear();
    motion.rangeText.clear();
    motion.initGiven = false;
    motion.ClearLinearAxes();
    motion.ClearParallel();
    operands.ClearAxes();
}

void PrecompFile::RecordLinearItem(const SemanticValue& operand, const SemanticValue* endFeedrate, int64_t axisNumber,
                                   int32_t kind) {
    const std::string text = ObjectText(operand);
    AxisParamArrays& operands = run_.operands;
    if (kind == Token::F) {
        // The ending feedrate belongs to the feedrate beside it: when that one is refused as a
        // duplicate, the ending feedrate filed earlier stays too. The pointer is null when none
        // was given.
        if (FileOnce(operands.defaultFeedrate, text, "Found duplicate feedrate parameter") && endFeedrate != nullptr) {
            run_.motion.endFeedrate = ObjectText(*endFeedrate);
        }
        return;
    }
    if (const std::optional<int32_t> slot = FileValue(text, axisNumber, "Found duplicate distance parameter for axis ");
        slot && FirstDialect()) {
        run_.motion.RecordLinearAxis(*slot);
    }
}

void PrecompFile::RecordLinearNamedItem(const SemanticValue& operand, const std::string& name) {
    FileNamedValue(ObjectText(operand), name, "Found duplicate parameter for axis ");
}

// Axis 0 at 10, axis 1 at 20 and a feedrate of 100 give "LINEAR 0:10,1:20 @100 ". The limit covers
// axes given by number, since those are the ones that were recorded.
void PrecompFile::TranslateLinearCommand() {
    MotionCommandState& motion = run_.motion;
    if (FirstDialect() && motion.linearAxisCount > static_cast<int32_t>(MotionCommandState::kLinearAxisLimit)) {
        ProcessingError("\"Linear\" command specified with too many axes");
    }
    WriteCommand("LINEAR ");
    const std::string items = AxisItems();
    Write(items);
    Write(FeedrateClause());
    if (FirstDialect()) {
        if (motion.parallelText) {
            Write(" " + *motion.parallelText);
        }
        Write(" ");
    } else {
        Write(" " + ParallelText());
    }
    if (items.empty()) {
        ProcessingError("\"Linear\" command specified with no distance parameters");
    }
    run_.operands.defaultFeedrate.clear();
    motion.endFeedrate.clear();
    motion.ClearLinearAxes();
    motion.ClearParallel();
    run_.operands.ClearAxes();
}

// Files one operand of a circular move. Radius and center point exclude each other, and whichever
// comes first wins, so at most one of the two modes is stored.
void PrecompFile::RecordCircularItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind) {
    const std::string text = ObjectText(operand);
    MotionCommandState& motion = run_.motion;
    AxisParamArrays& operands = run_.operands;
    const auto store = [&](std::string& target) { target = text; };
    switch (kind) {
    case Token::AXIS:
        if (const std::optional<int32_t> slot =
                FileValue(text, axisNumber, "Found duplicate distance parameter for axis ")) {
            // Circular axes are kept in the order given, since the slot map would sort them.
            motion.RecordCircularAxis(*slot);
        }
        return;
    case Token::R:
        if (!motion.radius.empty()) {
            return ProcessingError("Found duplicate radius parameter");
        }
        if (!motion.centerI.empty()) {
            return ProcessingError("Cannot use \"I\" parameter with radius");
        }
        if (!motion.centerJ.empty()) {
            return ProcessingError("Cannot use \"J\" parameter with radius");
        }
        return store(motion.radius);
    case Token::I:
    case Token::J: {
        const std::string_view letter = kind == Token::I ? "I" : "J";
        std::string& center = kind == Token::I ? motion.centerI : motion.centerJ;
        if (!center.empty()) {
            return ProcessingError(fmt::format("Found duplicate \"{}\" parameter", letter));
        }
        if (!motion.radius.empty()) {
            return ProcessingError(fmt::format("Cannot use radius with \"{}\" parameter", letter));
        }
        return store(center);
    }
    case Token::F:
        FileOnce(operands.defaultFeedrate, text, "Found duplicate feedrate parameter");
        return;
    default:
        FileOnce(motion.endFeedrate, text, "Found duplicate ending feedrate parameter");
        return;
    }
}

// Unlike in a linear move, named axes are recorded as well, because `CircularAxisItem` finds both
// kinds through their slots.
void PrecompFile::RecordCircularNamedItem(const SemanticValue& operand, const std::string& name) {
    const std::optional<int32_t> slot =
        FileNamedValue(ObjectText(operand), name, "Found duplicate parameter for axis ");
    if (slot) {
        run_.motion.RecordCircularAxis(*slot);
    }
}

void PrecompFile::CheckCircularMode() {
    const MotionCommandState& motion = run_.motion;
    if (!motion.centerI.empty() && motion.centerJ.empty()) {
        ProcessingError("\"I\" parameter specified with out an accompanying \"J\" parameter");
    } else if (!motion.centerJ.empty() && motion.centerI.empty()) {
        ProcessingError("\"J\" parameter specified with out an accompanying \"I\" parameter");
    } else if (motion.radius.empty() && motion.centerI.empty() && motion.centerJ.empty()) {
        ProcessingError("\"Circular\" command specified without a mode (radius or center point)");
    }
    if (motion.circularAxisCount < 2) {
        ProcessingError("\"Circular\" command specified with too few axes");
    } else if (motion.circularAxisCount > 2) {
        ProcessingError("\"Circular\" command specified with too many axes");
    }
}

// Looks the slot up without adding it, since the method is const. A position that was not filled
// points at slot 0 and gives "0:" when that slot is not in use.
std::string PrecompFile::CircularAxisItem(int32_t position) const {
    const int32_t slot = run_.motion.circularAxes[position];
    const auto found = run_.operands.Slots().find(slot);
    const AxisSlot axis = found == run_.operands.Slots().end() ? AxisSlot{} : found->second;
    return AxisParamArrays::ItemName(slot, axis) + ":" + axis.value;
}

std::string PrecompFile::CircularClause() const {
    const MotionCommandState& motion = run_.motion;
    return motion.radius.empty() ? fmt::format(", {}, {}", motion.centerI, motion.centerJ) : ", " + motion.radius;
}

// Leaves the recorded circular axes and the parallel outputs, which a CIRCLIN still needs for its
// other part and its ending.
void PrecompFile::ClearCircularOperands() {
    MotionCommandState& motion = run_.motion;
    run_.operands.defaultFeedrate.clear();
    motion.radius.clear();
    motion.centerI.clear();
    motion.centerJ.clear();
    motion.endFeedrate.clear();
    run_.operands.ClearAxes();
}

// For a clockwise arc with radius 5, axis 0 at 10, axis 1 at 20 and feedrate 100 this writes "CW
// 0, 0:10,1:20, 5 @100 "; the first digit is 0 for a radius and 1 for a center point.
void PrecompFile::TranslateCircularCommand(int32_t token) {
    MotionCommandState& motion = run_.motion;
    CheckCircularMode();
    WriteCommand(IsClockwise(token) ? "CW " : "CCW ");
    Write(motion.radius.empty() ? "1, " : "0, ");
    Write(CircularAxisItem(0) + "," + CircularAxisItem(1));
    Write(CircularClause());
    Write(FeedrateClause());
    if (motion.parallelText) {
        Write(" " + *motion.parallelText);
    }
    Write(" ");
    ClearCircularOperands();
    motion.ClearParallel();
    motion.ClearCircularAxes();
}

// Builds the linear half of a CIRCLIN as text instead of writing it, since `FinishCirclinCommand`
// puts the circular half first. The operands are then emptied for the other half, while the
// recorded linear axes stay for its comparison.
void PrecompFile::TranslateCirclinLinearPart() {
    MotionCommandState& motion = run_.motion;
    // The halves may come in either order, and the one that comes second makes the comparison.
    // Without recorded circular axes both positions hold slot 0, which would wrongly match a
    // linear axis 0.
    if (motion.circularAxisCount != 0) {
        for (const int32_t axis : motion.linearAxes) {
            if (axis == motion.circularAxes[0] || axis == motion.circularAxes[1]) {
                ProcessingError("Duplicate axis detected for this combined Linear\\Circular command");
            }
        }
    }
    const std::string items = AxisItems();
    motion.circlinLinearText = "LINEAR " + items + FeedrateClause() + " ";
    if (items.empty()) {
        ProcessingError("\"Linear\" command specified with no distance parameters");
    }
    run_.operands.defaultFeedrate.clear();
    motion.endFeedrate.clear();
    run_.operands.ClearAxes();
}

// Mirror of the linear part: the text is complete before `ClearCircularOperands` empties what it
// was built from, and the circular axes stay recorded.
void PrecompFile::TranslateCirclinCircularPart(int32_t token) {
    MotionCommandState& motion = run_.motion;
    CheckCircularMode();
    std::string text = std::string(IsClockwise(token) ? "CW " : "CCW ") + (motion.radius.empty() ? "1, " : "0, ");
    for (int32_t position = 0; position < 2; ++position) {
        for (const int32_t axis : motion.linearAxes) {
            if (axis == motion.circularAxes[position]) {
                ProcessingError("Duplicate axis detected for this combined Linear\\Circular command");
            }
        }
        text += (position == 0 ? "" : ",") + CircularAxisItem(position);
    }
    motion.circlinCircularText = text + CircularClause() + FeedrateClause() + " ";
    ClearCircularOperands();
}

// Joins the two halves, then clears what both shared. The axis lists must last until here, because
// either half may need those of the other.
void PrecompFile::FinishCirclinCommand() {
    MotionCommandState& motion = run_.motion;
    WriteCommand("CIRCLIN ");
    Write(motion.circlinCircularText);
    Write(motion.circlinLinearText);
    // An '@' marks a feedrate clause, and the combined command takes one, so just one half may
    // bring it.
    if (Contains(motion.circlinCircularText, "@") && Contains(motion.circlinLinearText, "@")) {
        ProcessingError("Duplicate velocity parameters detected for this combined Linear\\Circular command");
    }
    if (motion.parallelText) {
        Write(" " + *motion.parallelText);
    }
    motion.circlinCircularText.clear();
    motion.circlinLinearText.clear();
    motion.ClearParallel();
    motion.ClearCircularAxes();
    motion.ClearLinearAxes();
}

}  // namespace Vantorel::Kavelcode::Precompiler
