/*
 * Answers a controller's task, dialogue, chain, usage and drive information commands out of its
 * ControllerModel. Each handler takes the words of a Call, reads or changes the model, and returns
 * a Result whose own words answer first and whose `later` holds the fetches that follow. The
 * handlers keep nothing themselves: a transfer of several packets leaves its progress in the
 * model, so its packets must come in order and without a second transfer of the same kind between
 * them. AddTaskCommands enters the handlers under their command codes.
 */
#include "TaskCommands.h"

#include <bit>

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kResetTask = 12;
constexpr uint16_t kStartTask = 13;
constexpr uint16_t kReadTaskStates = 20;
constexpr uint16_t kReadTaskErrors = 21;
constexpr uint16_t kDriveInfo = 54;
constexpr uint16_t kResetKernelTimes = 72;
constexpr uint16_t kPrintText = 74;
constexpr uint16_t kRegisterCallback = 76;
constexpr uint16_t kResetAllTasks = 77;
constexpr uint16_t kInputBoxText = 78;
constexpr uint16_t kInputBoxData = 79;
constexpr uint16_t kKernelTimes = 83;
constexpr uint16_t kInterDrive = 84;
constexpr uint16_t kTaskUsage = 86;
constexpr uint16_t kBlinkAxis = 92;
constexpr uint16_t kRunProgram = 93;
constexpr uint16_t kProgramName = 95;

// The model holds nine task states but only six errors and six program names, so this bound guards
// all three arrays.
constexpr size_t kUserTasks = 6;
// 96 bytes of text, which make four packets of six words.
constexpr size_t kDialogueWords = 24;

/// The bytes of a text and zeros after them, four to a little-endian word.
Words TextWords(const std::string& text, size_t count) {
    Words words(count, 0);
    for (size_t i = 0; i < text.size() && i < 4 * count; ++i) {
        // The cast to unsigned char keeps a byte above 0x7F from spreading its sign over the rest
        // of the word. "ABCDE" gives 0x44434241, then 0x45. A text that fills every word goes out
        // without a NUL.
        words[i / 4] |= uint32_t{static_cast<unsigned char>(text[i])} << (8 * (i % 4));
    }
    return words;
}

/// The text up to its NUL.
std::string WordsText(const Words& words) {
    std::string text;
    for (const uint32_t word : words) {
        for (size_t byte = 0; byte < 4; ++byte) {
            const char c = static_cast<char>(word >> (8 * byte));
            if (c == '\0') {
                return text;
            }
            text += c;
        }
    }
    return text;
}

/// A result of several fetches of six words each.
Result Fetches(const Words& words) {
    Result result;
    std::vector<Result> fetches;
    // 24 words make the first answer and three later ones, 12 words the first and one later.
    // `words` must not be empty, as front() below needs at least one piece.
    for (size_t start = 0; start < words.size(); start += 6) {
        fetches.push_back({Words(words.begin() + static_cast<ptrdiff_t>(start),
                                 words.begin() + static_cast<ptrdiff_t>(std::min(start + 6, words.size())))});
    }
    result = std::move(fetches.front());
    result.later.assign(fetches.begin() + 1, fetches.end());
    return result;
}

/// A task in range, or none.
uint32_t* UserTaskState(ControllerModel& model, uint32_t task) {
    return task < kUserTasks ? &model.tasks.states[task] : nullptr;
}

Result ResetTask(ControllerModel& model, const Call& call) {
    // A task out of range changes nothing, yet gets the same empty result.
    if (uint32_t* state = UserTaskState(model, call.arguments[1])) {
        *state = TaskStates::kIdle;
        model.tasks.errors[call.arguments[1]] = 0;
        model.tasks.programNames[call.arguments[1]].clear();
    }
    return {};
}

Result StartTask(ControllerModel& model, const Call& call) {
    // Only a task whose state is 0 or 1 becomes ready; one that is ready or running stays as it
    // is.
    if (uint32_t* state = UserTaskState(model, call.arguments[1]); state != nullptr && *state <= TaskStates::kIdle) {
        *state = TaskStates::kProgramReady;
    }
    return {};
}

Result ResetAllTasks(ControllerModel& model, const Call&) {
    for (uint32_t task = 0; task < kUserTasks; ++task) {
        // ResetTask looks for the task in the second argument, hence the 0 before it.
        ResetTask(model, {.arguments = {0, task}});
    }
    return {};
}

Result ReadTaskStates(ControllerModel& model, const Call&) {
    const auto& states = model.tasks.states;
    Result result{{states[0], states[1], states[2], states[3], states[4], 0}};
    // State 8 goes out ahead of 6 and 7. With the model's initial states this fetch is 1, 9, 7, 8,
    // 0, 0.
    result.later = {{{states[5], states[8], states[6], states[7], 0, 0}}};
    return result;
}

Result RunProgram(ControllerModel& model, const Call& call) {
    // The first packet names the task and the first 20 bytes, the second the last 8.
    TaskModel& tasks = model.tasks;
    // An empty name means that no transfer is under way. The first packet leaves five words here
    // even if all are zero, so the next one is taken as the second.
    if (tasks.nameUnderWay.empty()) {
        tasks.taskUnderWay = call.arguments[0];
        tasks.nameUnderWay.assign(call.arguments.begin() + 1, call.arguments.end());
        return {};
    }
    tasks.nameUnderWay.insert(tasks.nameUnderWay.end(), call.arguments.begin(), call.arguments.begin() + 2);
    if (uint32_t* state = UserTaskState(model, tasks.taskUnderWay)) {
        *state = TaskStates::kProgramRunning;
        tasks.programNames[tasks.taskUnderWay] = WordsText(tasks.nameUnderWay);
    }
    // Cleared for a task out of range too, or the next program's first packet would be taken for a
    // second.
    tasks.nameUnderWay.clear();
    return {};
}

Result RegisterCallback(ControllerModel& model, const Call& call) {
    const uint32_t kind = call.arguments[0];
    // A refused or unknown kind answers 0 and leaves the registrations as they were.
    if (model.dialogue.refuses || kind >= model.dialogue.registrations.size()) {
        return {{0}};
    }
    model.dialogue.registrations[kind] = call.arguments[1];
    return {{1}};
}

Result InputBoxText(ControllerModel& model, const Call& call) {
    return Fetches(
        TextWords(call.arguments[0] == 1 ? model.dialogue.prompt : model.dialogue.defaultText, kDialogueWords));
}

/// A header packet without words, then four packets of six.
Result InputBoxData(ControllerModel& model, const Call& call) {
    DialogueModel& dialogue = model.dialogue;
    // The count is 0 only for the header, which drops any words left from before.
    if (dialogue.answerPackets++ == 0) {
        dialogue.answerWords.clear();
        return {};
    }
    dialogue.answerWords.insert(dialogue.answerWords.end(), call.arguments.begin(), call.arguments.end());
    // Four packets of six words reach 24 exactly; setting the count back to 0 makes the next
    // packet a header again.
    if (dialogue.answerWords.size() == kDialogueWords) {
        dialogue.answers.push_back(WordsText(dialogue.answerWords));
        dialogue.answerPackets = 0;
    }
    return {};
}

Result InterDrive(ControllerModel& model, const Call& call) {
    // A reset only reports the prepared words and leaves the chain model unchanged.
    if (call.arguments[0] == 1) {
        return {model.chain.reset};
    }
    Result result{model.chain.status};
    result.later = {{model.chain.counters}};
    return result;
}

Result TaskUsage(ControllerModel& model, const Call& call) {
    UsageModel& usage = model.usage;
    if (call.arguments[0] == 1) {
        if (usage.refuses) {
            return {{0}};
        }
        usage.ticks = call.arguments[1];
        usage.mode = call.arguments[2];
        // A new sampling has all its ticks still to go, and this handler never lowers them. The
        // results are held back until `remaining` is 0, which a trigger with 0 ticks meets at
        // once.
        usage.remaining = usage.ticks;
        return {{1}};
    }
    Result result{{usage.remaining, usage.mode, usage.samples, usage.divisor, 0, 0}};
    if (usage.remaining == 0) {
        for (const Words& words : usage.results) {
            result.later.push_back({words});
        }
    }
    return result;
}

Result DriveInfo(ControllerModel& model, const Call&) {
    // The mask clears bit 11 and everything above bit 15 of the identity word. The size travels as
    // the bits of a float: 20 goes out as 0x41A00000.
    return {{0x21, model.firmwareVersion | 0x5A000000, model.fpgaVersion, model.identityWord & 0xF7FF, 0x203,
             std::bit_cast<uint32_t>(static_cast<float>(model.amplifierSize))}};
}

}  // namespace

void AddTaskCommands(std::map<uint16_t, ControllerModel::Handler>& commands) {
    // Assignment replaces a handler already entered under the same code and leaves other codes
    // alone.
    commands[kResetTask] = ResetTask;
    commands[kStartTask] = StartTask;
    commands[kResetAllTasks] = ResetAllTasks;
    commands[kReadTaskStates] = ReadTaskStates;
    commands[kReadTaskErrors] = [](ControllerModel& model, const Call&) {
        const auto& errors = model.tasks.errors;
        return Result{Words(errors.begin(), errors.end())};
    };
    commands[kKernelTimes] = [](ControllerModel& model, const Call&) {
        return Result{{model.tasks.latestKernelTicks, model.tasks.worstKernelTicks, model.tasks.kernelInterrupts}};
    };
    commands[kResetKernelTimes] = [](ControllerModel& model, const Call&) {
        model.tasks.latestKernelTicks = model.tasks.worstKernelTicks = model.tasks.kernelInterrupts = 0;
        return Result{};
    };
    commands[kRunProgram] = RunProgram;
    commands[kProgramName] = [](ControllerModel& model, const Call& call) {
        const uint32_t task = call.arguments[0];
        // Twelve words make two fetches, with room for the 28 bytes that RunProgram can store. A
        // task out of range reads as an empty name, all zeros.
        return Fetches(TextWords(task < kUserTasks ? model.tasks.programNames[task] : "", 12));
    };
    commands[kRegisterCallback] = RegisterCallback;
    commands[kPrintText] = [](ControllerModel& model, const Call&) {
        return Fetches(TextWords(model.dialogue.printText, kDialogueWords));
    };
    commands[kInputBoxText] = InputBoxText;
    commands[kInputBoxData] = InputBoxData;
    commands[kInterDrive] = InterDrive;
    commands[kTaskUsage] = TaskUsage;
    commands[kBlinkAxis] = [](ControllerModel& model, const Call& call) {
        // The axis comes from the call's routing target, not from its arguments, which only say on
        // or off.
        model.blinkingAxes[call.routingTarget] = call.arguments[0] != 0;
        return Result{};
    };
    commands[kDriveInfo] = DriveInfo;
}

}  // namespace Vantorel::Simulator
