#pragma once

#include <cstdint>

#include "Core/requests/InterDriveChain.h"
#include "Core/requests/TaskUsage.h"

// The controller's inter-drive chain, and its task usage statistics. All take the SharedSpaceLock themselves
// except BlinkAxis, which runs on the axis that its caller selected.

namespace Vantorel::Stratova {

/// Resets the chain and takes in the axes found on it.
InterDriveChainInfo InterDriveReset(uint32_t controller);

/// The same, after the controller has enumerated its chain anew.
InterDriveChainInfo ReEnumerateAxisMap(uint32_t controller);

/// The chain's state as the axis in force sees it.
InterDriveChainInfo InterDriveGetStatus(uint32_t controller);

/// Makes the LEDs of the selected axis blink (1) or stop (0). Needs the SharedSpaceLock.
void BlinkAxis(uint32_t controller, uint32_t on);

void TriggerTaskUsageStats(uint32_t controller, uint32_t mode, uint32_t samples);

/// While the sampling runs, only the two remaining fields of `info` are written.
void GetTaskUsageStats(uint32_t controller, TaskUsageStatInfo& info);

}  // namespace Vantorel::Stratova
