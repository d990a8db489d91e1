#pragma once

#include <cstdint>
#include <string_view>

#include "Core/link/DriveTable.h"
#include "Core/requests/PluginImageFile.h"

// The controller's one customer plug-in: loading it, and reading whether it is valid and whether it has started.
// The controller acknowledges each step of a load with the complement of what it was sent.

namespace Vantorel::Stratova {

enum class PluginMode : uint32_t {
    Load = 1,
    ReadValid = 5,
    ReadStarted = 6,
};

/// What the callers pass as the access type of a load.
inline constexpr uint32_t kPluginAccessNone = 3;

/// Reads the file and checks all of it before anything is sent: 31 ".fplg" for another extension, 29 with the path,
/// 36 for a damaged file. Then 118 with the step that the controller refused.
void LoadPlugin(DriveRecord& drive, uint32_t accessType, std::string_view path);

/// Sends a checked image: 118 with the step that the controller refused.
void SendPluginImage(DriveRecord& drive, uint32_t accessType, const PluginImage& image);

/// The flag of mode 5 or 6: 119 when the controller does not acknowledge the mode.
uint32_t ReadPluginFlag(DriveRecord& drive, PluginMode mode);

}  // namespace Vantorel::Stratova
