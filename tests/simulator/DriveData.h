#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a controller and the drives of its chain know about themselves, hold in their memories and collect, as far as
// the commands of drive information, FlashConfig, registers, DSP memory and data collection go.

namespace Vantorel::Simulator {

struct Call;
struct ControllerModel;
struct Result;

/// A drive of the chain, by its axis, or the controller itself, by 1023.
struct DeviceData {
    /// What the drive-information query answers, in place of the controller's own words.
    std::optional<std::array<uint32_t, 6>> driveInfo;
    std::array<uint32_t, 4> fullVersion{};
    double capturedPosition = 0;
    uint32_t captureStatus = 0;
    uint32_t rearms = 0;
    std::map<uint32_t, double> infoItems;               ///< by item number; an item without a row is 0
    std::vector<std::array<uint32_t, 46>> diagPackets;  ///< each read takes the next; the last one stays

    std::string stageFlashConfig;    ///< what the stage keeps
    std::string driveFlashConfig;    ///< the drive's copy, which the host reads and writes
    uint32_t flashConfigStatus = 1;  ///< word 0 of the replies: 0 the move failed, 2 no FlashConfig
    uint32_t flashConfigPolls = 0;   ///< polls that a retrieve or commit takes
    int32_t applyResult = 0;

    std::map<uint32_t, std::pair<uint32_t, uint32_t>> optionalData;  ///< by slot: type and location
};

struct Collection {
    uint32_t maximum = 32000;
    uint32_t allocated = 0;
    uint32_t collected = 0;
    uint32_t status = 0;  ///< 2 running, 16 aborted
    uint32_t triggerId = 0;
    uint32_t rate = 0;
    uint32_t task = 0;
    uint32_t samplesPerStatusRead = 0;  ///< how far a running collection gets between two status reads
    std::array<uint32_t, 10> slotMap = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // What a scope read reports in place of the truth, to show how the host copes.
    std::optional<uint32_t> reportedSamples;
    std::optional<uint32_t> reportedWidth;
    uint32_t validity = 1;
};

/// Where the data words of the transfer that a command opened go.
struct IncomingData {
    enum class Into { Nothing, FlashConfig, IntegerRegisters, DoubleRegisters } into = Into::Nothing;
    uint16_t device = 0;
    size_t position = 0;  ///< in bytes for FlashConfig, in words for registers
    size_t remaining = 0;
};

struct DriveData {
    std::map<uint16_t, DeviceData> devices;
    std::vector<uint32_t> integerRegisters = std::vector<uint32_t>(400);
    std::vector<uint32_t> doubleRegisterWords = std::vector<uint32_t>(400);  ///< two a register, low word first
    std::map<uint32_t, uint32_t> dspMemory;
    Collection collection;
    IncomingData incoming;
    bool dataInWrongSize = false;  ///< the data replies of register and FlashConfig reads come as the other size
};

/// Word `word` of the stream of slot `slot` in a scope read of an item, or of all items with item 0xFF.
constexpr uint32_t ScopeSampleWord(uint32_t slot, uint32_t item, uint64_t word) {
    return (slot + 1) << 28 | (item & 0xFF) << 20 | static_cast<uint32_t>(word & 0xFFFFF);
}

/// Header value `which` (0 A, 1 B, 2 C) of slot `slot`.
constexpr uint64_t ScopeHeader(uint32_t slot, uint32_t which) {
    return uint64_t{0xA0 + which} << 56 | uint64_t{slot} << 32 | (0x1000 + slot * 16 + which);
}

/// Comes after the commands of the tasks, whose answer to the drive-information query it refines.
void AddDriveDataCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands);

}  // namespace Vantorel::Simulator
