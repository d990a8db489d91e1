#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Core/calibration/CalibrationFile.h"

// The older binary calibration file, version 2.00: read into tables of the current version, and made from files of
// version 1.00 by the upgrade.

namespace Vantorel::Stratova {

/// The first 8 bytes of a 1D file of version 2.00, as a double.
inline constexpr double kVersion2Marker = 200000.0;

/// Data that begins with the marker of its dimension (for 2D, 8 zero bytes).
template <CalibrationFileHandle File>
OwnedFile<File> ReadCalibrationFileV2Tables(std::string_view data);

/// Why an upgrade cannot be made.
struct UpgradeRefused {};

/// The version 2.00 form of a 1D file of version 1.00; nothing for a file that needs no upgrade (empty, or already of
/// version 2.00 or 3). Throws UpgradeRefused for a file that is cut short.
std::optional<std::string> UpgradeCalibrationFileV1(std::string_view file);

}  // namespace Vantorel::Stratova
