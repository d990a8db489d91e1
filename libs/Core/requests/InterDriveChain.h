#pragma once

#include <cstdint>
#include <optional>

#include "Core/link/CommandChannel.h"
#include "Core/link/DriveTable.h"
#include "stratova/inter_drive.h"

// The controller's inter-drive chain: resetting it, which finds the axes on it, and reading its state.

namespace Vantorel::Stratova {

enum class InterDriveMode : uint32_t {
    Reset = 1,   ///< addressed to the controller itself
    Status = 2,  ///< addressed to the routing target in force, with the chain's counters
};

/// The record of the words of the chain command: its first fetch, and in the status mode the second.
InterDriveChainInfo DecodeInterDriveChain(const ResultWords& first, const std::optional<ResultWords>& counters);

/// Runs the chain command, and for a reset takes in what it found: the axis mask, even when the reset then fails,
/// and the chain's size. `info` is written before the reset's outcome is judged. 14 for a controller without a
/// chain, then for a reset 64, 15 and 16.
void RunInterDriveCommand(DriveRecord& drive, InterDriveMode mode, InterDriveChainInfo& info);

}  // namespace Vantorel::Stratova
