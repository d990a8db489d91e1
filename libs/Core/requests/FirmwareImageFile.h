#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/state/ErrorRecord.h"

// A set of firmware images for the drive families, device types and hardware revisions, each with its checksum, as
// the loader reads it from its file. Little-endian: the file's checksum over every word after it, the image count,
// then the image records, each one's data right behind it.

namespace Vantorel::Stratova {

/// Folds one 32-bit word into a running checksum, low half first. Firmware and plug-in images share it.
void UpdateImageChecksum(uint32_t& checksum, uint32_t word);

/// The checksum from 0 over the little-endian words of `bytes`; a last word that they end inside counts with its
/// missing high bytes as 0.
uint32_t ImageChecksum(std::string_view bytes);

/// What the loader tells its caller of where it failed, besides the code.
enum class FirmwareStep : uint32_t {
    UnknownDeviceType = 3,
    OpenFailed = 4,
    ReadError = 5,
    FileChecksum = 6,
    TooManyImages = 7,
    NameTooLong = 8,
    ImageChecksum = 9,
    OutOfRange = 10,
    NoImage = 11,
    NotEnoughMemory = 12,
    NotAcknowledged = 13,
    TooManyDrives = 14,
    NotLoaded = 15,
    BurnFailed = 16,
};

/// A failure of a firmware load or burn that has a step code. Most are 124 with their text.
class FirmwareStepError : public ErrorRecord {
public:
    FirmwareStepError(FirmwareStep step, std::string_view text)
        : FirmwareStepError(step, ErrorCode::FirmwareLoadFailed, text) {}
    FirmwareStepError(FirmwareStep step, ErrorCode code, std::string_view text)
        : ErrorRecord(code, text), step_(step) {}

    uint32_t Step() const { return static_cast<uint32_t>(step_); }

private:
    FirmwareStep step_;
};

/// 124 with the text of a read that found the file too short, and step code 5.
[[noreturn]] void ReportImageReadError();

struct FirmwareImage {
    std::string name;
    uint32_t checksum = 0;    ///< of its data
    uint32_t family = 0;      ///< 0 the single-axis sibling family, 1 the main family
    uint32_t deviceType = 0;  ///< 0 to 10
    uint32_t firstRevision = 0;
    uint32_t lastRevision = 0;
    /// Devices of the types with two sizes of memory have the larger one from this revision on; 0 for none.
    uint32_t largeMemoryRevision = 0;
    std::string_view data;  ///< in the bytes that were read
};

inline constexpr uint32_t kFirmwareFamilies = 2;
inline constexpr uint32_t kFirmwareDeviceTypes = 11;
inline constexpr uint32_t kFirmwareRevisions = 10;

struct FirmwareImageFile {
    std::vector<FirmwareImage> images;
    /// The image for each family, device type and revision; a later image replaces an earlier one.
    std::array<std::array<std::array<std::optional<size_t>, kFirmwareRevisions>, kFirmwareDeviceTypes>,
               kFirmwareFamilies>
        selection{};

    /// The index of the image for a device, or none, also for numbers outside the table.
    std::optional<size_t> Select(uint32_t family, uint32_t deviceType, uint32_t revision) const;
};

/// Checks the whole file and every image in it, and throws the first failure with its step code. The images point
/// into `bytes`. `fileName` is for the messages.
FirmwareImageFile ReadFirmwareImageFile(std::string_view bytes, std::string_view fileName);

}  // namespace Vantorel::Stratova
