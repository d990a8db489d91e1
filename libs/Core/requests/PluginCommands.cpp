#include "Core/requests/PluginCommands.h"

#include "Common/Text.h"
#include "Core/link/CommandChannel.h"
#include "Core/requests/DataWords.h"
#include "Core/requests/FirmwareImageFile.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kPluginExtension = ".fplg";

[[noreturn]] void Refused(std::string_view step) {
    throw ErrorRecord(ErrorCode::PluginLoadFailed, step);
}

/// Sends a command 4 with two words and checks that the controller answers the complement of the first.
void SendAcknowledged(DriveRecord& drive, uint32_t first, uint32_t second = 0) {
    SendCommand(drive, {Command::DataWords, {first, second}});
    if (FetchResult(drive)[0] != ~first) {
        Refused("Error during download");
    }
}

}  // namespace

void LoadPlugin(DriveRecord& drive, uint32_t accessType, std::string_view path) {
    if (!EndsWithIgnoringCase(path, kPluginExtension)) {
        throw ErrorRecord(ErrorCode::WrongFileExtension, kPluginExtension);
    }
    const std::optional<std::string> bytes = Platform::ReadFile(path);
    if (!bytes) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, path);
    }
    SendPluginImage(drive, accessType, ReadPluginImageFile(*bytes));
}

void SendPluginImage(DriveRecord& drive, uint32_t accessType, const PluginImage& image) {
    SendCommand(drive, {Command::Plugin, {static_cast<uint32_t>(PluginMode::Load), accessType}});
    const ResultWords built = FetchResult(drive);
    if (built[0] != image.controllerType) {
        Refused("Invalid controller type");
    }
    if (built[1] != image.firmwareVersion) {
        Refused("Invalid firmware version");
    }
    if (built[2] != image.loadAddress) {
        Refused("Address misalignment");
    }
    SendAcknowledged(drive, accessType);
    const auto count = static_cast<uint32_t>(image.words.size());
    SendAcknowledged(drive, count, count % 6);
    SendDataWords(drive, Command::DataWords, image.words, [](size_t) {});
    if (FetchResult(drive)[0] != ~count) {
        Refused("Error during download");
    }
    uint32_t checksum = 0;
    for (const uint32_t word : image.words) {
        UpdateImageChecksum(checksum, word);
    }
    SendCommand(drive, {Command::DataWords, {checksum, image.firmwareChecksum}});
    const ResultWords verdict = FetchResult(drive);
    if (verdict[0] != ~checksum || verdict[1] != ~image.firmwareChecksum) {
        Refused("Error during download");
    }
}

uint32_t ReadPluginFlag(DriveRecord& drive, PluginMode mode) {
    SendCommand(drive, {Command::Plugin, {static_cast<uint32_t>(mode)}});
    const ResultWords answer = FetchResult(drive);
    if (answer[0] != ~static_cast<uint32_t>(mode)) {
        throw ErrorRecord(ErrorCode::DebugImageConfigFailed, "error retrieving validity");
    }
    return answer[1];
}

}  // namespace Vantorel::Stratova
