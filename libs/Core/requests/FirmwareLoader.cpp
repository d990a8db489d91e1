#include "Core/requests/FirmwareLoader.h"

#include <fmt/printf.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "Core/link/CommandChannel.h"
#include "Core/requests/ControllerMemory.h"
#include "Core/requests/DriveInformation.h"
#include "Core/requests/InterDriveChain.h"
#include "Core/requests/TaskControl.h"
#include "Core/state/Progress.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

using namespace std::chrono_literals;

enum class FirmwareOperation : uint32_t {
    ListDevices = 1,
    DescribeDevice = 2,
    PrepareGroup = 3,
    Burn = 4,
};

constexpr uint32_t kMaxDrives = 10;
constexpr uint32_t kLoadingDisabled = 0xFFFFFFFF;
constexpr uint32_t kCannotPrepare = 1;
constexpr uint32_t kChainAxisBits = 0x3FF;
constexpr uint32_t kVersionAddress = 0x80000000;
constexpr int32_t kFirstByteModeDsp = 409000;
constexpr uint32_t kSmallBlock = 24;
constexpr uint32_t kLargeBlock = 240;

/// Where a device's memory ends, by its type; the types with two sizes have the larger from a revision that the
/// image names.
struct MemoryEndRow {
    uint32_t deviceType;
    uint32_t end;
    std::optional<uint32_t> largeEnd;
};

constexpr MemoryEndRow kMemoryEnds[] = {
    {0, 0x80800000, 0x81000000}, {1, 0x80800000, 0x81000000}, {2, 0x80800000, 0x81000000}, {3, 0x80800000, 0x81000000},
    {6, 0x80800000, 0x81000000}, {4, 0x81000000, {}},         {5, 0x81000000, {}},         {7, 0x88000000, {}},
    {8, 0x88000000, {}},         {10, 0x88000000, {}},
};
constexpr uint32_t kChainBurnType = 10;

/// What a completed load leaves for the burn, for each drive in slot order.
struct LoadedDrive {
    uint32_t slot;
    uint32_t loadedMask;
    bool largeBlockDrive;
    bool chainHasType10;
};

std::optional<std::vector<LoadedDrive>>& LoadedFirmware() {
    static std::optional<std::vector<LoadedDrive>> loaded;
    return loaded;
}

/// Runs a load or burn, and hands the step code of its failure to the caller.
template <class Body>
void WithStepCode(uint32_t& stepCode, Body&& body) {
    try {
        body();
    } catch (const FirmwareStepError& error) {
        stepCode = error.Step();
        throw;
    }
}

[[noreturn]] void Fail(std::string_view text) {
    throw ErrorRecord(ErrorCode::FirmwareLoadFailed, text);
}

/// Sends a command 90 and fetches its answer.
ResultWords Ask(DriveRecord& drive, Arguments arguments) {
    SendCommand(drive, {Command::Firmware, arguments});
    return FetchResult(drive);
}

ResultWords Ask(DriveRecord& drive, FirmwareOperation operation, Arguments arguments = {}) {
    arguments[0] = static_cast<uint32_t>(operation);
    return Ask(drive, arguments);
}

/// Whether the drive's firmware is new enough for the checks of the newer loader protocol; clears byte mode on the
/// drive types that lost it.
bool SurveyVersion(DriveRecord& drive, SurveyedDrive& survey) {
    if (static_cast<int32_t>(ReadDspWord(drive, kVersionAddress)) < kFirstByteModeDsp) {
        survey.byteMode = false;
        return false;
    }
    const auto [major, minor, patch, build] = ReadFullDriveVersion(drive);
    const uint32_t type = survey.sizes.info[1];
    if (type == 7 || type == 8) {
        const bool losesByteMode =
            major < 5 || (major == 5 && minor == 1) || (major == 5 && minor == 2 && patch == 0 && build <= 17);
        survey.byteMode = survey.byteMode && !losesByteMode;
    }
    return major > 5 || (major == 5 && (minor > 1 || (minor == 1 && (patch > 0 || build >= 1099))));
}

void CheckChainFirmware(DriveRecord& drive, bool newerProtocol) {
    InterDriveChainInfo info{};
    RunInterDriveCommand(drive, InterDriveMode::Reset, info);
    const bool matched = newerProtocol ? QueryChainFirmwareMatch(drive) : info.axisMismatch != 1;
    if (!matched) {
        Fail("Firmware versions mismatched. Load each axis individually");
    }
}

std::vector<uint32_t> ListDevices(DriveRecord& drive, bool newerProtocol) {
    const ResultWords answer = Ask(drive, FirmwareOperation::ListDevices);
    const uint32_t count = std::max(answer[0], 1U);
    std::vector<uint32_t> devices;
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        if ((answer[1] & kChainAxisBits) >> axis & 1) {
            devices.push_back(axis);
        }
    }
    if (devices.size() == count - 1) {
        devices.push_back(kDriveItselfDevice);
    }
    if (newerProtocol && answer[2] == kCannotPrepare) {
        Fail("Failed to prepare the axis for firmware loading");
    }
    return devices;
}

/// Routes back to the drive itself when it goes, so that no axis stays selected after a failure.
struct DriveItselfAfterwards {
    DriveItselfAfterwards() = default;
    DriveItselfAfterwards(const DriveItselfAfterwards&) = delete;
    DriveItselfAfterwards& operator=(const DriveItselfAfterwards&) = delete;
    ~DriveItselfAfterwards() { RouteToControllerItself(); }
};

SurveyedDevice DescribeDevice(DriveRecord& drive, uint32_t code) {
    if (code == kDriveItselfDevice) {
        RouteToControllerItself();
    } else {
        SetRoutingTarget(drive.controllerNumber, code);
    }
    const ResultWords answer = Ask(drive, FirmwareOperation::DescribeDevice);
    if (answer[1] == kLoadingDisabled) {
        Fail("Firmware loading is disabled on this controller");
    }
    return {code, answer[0], answer[1], answer[2], answer[3]};
}

SurveyedDrive SurveyDrive(DriveRecord& drive) {
    SurveyedDrive survey{drive.slot};
    RouteToControllerItself();
    survey.sizes = GetTransferSizes(drive);
    survey.largeBlockDrive = IsLoaderDeviceType(survey.sizes.info[1]);
    const bool newerProtocol = SurveyVersion(drive, survey);
    if (drive.familyFlag != 0) {
        CheckChainFirmware(drive, newerProtocol);
    }
    const std::vector<uint32_t> codes = ListDevices(drive, newerProtocol);
    const DriveItselfAfterwards routeBack;
    for (const uint32_t code : codes) {
        survey.devices.push_back(DescribeDevice(drive, code));
    }
    return survey;
}

uint32_t MemoryEnd(const SurveyedDevice& device, const FirmwareImage& image) {
    const auto* row = std::ranges::find(kMemoryEnds, device.deviceType, &MemoryEndRow::deviceType);
    if (row == std::end(kMemoryEnds)) {
        throw FirmwareStepError(FirmwareStep::UnknownDeviceType, "Detected an unknown device type");
    }
    const bool large =
        row->largeEnd && image.largeMemoryRevision != 0 && (device.revision & 0xF) >= image.largeMemoryRevision;
    return large ? *row->largeEnd : row->end;
}

DrivePlan PlanDrive(const FirmwareImageFile& file, const SurveyedDrive& drive, uint32_t& totalBytes) {
    DrivePlan plan{drive.slot, drive.byteMode, drive.largeBlockDrive};
    std::vector<size_t> images;
    std::vector<uint32_t> memoryEnds;
    for (const SurveyedDevice& device : drive.devices) {
        const std::optional<size_t> image = file.Select(device.family, device.deviceType, device.revision);
        if (!image) {
            throw FirmwareStepError(FirmwareStep::NoImage, "Encountered a device for which no image is available");
        }
        images.push_back(*image);
        memoryEnds.push_back(MemoryEnd(device, file.images[*image]));
        plan.chainHasType10 |= device.deviceType == kChainBurnType;
    }
    std::vector<bool> counted(file.images.size());
    for (size_t i = 0; i < drive.devices.size(); ++i) {
        const FirmwareImage& image = file.images[images[i]];
        // A free memory that starts beyond the end of the memory is none at all.
        const uint32_t start = drive.devices[i].freeStart;
        const uint32_t free = start <= memoryEnds[i] ? memoryEnds[i] - start : 0;
        if (image.data.size() > free) {
            throw FirmwareStepError(
                FirmwareStep::NotEnoughMemory,
                fmt::sprintf("Found device %s with insufficient memory for download (heap needs to be reduced)",
                             image.name));
        }
        if (!counted[images[i]]) {
            counted[images[i]] = true;
            totalBytes += static_cast<uint32_t>(image.data.size());
        }
    }

    const std::optional<size_t> own = file.Select(drive.sizes.info[0], drive.sizes.info[1], drive.sizes.info[2]);
    std::vector<bool> done(drive.devices.size());
    for (size_t first = 0; first < drive.devices.size(); ++first) {
        if (done[first]) {
            continue;
        }
        DownloadGroup group{images[first]};
        size_t members = 0;
        for (size_t i = first; i < drive.devices.size(); ++i) {
            if (!done[i] && images[i] == group.image) {
                done[i] = true;
                group.deviceMask |= 1U << drive.devices[i].code;
                ++members;
            }
        }
        const bool ownAlone = members == 1 && own == group.image;
        if (drive.byteMode) {
            group.blockSize = ownAlone ? drive.sizes.blockSize : drive.sizes.secondSize;
        } else {
            group.blockSize = drive.largeBlockDrive && ownAlone ? kLargeBlock : kSmallBlock;
        }
        plan.loadedMask |= group.deviceMask;
        plan.groups.push_back(group);
    }
    return plan;
}

void Acknowledged(const ResultWords& answer, uint32_t sent, std::string_view failure) {
    if (answer[0] != ~sent) {
        throw FirmwareStepError(FirmwareStep::NotAcknowledged, failure);
    }
}

void DownloadGroupTo(DriveRecord& drive, const DrivePlan& plan, const DownloadGroup& group,
                     const FirmwareImage& image) {
    const uint32_t mode = plan.byteMode ? 2 : 1;
    if (Ask(drive, FirmwareOperation::PrepareGroup, {0, group.deviceMask, mode, group.blockSize})[0] !=
        ~static_cast<uint32_t>(FirmwareOperation::PrepareGroup)) {
        Fail("Failed to prepare an axis for firmware loading");
    }
    const auto length = static_cast<uint32_t>(image.data.size());
    // In word mode the size and the block size are counted in words.
    const uint32_t size = plan.byteMode ? length : (length + 3) / 4;
    const uint32_t blockUnits = plan.byteMode ? group.blockSize : group.blockSize / 4;
    Acknowledged(Ask(drive, {size, size % blockUnits}), size, "Failed acknowledgement of download size");
    for (size_t offset = 0; offset < image.data.size(); offset += group.blockSize) {
        const std::string_view block = image.data.substr(offset, group.blockSize);
        AdvanceProgress(static_cast<uint32_t>(block.size()));
        SendBlock(drive, {Command::Firmware}, block, group.blockSize);
    }
    Acknowledged(FetchResult(drive), size, "Failed acknowledgement of download");
    Acknowledged(Ask(drive, {image.checksum}), image.checksum, "Checksum verification of download failed");
}

/// The completion polls that a drive's burn may take, and the closing wait that it asks for.
struct BurnTiming {
    int32_t polls;
    uint32_t closingSeconds;
};

BurnTiming TimingOf(const LoadedDrive& drive, uint32_t closingSeconds) {
    if (drive.chainHasType10) {
        return {710, closingSeconds == 0 ? 55 : closingSeconds};
    }
    if (drive.largeBlockDrive) {
        return {240, closingSeconds == 0 ? 50 : closingSeconds};
    }
    return {120, std::max(closingSeconds, 90U)};
}

}  // namespace

FirmwarePlan PlanFirmwareDownload(const FirmwareImageFile& file, std::span<const SurveyedDrive> drives) {
    FirmwarePlan plan;
    for (const SurveyedDrive& drive : drives) {
        plan.drives.push_back(PlanDrive(file, drive, plan.totalBytes));
    }
    return plan;
}

void LoadFirmwareImages(const std::string& fileName, uint32_t& stepCode) {
    WithStepCode(stepCode, [&] {
        LoadedFirmware().reset();
        CommunicationsStructure& table = Drives();
        if (table.TotalDrives() > kMaxDrives) {
            throw FirmwareStepError(FirmwareStep::TooManyDrives, "Too many controllers to process");
        }
        const std::optional<std::string> bytes = Platform::ReadFile(fileName);
        if (!bytes) {
            throw FirmwareStepError(FirmwareStep::OpenFailed, ErrorCode::FileOpenFailed, fileName);
        }
        const FirmwareImageFile file = ReadFirmwareImageFile(*bytes, fileName);

        std::vector<SurveyedDrive> survey;
        for (uint32_t slot = 0; slot < table.TotalDrives(); ++slot) {
            survey.push_back(SurveyDrive(table.slots[slot]));
        }
        const FirmwarePlan plan = PlanFirmwareDownload(file, survey);

        const ProgressReport progress(ProgressKind::FirmwareLoad, plan.totalBytes);
        std::vector<LoadedDrive> loaded;
        for (const DrivePlan& drive : plan.drives) {
            DriveRecord& record = table.slots[drive.slot];
            for (const DownloadGroup& group : drive.groups) {
                DownloadGroupTo(record, drive, group, file.images[group.image]);
            }
            loaded.push_back({drive.slot, drive.loadedMask, drive.largeBlockDrive, drive.chainHasType10});
        }
        LoadedFirmware() = std::move(loaded);
    });
}

void BurnLoadedFirmware(uint32_t& stepCode) {
    WithStepCode(stepCode, [&] {
        const std::optional<std::vector<LoadedDrive>> loaded = std::exchange(LoadedFirmware(), std::nullopt);
        if (!loaded) {
            throw FirmwareStepError(FirmwareStep::NotLoaded, "Failed to burn firmware");
        }
        CommunicationsStructure& table = Drives();
        if (table.TotalDrives() > kMaxDrives) {
            throw FirmwareStepError(FirmwareStep::TooManyDrives, "Too many controllers to process");
        }
        std::vector<int32_t> polls;
        uint32_t closingSeconds = 0;
        uint32_t total = 0;
        for (const LoadedDrive& drive : *loaded) {
            const BurnTiming timing = TimingOf(drive, closingSeconds);
            polls.push_back(timing.polls);
            closingSeconds = timing.closingSeconds;
            total += static_cast<uint32_t>(timing.polls);
        }

        const ProgressReport progress(ProgressKind::FirmwareBurn, total + closingSeconds);
        std::optional<uint32_t> failed;
        for (size_t i = 0; i < loaded->size(); ++i) {
            DriveRecord& drive = table.slots[(*loaded)[i].slot];
            RouteToControllerItself();
            const uint32_t before = ProgressSteps();
            SendCommand(drive, {Command::Firmware,
                                {static_cast<uint32_t>(FirmwareOperation::Burn), (*loaded)[i].loadedMask, 1}});
            if (FetchLongResult(drive, polls[i])[0] == 0 && !failed) {
                failed = drive.controllerNumber;  // and the other drives are burnt all the same
            }
            const uint32_t target = before + static_cast<uint32_t>(polls[i]);
            AdvanceProgress(target - std::min(target, ProgressSteps()));
        }
        if (failed) {
            throw FirmwareStepError(FirmwareStep::BurnFailed,
                                    fmt::sprintf("Failed to burn firmware on controller number %d", *failed));
        }
        for (uint32_t second = 0; second < closingSeconds; ++second) {
            Platform::Sleep(1000ms);
            AdvanceProgress(1);
        }
    });
}

void ForgetLoadedFirmware() {
    LoadedFirmware().reset();
}

}  // namespace Vantorel::Stratova
