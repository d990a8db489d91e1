#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a controller keeps of its tasks, of its programs' dialogue with the host, of its inter-drive chain and of a
// sampling of its time.

namespace Vantorel::Simulator {

using Words = std::vector<uint32_t>;

namespace TaskStates {
inline constexpr uint32_t kIdle = 1;
inline constexpr uint32_t kProgramReady = 2;
inline constexpr uint32_t kProgramRunning = 3;
}  // namespace TaskStates

struct TaskModel {
    /// Tasks 0 to 5, then three tasks of the system (Running Ethernet, Ascii Command, Display).
    std::array<uint32_t, 9> states{1, 1, 1, 1, 1, 1, 7, 8, 9};
    std::array<uint32_t, 6> errors{};
    std::array<std::string, 6> programNames;
    Words nameUnderWay;  ///< of a program to run, between its two packets
    uint32_t taskUnderWay = 0;
    uint32_t latestKernelTicks = 0;
    uint32_t worstKernelTicks = 0;
    uint32_t kernelInterrupts = 0;
};

struct DialogueModel {
    std::array<uint32_t, 2> registrations{};  ///< the state last registered for PRINT and for INPUTBOX
    bool refuses = false;                     ///< answers 0 to every registration
    std::string printText;
    std::string prompt;
    std::string defaultText;
    std::vector<std::string> answers;  ///< each answer that arrived whole, up to its NUL
    Words answerWords;                 ///< of the answer under way
    size_t answerPackets = 0;
};

struct ChainModel {
    /// What a reset answers first: outcome, configuration (the master), chain word, reboots, axis mask, mismatch.
    Words reset{1, 0xFFFFFFFF, 0x30800000, 2, 0b1011, 0};
    /// What a status read answers first, and its six counters.
    Words status{0, 0xFFFFFFFF, 0x30800800, 2, 0b1011, 0};
    Words counters{11, 12, 13, 14, 15, 16};
};

struct UsageModel {
    bool refuses = false;
    uint32_t mode = 0;
    uint32_t ticks = 0;  ///< of the sampling triggered last
    uint32_t remaining = 0;
    uint32_t samples = 0;
    uint32_t divisor = 0;
    std::vector<Words> results;  ///< the fetches after the first of a read, once the sampling is over
};

}  // namespace Vantorel::Simulator
