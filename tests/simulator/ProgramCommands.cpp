/*
 * Plays the controller's side of downloading, running, stepping and inspecting programs. A
 * download is a small state machine kept in the program model: the begin command names the task,
 * and each data packet is then read according to what the previous one announced. Writes of
 * variables work the same way, with the command giving the address and the next data packet the
 * value. Data packets are therefore shared between downloads, variable writes and an earlier
 * handler, in that order. Debug actions only prepare a step, which the next run command carries
 * out.
 */
#include "ProgramCommands.h"

#include <cstring>

#include "ControllerModel.h"

namespace Vantorel::Simulator {
namespace {

enum : uint16_t {
    kDataWords = 4,
    kBeginDownload = 5,
    kRun = 6,
    kTaskContext = 7,
    kReadAtAddress = 8,
    kWriteAtAddress = 9,
    kReadInContext = 10,
    kWriteInContext = 11,
    kDebug = 22,
    kLineMarker = 31,
    kStepState = 32,
};

constexpr uint32_t kChkdbg = 0x8D;  // the instruction before each statement, where a line marker is

namespace State {
constexpr uint32_t kReady = 2;
constexpr uint32_t kRunning = 3;
constexpr uint32_t kPaused = 4;
constexpr uint32_t kComplete = 5;
constexpr uint32_t kError = 6;
}  // namespace State

// Null for a task number out of range. The command handlers turn that into an empty or zero
// answer, and the helpers that index the tasks directly rely on this check having been made.
ProgramTask* TaskOf(ControllerModel& model, uint32_t task) {
    return task < model.program.tasks.size() ? &model.program.tasks[task] : nullptr;
}

void SetState(ControllerModel& model, uint32_t task, uint32_t state) {
    model.tasks.states[task] = state;
}

// Space 0 is code, and every other number is data.
std::map<uint32_t, uint32_t>& SpaceOf(ProgramTask& task, uint32_t space) {
    return space == 0 ? task.code : task.data;
}

Result DataAt(ProgramTask& task, uint32_t address, uint32_t count) {
    Result result;
    // An answer holds at most six words, so a larger count is cut. Indexing the map makes an
    // address never written read as 0.
    for (uint32_t i = 0; i < count && i < 6; ++i) {
        result.words.push_back(task.data[address + i]);
    }
    return result;
}

constexpr uint32_t kFromMemory = 1;  // the end code of a download from memory

/// What a program downloaded from memory does when it starts: the controller starts it by itself, and a run starts
/// it again.
void StartFromMemory(ControllerModel& model, uint32_t taskNumber) {
    ProgramTask& task = model.program.tasks[taskNumber];
    // The task error wins over staying in Program Running, and in both cases the result data is
    // not written.
    if (task.failsWithError != 0) {
        model.tasks.errors[taskNumber] = task.failsWithError;
        SetState(model, taskNumber, State::kError);
    } else if (task.keepsRunning) {
        SetState(model, taskNumber, State::kRunning);
    } else {
        for (const auto& [address, word] : task.resultData) {
            task.data[address] = word;
        }
        SetState(model, taskNumber, State::kComplete);
    }
}

/// A six-word packet of the download under way.
void DownloadPacket(ControllerModel& model, const std::array<uint32_t, 6>& words) {
    ProgramModel& program = model.program;
    const auto taskNumber = static_cast<uint32_t>(program.loadingTask);
    ProgramTask& task = program.tasks[taskNumber];
    program.packets.push_back(words);
    switch (program.expect) {
    case ProgramModel::Expect::Header:
        // A fifth word of 1 marks the end of the download instead of a record, and the sixth is
        // then the end code.
        if (words[4] == 1) {
            task.endCode = words[5];
            // After a file's end two name packets still follow, so the task stays the loading one
            // until the second has come.
            if (words[5] == 2) {
                program.expect = ProgramModel::Expect::FirstName;
                return;
            }
            if (words[5] == kFromMemory) {
                StartFromMemory(model, taskNumber);
            }
            // With no loading task, later data packets go to a variable write or to the earlier
            // handler again.
            program.loadingTask = -1;
            return;
        }
        std::copy_n(words.begin(), 4, program.record.begin());
        // A repeat count means that one packet with the fill word follows; otherwise a word count
        // means blocks of words. A record with neither leaves the next packet to be read as a
        // header.
        if (program.record[2] != 0) {
            program.expect = ProgramModel::Expect::Fill;
        } else if (program.record[3] != 0) {
            program.wordsLeft = program.record[3];
            program.expect = ProgramModel::Expect::Words;
        }
        return;
    case ProgramModel::Expect::Fill:
        // The record {1, 0x100, 3, 0} followed by a packet starting with 7 puts 7 at data
        // addresses 0x100 to 0x102.
        for (uint32_t i = 0; i < program.record[2]; ++i) {
            SpaceOf(task, program.record[0])[program.record[1] + i] = words[0];
        }
        program.expect = ProgramModel::Expect::Header;
        return;
    case ProgramModel::Expect::FirstName:
        std::copy_n(words.begin(), 6, program.name.begin());
        program.expect = ProgramModel::Expect::SecondName;
        return;
    case ProgramModel::Expect::SecondName: {
        // The name is 32 bytes in eight words: six came in the first packet and two come here.
        program.name[6] = words[0];
        program.name[7] = words[1];
        // One byte more than the name, so that a name filling all 32 bytes still ends in a zero.
        char text[33] = {};
        std::memcpy(text, program.name.data(), 32);
        task.fileName = text;
        SetState(model, taskNumber, State::kReady);
        program.loadingTask = -1;
        program.expect = ProgramModel::Expect::Header;
        return;
    }
    case ProgramModel::Expect::Words:
        break;
    }
}

/// A block of the words of the record under way.
void DownloadBlock(ControllerModel& model, const std::string& payload) {
    ProgramModel& program = model.program;
    ProgramTask& task = program.tasks[static_cast<uint32_t>(program.loadingTask)];
    const size_t carried = payload.size() / 4;
    program.blockWords.push_back(carried);
    // Where this block starts, worked out before the loop counts wordsLeft down. For 300 words
    // from 0x100 with 200 left, it is 0x100 + 100 = 0x164.
    const uint32_t first = program.record[1] + (program.record[3] - program.wordsLeft);
    // Words beyond the record's count are ignored, so a padded last block cannot write past the
    // record.
    for (uint32_t i = 0; i < carried && program.wordsLeft > 0; ++i, --program.wordsLeft) {
        uint32_t word = 0;
        std::memcpy(&word, payload.data() + 4 * i, 4);
        SpaceOf(task, program.record[0])[first + i] = word;
    }
    if (program.wordsLeft == 0) {
        program.expect = ProgramModel::Expect::Header;
    }
}

Result BeginDownload(ControllerModel& model, const Call& call) {
    ProgramModel& program = model.program;
    ProgramTask* task = TaskOf(model, call.arguments[1]);
    if (task == nullptr) {
        return {};
    }
    // Either the test's flag or the task state makes a program count as running.
    const bool running = task->running || model.tasks.states[call.arguments[1]] == State::kRunning;
    // A refused download leaves the task's code and data as they were and starts no loading; the
    // answer below tells the caller why.
    if (!running && !task->disabled) {
        program.loadingTask = static_cast<int32_t>(call.arguments[1]);
        program.expect = ProgramModel::Expect::Header;
        program.wordsPerBlock = call.arguments[2];
        task->code.clear();
        task->data.clear();
    }
    return Result{{program.codeSpace, program.dataSpace, program.version, running ? 1U : 0U, task->disabled ? 1U : 0U,
                   program.lastAnswerWord}};
}

Result Run(ControllerModel& model, const Call& call) {
    ProgramTask* task = TaskOf(model, call.arguments[1]);
    if (task == nullptr) {
        return {};
    }
    // Without a prepared step this is a plain run. A program from memory starts again by its own
    // rules, and one from a file takes its end state at once.
    if (!task->stepping) {
        if (task->endCode == kFromMemory) {
            StartFromMemory(model, call.arguments[1]);
        } else {
            SetState(model, call.arguments[1], task->runsToEnd ? State::kComplete : State::kRunning);
        }
        return {};
    }
    // A step is good for one run only, whether it fails or halts.
    task->stepping = false;
    if (task->stepFails) {
        SetState(model, call.arguments[1], State::kError);
        return {};
    }
    // Each step uses up one halt. When none are left, the counter stays where it was and the task
    // still pauses.
    if (!task->haltsAt.empty()) {
        task->programCounter = task->haltsAt.front();
        task->haltsAt.pop_front();
    }
    SetState(model, call.arguments[1], State::kPaused);
    return {};
}

Result Debug(ControllerModel& model, const Call& call) {
    ProgramTask* task = TaskOf(model, call.arguments[2]);
    if (task == nullptr) {
        return {};
    }
    const uint32_t action = call.arguments[0];
    task->debugActions.push_back(action);
    if (action == 3) {
        task->breakpoints.insert(call.arguments[1]);
    } else if (action == 4) {
        task->breakpoints.erase(call.arguments[1]);
    } else if (action == 1 && model.tasks.states[call.arguments[2]] == State::kRunning) {
        SetState(model, call.arguments[2], State::kPaused);  // halts before its next line: a pause
    } else if (action == 1 || action == 5 || action == 6) {
        task->stepping = true;
    } else if (action == 7) {
        SetState(model, call.arguments[2], State::kPaused);
    }
    return {};
}

Result StepState(ControllerModel& model, const Call& call) {
    ProgramTask* task = TaskOf(model, call.arguments[0]);
    if (task == nullptr) {
        return {{0}};
    }
    // Each query uses up one busy answer, so a count of 2 gives 1, 1 and then the outcome. A
    // caller must poll until the count is spent to learn it.
    if (task->busyStepQueries > 0) {
        --task->busyStepQueries;
        return {{1}};
    }
    return {{task->stepFails ? 1U : 0U}};
}

/// A write whose value follows in the next packet.
Result ExpectValue(ControllerModel& model, uint32_t task, uint32_t address, uint32_t count) {
    // Nothing is stored yet: the target is remembered, and the next data packet outside a download
    // fills it.
    if (TaskOf(model, task) != nullptr) {
        model.program.writingTask = static_cast<int32_t>(task);
        model.program.writeAddress = address;
        model.program.writeCount = count;
    }
    return {};
}

// Indexes the task unchecked, so callers test the number with TaskOf first.
uint32_t Frame(ControllerModel& model, uint32_t task) {
    return model.program.tasks[task].context[0];
}

}  // namespace

void AddProgramCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands) {
    // Keeps the data handler already registered, so that one has to be added before this function
    // is called. If there was none, the entry is an empty function, which is tested before use.
    const std::function<Result(ControllerModel&, const Call&)> otherData = commands[kDataWords];
    commands[kDataWords] = [otherData](ControllerModel& model, const Call& call) {
        ProgramModel& program = model.program;
        // A download under way takes every data packet, even when a variable write is also
        // waiting.
        if (program.loadingTask >= 0) {
            if (program.expect == ProgramModel::Expect::Words) {
                DownloadBlock(model, call.block);
            } else {
                DownloadPacket(model, call.arguments);
            }
            return Result{};
        }
        if (program.writingTask >= 0) {
            ProgramTask& task = program.tasks[static_cast<uint32_t>(program.writingTask)];
            for (uint32_t i = 0; i < program.writeCount && i < 6; ++i) {
                task.data[program.writeAddress + i] = call.arguments[i];
            }
            // One packet completes the write, so the next one is not taken for a value.
            program.writingTask = -1;
            return Result{};
        }
        return otherData ? otherData(model, call) : Result{};
    };
    commands[kBeginDownload] = BeginDownload;
    commands[kRun] = Run;
    commands[kTaskContext] = [](ControllerModel& model, const Call& call) {
        ProgramTask* task = TaskOf(model, call.arguments[1]);
        if (task == nullptr) {
            return Result{};
        }
        Result result{{task->programCounter}};
        result.words.insert(result.words.end(), task->context.begin(), task->context.end());
        return result;
    };
    commands[kReadAtAddress] = [](ControllerModel& model, const Call& call) {
        ProgramTask* task = TaskOf(model, call.arguments[3]);
        return task != nullptr ? DataAt(*task, call.arguments[1], call.arguments[2]) : Result{};
    };
    commands[kReadInContext] = [](ControllerModel& model, const Call& call) {
        ProgramTask* task = TaskOf(model, call.arguments[3]);
        // The address is relative to the frame: with the default frame 0x400, an offset of 4 reads
        // data address 0x404.
        return task != nullptr ? DataAt(*task, Frame(model, call.arguments[3]) + call.arguments[1], call.arguments[2])
                               : Result{};
    };
    commands[kWriteAtAddress] = [](ControllerModel& model, const Call& call) {
        return ExpectValue(model, call.arguments[3], call.arguments[1], call.arguments[2]);
    };
    commands[kWriteInContext] = [](ControllerModel& model, const Call& call) {
        const uint32_t task = call.arguments[3];
        return TaskOf(model, task) == nullptr
                   ? Result{}
                   : ExpectValue(model, task, Frame(model, task) + call.arguments[1], call.arguments[2]);
    };
    commands[kDebug] = Debug;
    commands[kLineMarker] = [](ControllerModel& model, const Call& call) {
        ProgramTask* task = TaskOf(model, call.arguments[0]);
        // Code never downloaded reads as 0, so an unwritten address answers that there is no
        // marker.
        return Result{{task != nullptr && task->code[call.arguments[1]] == kChkdbg ? 1U : 0U}};
    };
    commands[kStepState] = StepState;
}

}  // namespace Vantorel::Simulator
