#include "Core/requests/TaskUsage.h"

#include <vector>

#include "Common/Arithmetic.h"

namespace Vantorel::Stratova {
namespace {

constexpr double kSecondsPerTick = 0.00005;
constexpr uint32_t kTicksPerMillisecond = 20;
constexpr uint32_t kTrigger = 1;
constexpr uint32_t kRead = 2;

constexpr size_t kSlotsPerFetch = 5;

double Seconds(uint32_t ticks) {
    return static_cast<int32_t>(ticks) * kSecondsPerTick;
}

/// The per cent of the kernel quantum that one slot word stands for. A divisor of 0, or in the average no samples,
/// makes every slot 0.
double KernelSlotFactor(const TaskUsageHeader& header) {
    const auto samples = static_cast<int32_t>(header.samples);
    if (header.divisor == 0 || (header.mode == static_cast<uint32_t>(TaskUsageMode::KernelAverage) && samples == 0)) {
        return 0.0;
    }
    const double perDivisor = 1.0 / header.divisor;
    if (header.mode == static_cast<uint32_t>(TaskUsageMode::KernelMaximum)) {
        return 100.0 * perDivisor / 50.0;
    }
    return 100.0 * (perDivisor / samples) * 20.0 / 50.0;
}

}  // namespace

size_t TaskUsageFetches(uint32_t mode) {
    switch (static_cast<TaskUsageMode>(mode)) {
    case TaskUsageMode::TaskAverage:
        return 2;
    case TaskUsageMode::KernelAverage:
    case TaskUsageMode::KernelMaximum:
        return 4;
    default:
        return 0;
    }
}

void DecodeTaskUsage(const TaskUsageHeader& header, std::span<const ResultWords> fetches, TaskUsageStatInfo& info) {
    info.samplesRemaining = header.samplesRemaining;
    info.remainingSeconds = Seconds(header.samplesRemaining);
    if (header.samplesRemaining != 0) {
        return;
    }
    info.mode = header.mode;
    info.samples = header.samples;
    switch (static_cast<TaskUsageMode>(header.mode)) {
    case TaskUsageMode::TaskAverage: {
        // Tasks 0 to 4 after an unused word, then task 5 and the system tasks out of their order.
        constexpr std::array<size_t, 6> kSecondOrder = {5, 8, 6, 7, 9, 10};
        for (size_t i = 0; i < 5; ++i) {
            info.counts[i] = fetches[0][i + 1];
        }
        for (size_t i = 0; i < kSecondOrder.size(); ++i) {
            info.counts[kSecondOrder[i]] = fetches[1][i];
        }
        info.total = 0;
        for (const uint32_t count : info.counts) {
            info.total += count;
        }
        break;
    }
    case TaskUsageMode::KernelAverage:
    case TaskUsageMode::KernelMaximum: {
        const double factor = KernelSlotFactor(header);
        for (size_t k = 0; k < fetches.size(); ++k) {
            for (size_t i = 0; i < kSlotsPerFetch; ++i) {
                info.slots[kSlotsPerFetch * k + i] =
                    static_cast<uint32_t>(TruncateReal<int32_t>(fetches[k][i] * factor));
            }
        }
        info.total = header.samples;
        break;
    }
    default:
        break;
    }
    info.totalSeconds = header.mode != 0 ? Seconds(info.total) : 0.0;
}

void SendTriggerTaskUsageStats(DriveRecord& drive, uint32_t mode, uint32_t samples) {
    SendCommand(drive, {Command::TaskUsageStats, {kTrigger, samples * kTicksPerMillisecond, mode}});
    if (FetchResult(drive)[0] == 0) {
        throw ErrorRecord(ErrorCode::TaskUsageTriggerFailed);
    }
}

void ReadTaskUsageStats(DriveRecord& drive, TaskUsageStatInfo& info) {
    SendCommand(drive, {Command::TaskUsageStats, {kRead}});
    const ResultWords first = FetchResult(drive);
    const TaskUsageHeader header{first[0], first[1], first[2], first[3]};
    std::vector<ResultWords> fetches;
    if (header.samplesRemaining == 0) {
        for (size_t i = 0; i < TaskUsageFetches(header.mode); ++i) {
            fetches.push_back(FetchResult(drive));
        }
    }
    DecodeTaskUsage(header, fetches, info);
}

}  // namespace Vantorel::Stratova
