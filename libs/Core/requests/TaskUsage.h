#pragma once

#include <cstdint>
#include <span>

#include "Core/link/CommandChannel.h"
#include "Core/link/DriveTable.h"
#include "stratova/inter_drive.h"

// Sampling how the controller divides its processor time among its tasks and kernel slots.

namespace Vantorel::Stratova {

enum class TaskUsageMode : uint32_t {
    None = 0,
    TaskAverage = 1,
    KernelAverage = 2,
    KernelMaximum = 3,
};

/// The first fetch of a usage read: how far the sampling is, and what it sampled.
struct TaskUsageHeader {
    uint32_t samplesRemaining;
    uint32_t mode;
    uint32_t samples;
    uint32_t divisor;  ///< of the kernel modes
};

/// The fetches that follow the header: two for the task average, four for the kernel modes, none otherwise.
size_t TaskUsageFetches(uint32_t mode);

/// Fills `info` from a usage read. While the sampling runs only the two remaining fields are written, and `fetches`
/// is not looked at; otherwise it holds what TaskUsageFetches asks for.
void DecodeTaskUsage(const TaskUsageHeader& header, std::span<const ResultWords> fetches, TaskUsageStatInfo& info);

/// Starts a sampling of `samples` milliseconds; 73 when the controller refuses.
void SendTriggerTaskUsageStats(DriveRecord& drive, uint32_t mode, uint32_t samples);

void ReadTaskUsageStats(DriveRecord& drive, TaskUsageStatInfo& info);

}  // namespace Vantorel::Stratova
