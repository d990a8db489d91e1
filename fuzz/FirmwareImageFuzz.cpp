// A firmware image file or a customer plug-in, as a user hands it to a load. Bit 0 of the first byte picks which, and
// bit 1 has the file's checksum made to fit, so that the checks behind it are reached. A firmware file that reads is
// planned for a drive whose devices each want one of its images.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/requests/FirmwareLoader.h"
#include "Core/requests/PluginImageFile.h"

namespace {

using namespace Vantorel::Stratova;

/// A drive of a loader type in byte mode, with a chain device for each image and the drive itself for the last.
SurveyedDrive DriveWanting(const FirmwareImageFile& file) {
    SurveyedDrive drive{.byteMode = true, .largeBlockDrive = true, .sizes = {600, 124, {1, 7, 1}}};
    for (uint32_t code = 0; code < file.images.size() && code < kMaxAxes; ++code) {
        const FirmwareImage& image = file.images[code];
        drive.devices.push_back({code, 0, image.family, image.deviceType, image.lastRevision});
    }
    drive.devices.push_back({kDriveItselfDevice, 0, 1, 7, 1});
    return drive;
}

/// The file with its first word made the checksum of what follows `checksumStart`.
std::string WithFittingChecksum(std::string_view bytes, size_t checksumStart) {
    std::string file(bytes);
    if (file.size() >= 4) {
        const uint32_t checksum = ImageChecksum(file.size() > checksumStart ? file.substr(checksumStart) : "");
        file.replace(0, 4, reinterpret_cast<const char*>(&checksum), 4);
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool firmware = (data[0] & 1) == 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 2) != 0) {
        bytes = WithFittingChecksum(bytes, firmware ? 4 : 8);
    }
    try {
        if (firmware) {
            const FirmwareImageFile file = ReadFirmwareImageFile(bytes, "fuzz.fw");
            const SurveyedDrive drive = DriveWanting(file);
            PlanFirmwareDownload(file, std::span(&drive, 1));
        } else {
            ReadPluginImageFile(bytes);
        }
    } catch (const ErrorRecord&) {
    }
    return 0;
}
