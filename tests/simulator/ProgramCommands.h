#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// What a controller keeps of the programs downloaded into its tasks, and how it runs and steps them. Programs do not
// really run: a test says where each step halts, and whether a run goes on to the program's end. A program that came
// from memory, an immediate line, ends at once in Program Complete unless a test says otherwise, so that its caller
// can read its result: its variables hold what the download left in data memory (0 where it left nothing).

namespace Vantorel::Simulator {

struct ControllerModel;
struct Result;
struct Call;

struct ProgramTask {
    std::map<uint32_t, uint32_t> code;  ///< by word address; what was never written reads as 0
    std::map<uint32_t, uint32_t> data;
    std::string fileName;           ///< of the image, from the packets after the end of a file's download
    uint32_t endCode = 0xFFFFFFFF;  ///< of the last download that ended; 0 an abort, 1 from memory, 2 a file
    bool running = false;           ///< answers the start of a download with "a program runs", as in Program Running
    bool disabled = false;

    uint32_t programCounter = 0;
    std::array<uint32_t, 5> context{0x400};  ///< after the counter in the context answer; the first is the frame
    std::set<uint32_t> breakpoints;
    std::vector<uint32_t> debugActions;       ///< in the order they came
    bool stepping = false;                    ///< a step was asked for, and the next run makes it
    std::deque<uint32_t> haltsAt;             ///< where each step halts
    uint32_t busyStepQueries = 0;             ///< of the step under way, before it is done
    bool stepFails = false;                   ///< a step ends in a task error
    bool runsToEnd = false;                   ///< a run of a program from a file ends in Program Complete
    bool keepsRunning = false;                ///< a program from memory stays in Program Running
    std::map<uint32_t, uint32_t> resultData;  ///< what a program from memory leaves in data memory at its end
    uint32_t failsWithError = 0;              ///< a program from memory ends in this task error, when not 0
};

struct ProgramModel {
    std::array<ProgramTask, 6> tasks;
    uint32_t codeSpace = 0x10000;
    uint32_t dataSpace = 0x10000;
    uint32_t version = 200003;
    uint32_t lastAnswerWord = 0xA5A5A5A5;

    std::vector<std::array<uint32_t, 6>> packets;  ///< every six-word packet of a download, in order
    std::vector<size_t> blockWords;                ///< the words of each block of record words

    // The download under way.
    int32_t loadingTask = -1;
    enum class Expect { Header, Words, Fill, FirstName, SecondName } expect = Expect::Header;
    std::array<uint32_t, 4> record{};  ///< space, start, repeat, count
    uint32_t wordsLeft = 0;
    uint32_t wordsPerBlock = 0;
    std::array<uint32_t, 8> name{};

    // A write of a variable, whose value comes in the next packet.
    int32_t writingTask = -1;
    uint32_t writeAddress = 0;
    uint32_t writeCount = 0;
};

void AddProgramCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands);

}  // namespace Vantorel::Simulator
