#include "Core/requests/DriveInformation.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Core/link/CommandChannel.h"

namespace Vantorel::Stratova {
namespace {

// Callers lay these records over their own memory, so each field sits where the drive puts it.
static_assert(sizeof(DriveInfoRecord) == 24 && offsetof(DriveInfoRecord, boardWord) == 20);
static_assert(sizeof(DriveDiagPacket) == 184);
static_assert(offsetof(DriveDiagPacket, axisStatus) == 24 && offsetof(DriveDiagPacket, digitalOutput0) == 40);
static_assert(offsetof(DriveDiagPacket, digitalInput2) == 47 && offsetof(DriveDiagPacket, currentCommand) == 48);
static_assert(offsetof(DriveDiagPacket, programPositionCommand) == 64);
static_assert(offsetof(DriveDiagPacket, programCounters) == 72 && offsetof(DriveDiagPacket, packetTime) == 92);
static_assert(offsetof(DriveDiagPacket, absolutePosition) == 104 && offsetof(DriveDiagPacket, planeStatus) == 108);
static_assert(offsetof(DriveDiagPacket, taskStates) == 112 && offsetof(DriveDiagPacket, analogInput2) == 136);
static_assert(offsetof(DriveDiagPacket, analogOutput0) == 144 && offsetof(DriveDiagPacket, countsPerUnit) == 160);
static_assert(offsetof(DriveDiagPacket, furtherValues) == 168 && offsetof(DriveDiagPacket, unused) == 180);

FullDriveVersion VersionIn(std::span<const uint32_t, 6> words) {
    return {words[0], words[1], words[2], words[3]};
}

PositionCapture CaptureIn(std::span<const uint32_t, 6> words) {
    return {DoubleAt(words, 0), words[2]};
}

double ValueIn(std::span<const uint32_t, 6> words) {
    return DoubleAt(words, 0);
}

template <class Value>
EveryAxis<Value> ForEverySlot(const BigResultWords& reply, Value (*decode)(std::span<const uint32_t, 6>)) {
    EveryAxis<Value> values;
    std::ranges::transform(SplitIntoSlots(reply.words), values.begin(),
                           [&](const SlotWords& slot) { return decode(slot); });
    return values;
}

ResultWords Ask(DriveRecord& drive, const CommandBlock& block) {
    SendCommand(drive, block);
    return FetchResult(drive);
}

BigResultWords AskBig(DriveRecord& drive, const CommandBlock& block) {
    SendCommand(drive, block);
    return FetchBigResult(drive);
}

}  // namespace

FullDriveVersion ReadFullDriveVersion(DriveRecord& drive) {
    return VersionIn(Ask(drive, {Command::ReadFullDriveVersion}).words);
}

EveryAxis<FullDriveVersion> ReadFullDriveVersionAllAxes(DriveRecord& drive) {
    if (drive.familyFlag == 0) {
        throw ErrorRecord(ErrorCode::NoInterDriveInterface);
    }
    return ForEverySlot(AskBig(drive, {Command::ReadFullDriveVersionAllAxes}), VersionIn);
}

PositionCapture ReadPoscap(DriveRecord& drive, uint32_t rearm) {
    return CaptureIn(Ask(drive, {Command::ReadPoscap, {rearm}}).words);
}

EveryAxis<PositionCapture> ReadPoscapAllAxes(DriveRecord& drive, uint32_t rearm) {
    return ForEverySlot(AskBig(drive, {Command::ReadPoscapAllAxes, {rearm}}), CaptureIn);
}

double ReadDriveInfoItem(DriveRecord& drive, uint32_t item, uint32_t extra) {
    return ValueIn(Ask(drive, {Command::ReadDriveInfoItem, {item, extra}}).words);
}

EveryAxis<double> ReadDriveInfoItemAllAxes(DriveRecord& drive, uint32_t item, uint32_t extra) {
    return ForEverySlot(AskBig(drive, {Command::ReadDriveInfoItemAllAxes, {item, extra}}), ValueIn);
}

DriveDiagPacket ReadDiagPacket(DriveRecord& drive) {
    return DecodeDriveDiagPacket(AskBig(drive, {Command::ReadDiagPacket}).words);
}

DriveDiagPacket DecodeDriveDiagPacket(std::span<const uint32_t, kBigReplyWords> words) {
    DriveDiagPacket packet;
    std::memcpy(&packet, words.data(), sizeof packet);
    return packet;
}

DriveInfoRecord MakeDriveInfoRecord(std::span<const uint32_t, 6> words) {
    return {
        .amplifierSize = std::bit_cast<float>(words[5]),
        .firmwareVersion = words[1],
        .fpgaVersion = words[2],
        .driveType = words[3],
        .amplifierSpecifics = words[0],
        .boardWord = words[4],
    };
}

std::array<uint32_t, 6> QueryDriveInfo(DriveRecord& drive) {
    SendCommand(drive, {Command::QueryDriveInfo});
    std::array<uint32_t, 6> words = FetchResult(drive).words;
    words[1] &= 0xFFFFFF;
    return words;
}

}  // namespace Vantorel::Stratova
