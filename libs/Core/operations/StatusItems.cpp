#include "Core/operations/StatusItems.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Vantorel::Stratova {
namespace {

// Each value is computed in exactly the order that callers were promised, operation by operation: a quotient is the
// difference, then divided by the counts per unit, then by the ticks between the packets, then times the tick rate.
// The build neither fuses nor reorders floating-point operations, so the results are the same bit for bit everywhere.

/// Packet times count ticks of 50 microseconds.
constexpr double kTicksPerSecond = 20000.0;
constexpr double kTicksPerMillisecond = 20.0;

/// The ticks from one packet to a newer one, across a wrap of the counter too.
double TicksBetween(const DriveDiagPacket& older, const DriveDiagPacket& newer) {
    return static_cast<double>(static_cast<uint32_t>(newer.packetTime - older.packetTime));
}

/// Every quotient uses the counts per unit of the newest packet.
double Cpu(const DiagPackets& p) {
    return p.newest.countsPerUnit;
}

using Counts = double (*)(const DriveDiagPacket&);

double PositionCommand(const DriveDiagPacket& packet) {
    return packet.positionCommand;
}

double PositionFeedback(const DriveDiagPacket& packet) {
    return packet.positionFeedback;
}

double PositionError(const DriveDiagPacket& packet) {
    return packet.positionCommand - packet.positionFeedback;
}

template <Counts counts>
double Velocity(const DriveDiagPacket& older, const DriveDiagPacket& newer, double cpu) {
    return ((counts(newer) - counts(older)) / cpu) / TicksBetween(older, newer) * kTicksPerSecond;
}

template <Counts counts>
double NewestVelocity(const DiagPackets& p) {
    return Velocity<counts>(p.before, p.newest, Cpu(p));
}

template <Counts counts>
double Acceleration(const DiagPackets& p) {
    const double first = NewestVelocity<counts>(p);
    const double earlier = Velocity<counts>(p.oldest, p.before, Cpu(p));
    return (first - earlier) / TicksBetween(p.before, p.newest) * kTicksPerSecond;
}

template <size_t Size>
consteval auto IndexOf(const std::array<StatusItemRow, Size>& rows) {
    std::array<const StatusItemRow*, 53> index{};
    for (const StatusItemRow& row : rows) {
        index.at(row.code) = &row;
    }
    return index;
}

// clang-format off
constexpr auto kRows = std::to_array<StatusItemRow>({
    {0, 1, [](const DiagPackets& p) { return p.newest.positionCommand / Cpu(p); }},
    {1, 1, [](const DiagPackets& p) { return p.newest.positionFeedback / Cpu(p); }},
    {2, 1, [](const DiagPackets& p) { return p.newest.positionFeedbackAuxiliary; }},
    {3, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.axisStatus); }},
    {4, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.faultStatus); }},
    {5, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogInput0); }},
    {6, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogInput1); }},
    {7, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogOutput0); }},
    {8, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogOutput1); }},
    {9, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.digitalInput0); }},
    {10, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.digitalInput1); }},
    {11, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.digitalInput2); }},
    {12, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.digitalOutput0); }},
    {13, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.digitalOutput1); }},
    {14, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.digitalOutput2); }},
    {15, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.currentCommand); }},
    {16, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.currentFeedback); }},
    {17, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.amplifierTemperature); }},
    {18, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.debugFlags); }},
    {19, 1, [](const DiagPackets& p) { return p.newest.programPositionCommand / Cpu(p); }},
    {20, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.programCounters[0]); }},
    {21, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.programCounters[1]); }},
    {22, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.programCounters[2]); }},
    {23, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.programCounters[3]); }},
    {24, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.programCounters[4]); }},
    {25, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.packetTime) / kTicksPerMillisecond; }},
    {26, 1, [](const DiagPackets& p) { return p.newest.programPositionFeedback / Cpu(p); }},
    {27, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.absolutePosition); }},
    {28, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.planeStatus[0]); }},
    {29, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.planeStatus[1]); }},
    {30, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.planeStatus[2]); }},
    {31, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.planeStatus[3]); }},
    {33, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.taskStates[1]); }},
    {34, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.taskStates[2]); }},
    {35, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.taskStates[3]); }},
    {36, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.taskStates[4]); }},
    {38, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogInput2); }},
    {39, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogInput3); }},
    {40, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogOutput2); }},
    {41, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.analogOutput3); }},
    {42, 2, NewestVelocity<PositionCommand>},
    {43, 2, NewestVelocity<PositionFeedback>},
    {44, 3, Acceleration<PositionCommand>},
    {45, 2, [](const DiagPackets& p) { return NewestVelocity<PositionCommand>(p) - NewestVelocity<PositionFeedback>(p); }},
    {46, 1, [](const DiagPackets& p) { return PositionError(p.newest) / Cpu(p); }},
    // The difference of two singles is a single, and only then widened.
    {47, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.currentCommand - p.newest.currentFeedback); }},
    {48, 3, Acceleration<PositionFeedback>},
    {49, 3, Acceleration<PositionError>},
    {50, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.furtherValues[0]); }},
    {51, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.furtherValues[1]); }},
    {52, 1, [](const DiagPackets& p) { return static_cast<double>(p.newest.furtherValues[2]); }},
});
// clang-format on

constexpr auto kIndex = IndexOf(kRows);

}  // namespace

const StatusItemRow* FindStatusItem(uint32_t code) {
    return code < kIndex.size() ? kIndex[code] : nullptr;
}

uint32_t StatusPacketsNeeded(std::span<const int32_t> items) {
    uint32_t packets = 1;
    for (const int32_t item : items) {
        if (const StatusItemRow* row = FindStatusItem(static_cast<uint32_t>(item))) {
            packets = std::max(packets, row->packets);
        }
    }
    return packets;
}

void ComputeStatusItems(const DiagPackets& packets, std::span<const int32_t> items, std::span<double> values) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (const StatusItemRow* row = FindStatusItem(static_cast<uint32_t>(items[i]))) {
            values[i] = row->value(packets);
        }
    }
}

}  // namespace Vantorel::Stratova
