#include "Core/requests/InterDriveChain.h"

#include <fmt/printf.h>

namespace Vantorel::Stratova {
namespace {

constexpr uint32_t kMasterNode = 0xFFFFFFFF;
constexpr uint32_t kNoConnections = 0;

uint32_t Bits(uint32_t word, unsigned first, unsigned count) {
    return word >> first & ((1U << count) - 1);
}

}  // namespace

InterDriveChainInfo DecodeInterDriveChain(const ResultWords& first, const std::optional<ResultWords>& counters) {
    const uint32_t chain = first[2];
    InterDriveChainInfo info{};
    info.errorStatus = Bits(chain, 4, 5);
    const bool healthy = info.errorStatus == 0;
    info.devices = healthy ? Bits(chain, 28, 4) : 0;
    info.state = Bits(chain, 22, 2) == 0b10 ? 1 : 0;
    info.configuration = first[1];
    info.address = Bits(chain, 24, 4);
    info.axisMask = first[4];
    info.axisMismatch = first[5];
    info.rebootCount = first[3];
    if (counters) {
        info.masterEnumerations = (*counters)[0];
        info.slaveEnumerations = (*counters)[1];
        info.singleEnumerations = (*counters)[2];
        info.communicationErrors = (*counters)[3];
        info.busReconfigurations = (*counters)[4];
        info.lastRebootLinkStatus = (*counters)[5];
    }
    info.peerToPeer = healthy ? Bits(chain, 11, 1) : 0;
    return info;
}

void RunInterDriveCommand(DriveRecord& drive, InterDriveMode mode, InterDriveChainInfo& info) {
    if (drive.familyFlag == 0) {
        throw ErrorRecord(ErrorCode::NoInterDriveInterface);
    }
    if (mode == InterDriveMode::Reset) {
        RouteToControllerItself();
    }
    SendCommand(drive, {Command::InterDriveChain, {static_cast<uint32_t>(mode)}});
    const ResultWords first = FetchResult(drive);
    if (mode == InterDriveMode::Status) {
        info = DecodeInterDriveChain(first, FetchResult(drive));
        return;
    }
    info = DecodeInterDriveChain(first, std::nullopt);
    ControllerAxisMasks()[drive.controllerNumber] = info.axisMask;
    const bool reset = first[0] != 0;
    if (info.axisMask == 0) {
        info.devices = 0;
        drive.chainAxisCount = 0;
        throw ErrorRecord(ErrorCode::NoMotionAxis);
    }
    if (reset) {
        drive.chainAxisCount = info.devices - 1;
        return;
    }
    if (info.configuration == kNoConnections) {
        info.devices = 1;
        drive.chainAxisCount = 0;
        return;
    }
    info.devices = 0;
    if (info.configuration != kMasterNode) {
        throw ErrorRecord(ErrorCode::SlaveAxisConnection,
                          "ERROR: Inter-drive reset issued on a node that is NOT the master");
    }
    // A master that did not reset has a chain error to show; an error status of 0 is reported as such, not as
    // success.
    drive.chainAxisCount = 0;
    throw ErrorRecord(ErrorCode::SystemInitFailed, fmt::sprintf("0x%x", info.errorStatus));
}

}  // namespace Vantorel::Stratova
