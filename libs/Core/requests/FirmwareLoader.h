#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Core/link/DriveTable.h"
#include "Core/requests/FirmwareImageFile.h"

// New firmware for every drive of the open network, in two steps: a load asks each drive and each device of its
// inter-drive chain what it is and how much memory it has free, picks the image for each device and downloads each
// image once per drive to all of its devices that need it; a burn then has the drives write what they received into
// their flash. Every request goes to the drive itself, except the one that asks a chain device what it is. Like all
// requests they take no lock, and a load or burn holds the caller's SharedSpaceLock for minutes.

namespace Vantorel::Stratova {

/// Device codes of a drive: its chain axes 0 to 9, and this for the drive itself.
inline constexpr uint32_t kDriveItselfDevice = 16;

/// What a device says of itself.
struct SurveyedDevice {
    uint32_t code = 0;
    uint32_t freeStart = 0;  ///< the address where its free memory begins
    uint32_t family = 0;
    uint32_t deviceType = 0;
    uint32_t revision = 0;
};

/// What a drive says of itself and its chain.
struct SurveyedDrive {
    uint32_t slot = 0;
    bool byteMode = true;  ///< takes sizes in bytes and blocks of its link's sizes; else words and 24 or 240 bytes
    bool largeBlockDrive = false;  ///< the drive's own type is one that the loader knows
    TransferSizes sizes{};
    std::vector<SurveyedDevice> devices;
};

/// One image that goes once to a set of devices of a drive.
struct DownloadGroup {
    size_t image = 0;
    uint32_t deviceMask = 0;  ///< bit n for device code n
    uint32_t blockSize = 0;   ///< in bytes
};

struct DrivePlan {
    uint32_t slot = 0;
    bool byteMode = true;
    bool largeBlockDrive = false;
    bool chainHasType10 = false;
    std::vector<DownloadGroup> groups;
    uint32_t loadedMask = 0;  ///< the devices that receive an image
};

struct FirmwarePlan {
    std::vector<DrivePlan> drives;
    uint32_t totalBytes = 0;  ///< each image counted once for each drive that needs it
};

/// The images, groups and block sizes for the surveyed drives, or the first device that cannot be served: step
/// codes 11 (no image), 3 (unknown device type) and 12 (not enough memory).
FirmwarePlan PlanFirmwareDownload(const FirmwareImageFile& file, std::span<const SurveyedDrive> drives);

/// Loads the image file into every connected drive. A load clears what an earlier one left for a burn, and leaves
/// its own only once it is complete. Failures with a step code write it to `stepCode`, which others leave alone.
void LoadFirmwareImages(const std::string& fileName, uint32_t& stepCode);

/// Burns what the last complete load left in the drives, and uses it up whether the burn succeeds or not.
void BurnLoadedFirmware(uint32_t& stepCode);

/// Forgets a completed load, when the network opens or closes and the drive slots change their meaning.
void ForgetLoadedFirmware();

}  // namespace Vantorel::Stratova
