#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <vector>

// A drive's firmware loader and its customer plug-in. The loader lists the devices of the drive, each tells what it
// is, and images are downloaded to groups of them and then burnt. The plug-in is taken word by word.

namespace Vantorel::Simulator {

struct Call;
struct ControllerModel;
struct Result;

/// What a device of the drive tells of itself.
struct FirmwareDevice {
    uint32_t freeStart = 0x80100000;
    uint32_t family = 1;
    uint32_t deviceType = 7;
    uint32_t revision = 1;
};

/// One image as it arrived.
struct FirmwareDownload {
    uint32_t deviceMask = 0;
    uint32_t mode = 0;       ///< 2 sizes in bytes, 1 in words
    uint32_t blockSize = 0;  ///< as the prepare request named it
    uint32_t size = 0;
    uint32_t sizeRemainder = 0;
    std::vector<size_t> blocks;  ///< the length of each block packet
    std::string bytes;           ///< cut to the size
    uint32_t checksum = 0;
    bool complete = false;
};

struct FirmwareModel {
    uint32_t deviceCount = 1;  ///< word 0 of the device list
    uint32_t axisMask = 0;
    uint32_t cannotPrepare = 0;
    bool chainMatches = true;
    std::map<uint16_t, FirmwareDevice> devices;  ///< by routing target; 1023 for the drive itself
    std::vector<FirmwareDownload> downloads;
    /// A refusal for tests: the step of a download (3 prepare, 4 size, 5 data, 6 checksum) that is not acknowledged.
    uint32_t refuseStep = 0;
    uint32_t burnPolls = 0;
    uint32_t burnOutcome = 1;     ///< 0 the burn failed
    std::vector<uint32_t> burns;  ///< the device masks of the burns
    enum class Stage { Idle, Size, Data, Checksum } stage = Stage::Idle;
};

/// A load of a plug-in as far as it went.
struct PluginModel {
    uint32_t controllerType = 0x800D;
    uint32_t firmwareVersion = 500;
    uint32_t loadAddress = 0x90000000;
    uint32_t validFlag = 0;
    uint32_t startedFlag = 0;
    bool acknowledgesFlags = true;
    /// A refusal for tests: the acknowledgement (1 access type, 2 count, 3 data, 4 checksums) that comes wrong.
    uint32_t refuseAcknowledgement = 0;
    enum class Stage { None, Access, Count, Data, Checksums } stage = Stage::None;
    uint32_t accessType = 0;
    uint32_t count = 0;
    std::vector<uint32_t> words;
    std::vector<size_t> packets;  ///< the words in each data packet
    uint32_t checksum = 0;
    uint32_t firmwareChecksum = 0;
    bool loaded = false;
};

void AddFirmwareCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands);

}  // namespace Vantorel::Simulator
