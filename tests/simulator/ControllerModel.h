#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DriveData.h"
#include "FileSystem.h"
#include "Firmware.h"
#include "FlashCommands.h"
#include "ProgramCommands.h"
#include "TaskModel.h"

// A controller as the host library sees it: what it is, how it is set up on the network, and what its commands do.
// Each subject adds its commands to the table and the state they keep; programs are not run.

namespace Vantorel::Simulator {

/// What the fetch after a command brings.
struct Result {
    Words words;  ///< up to 6, or up to 60 for a big result
    bool big = false;
    uint32_t pollsUntilDone = 0;  ///< for a long operation: how many completion polls still answer "not yet"
    std::vector<Result> later;    ///< what the next fetches bring, for a command that answers more than once
};

/// One command as it arrived.
struct Call {
    uint16_t command = 0;
    uint16_t routingTarget = 0;
    uint32_t extra = 0;
    std::array<uint32_t, 6> arguments{};
    std::string block;  ///< the payload of a block, empty for a plain command
};

struct NetworkSettings {
    uint32_t address = 0;  ///< IPv4, host order
    uint32_t subnetMask = 0xFF000000;
    uint32_t gateway = 0;
    std::array<uint8_t, 6> mac{};
    std::string name;
    bool dhcp = false;
    bool blinking = false;
    std::optional<std::string> nameLock;  ///< the code that locks the name
};

/// One instance of a parameter: a number's bits, low word first, or a string's 32 bytes.
struct ParameterCell {
    uint64_t bits = 0;
    std::array<char, 32> text{};
};

/// Where a parameter instance lives: its number, and the axis, the task or 0 for the controller.
using ParameterKey = std::pair<uint32_t, uint32_t>;

struct ControllerModel {
    using Handler = std::function<Result(ControllerModel&, const Call&)>;

    /// A controller of the main family at this address, with a MAC made from it.
    ControllerModel(std::string name, uint32_t address);

    // What it is.
    uint32_t identityWord = 0x800D | 0x800;  ///< drive type and family bit
    uint32_t revisionWord = 0x71;
    uint32_t firmwareVersion = 400000;
    uint16_t hardwareVersion = 0x100;  ///< bit 0x100 makes it answer as a controller in discovery
    uint16_t bootcodeVersion = 12;
    uint32_t fpgaVersion = 0x20001;
    uint16_t amplifierSize = 10;
    /// By query number, beside 7 (the revision). 9 tells whether its parameters were set back to their defaults:
    /// 0, as a controller answers whose parameters are as they were kept.
    std::map<uint32_t, uint32_t> linkAnswers;

    NetworkSettings network;

    // What it holds.
    uint32_t fatalError = 0;
    DriveData driveData;
    FlashModel flash;
    ProgramModel program;
    bool connected = false;      ///< told so by link query 5
    std::vector<Call> executed;  ///< every command run, in order

    /// Instances that were never written read as zeros.
    std::map<ParameterKey, ParameterCell> parameters;
    /// The four limit words of a read, by instance; none for an instance without a row.
    std::map<ParameterKey, std::array<uint32_t, 4>> parameterLimits;
    std::vector<uint32_t> parameterStores;  ///< the modes of the store commands, in order

    TaskModel tasks;
    DialogueModel dialogue;
    ChainModel chain;
    UsageModel usage;
    std::map<uint16_t, bool> blinkingAxes;      ///< by routing target
    std::map<uint16_t, ArchiveModel> archives;  ///< by routing target
    FirmwareModel firmware;
    PluginModel plugin;

    std::map<uint16_t, Handler> commands;
    Result pending;  ///< what the next fetch or completion poll answers

    /// The words of the reply to a request of the command channel, as every link carries it; none for a request
    /// that a controller does not know. Replies of commands and fetches carry these statuses.
    Words Answer(std::string_view request, uint32_t acceptStatus = 3, uint32_t resultStatus = 4);

    /// Runs a command. One without a row is accepted and has no result.
    Result Execute(const Call& call);
    uint32_t AnswerLinkQuery(uint32_t query);
};

}  // namespace Vantorel::Simulator
