// The replies of a controller, as the command channel and the requests that decode their words take them. The first
// byte picks a request; the rest is the datagrams that answer it. Each begins with a byte: its low six bits count the
// words that follow word 0, and its top bit puts the code that the request expects into word 0, where without it word
// 0 comes from the input too. A link of our own hands them to the channel in place of a network.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Common/LittleEndian.h"
#include "Core/link/CommandChannel.h"
#include "Core/link/DriveTable.h"
#include "Core/link/Link.h"
#include "Core/requests/ArchiveCommands.h"
#include "Core/requests/ControllerMemory.h"
#include "Core/requests/DataCollection.h"
#include "Core/requests/DriveInformation.h"
#include "Core/requests/FlashConfig.h"
#include "Core/requests/InterDriveChain.h"
#include "Core/requests/ParameterCommands.h"
#include "Core/requests/PluginCommands.h"
#include "Core/requests/ProgramIo.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/requests/TaskControl.h"
#include "Core/requests/TaskUsage.h"
#include "FuzzDrive.h"
#include "Platform/Clock.h"

namespace {

using namespace Vantorel::Stratova;

/// A controller whose replies are the fuzz input's datagrams, one for each exchange, and silence after the last.
class ScriptedLink final : public Vantorel::Fuzzing::FuzzLink {
public:
    void Script(std::string_view datagrams) { rest_ = datagrams; }

    Reply Exchange(const Request& request) override {
        if (rest_.empty()) {
            throw NoReplyError(address_);
        }
        const auto head = static_cast<uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        const bool expectedCode = (head & 0x80) != 0;
        Vantorel::ByteWriter datagram;
        if (expectedCode) {
            datagram.Write<uint32_t>(request.ExpectedReply());
        }
        const size_t length = std::min<size_t>(((head & 0x3F) + (expectedCode ? 0 : 1)) * size_t{4}, rest_.size());
        datagram.WriteBytes(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return UnpackReply(datagram.Bytes());
    }

private:
    std::string_view rest_;
};

using Requested = void (*)(DriveRecord&);

const Requested kRequests[] = {
    [](DriveRecord& drive) { FetchResult(drive); },
    [](DriveRecord& drive) { FetchBigResult(drive); },
    [](DriveRecord& drive) { FetchLongResult(drive, 3); },
    [](DriveRecord& drive) { SendIdentityQuery(LinkOf(drive)); },
    [](DriveRecord& drive) { SendLinkQuery(LinkOf(drive), 6); },
    [](DriveRecord& drive) { RetrieveArchiveFile(drive, "PROG.BAS"); },
    [](DriveRecord& drive) { ReadArchiveDirectory(drive); },
    [](DriveRecord& drive) { ReadArchiveFileInfo(drive, "PROG.BAS"); },
    [](DriveRecord& drive) { ReadArchiveStatus(drive); },
    [](DriveRecord& drive) {
        std::array<std::byte, 8 * 40> bytes{};
        GetBulkRegisters(drive, {RegisterKind::Double, 2, 40}, bytes);
    },
    [](DriveRecord& drive) { ReadDspWord(drive, 0x80001000); },
    [](DriveRecord& drive) { ReadCollectStatus(drive); },
    [](DriveRecord& drive) { ReadFullDriveVersion(drive); },
    [](DriveRecord& drive) { ReadFullDriveVersionAllAxes(drive); },
    [](DriveRecord& drive) { ReadPoscapAllAxes(drive, 1); },
    [](DriveRecord& drive) { ReadDriveInfoItemAllAxes(drive, 3, 0); },
    [](DriveRecord& drive) { ReadDiagPacket(drive); },
    [](DriveRecord& drive) { QueryDriveInfo(drive); },
    [](DriveRecord& drive) {
        std::array<std::byte, 700> bytes{};
        ReadFlashConfigBytes(drive, bytes);
    },
    [](DriveRecord& drive) {
        InterDriveChainInfo info{};
        RunInterDriveCommand(drive, InterDriveMode::Status, info);
    },
    [](DriveRecord& drive) {
        ParameterValue record{};
        ReadControllerParameter(drive, 0, "UnitsName", record);
    },
    [](DriveRecord& drive) {
        ParameterValue record{};
        ReadControllerParameter(drive, 1, "GainKp", record);
    },
    [](DriveRecord& drive) {
        std::array<ParameterValue, kMaxAxes> records{};
        ReadParameterAllAxes(drive, "ServoRate", records);
    },
    [](DriveRecord& drive) { ReadPluginFlag(drive, PluginMode::ReadValid); },
    [](DriveRecord& drive) {
        DialogueText text{};
        FetchPrintText(drive, text);
    },
    [](DriveRecord& drive) {
        ProgramNameText name{};
        ReadTaskProgramName(drive, 2, name);
    },
    [](DriveRecord& drive) { QueryLineMarker(drive, 1, 0x40); },
    [](DriveRecord& drive) { ReadTaskStates(drive); },
    [](DriveRecord& drive) { ReadTaskErrors(drive); },
    [](DriveRecord& drive) { ReadKernelTimes(drive); },
    [](DriveRecord& drive) { QueryChainFirmwareMatch(drive); },
    [](DriveRecord& drive) {
        TaskUsageStatInfo info{};
        ReadTaskUsageStats(drive, info);
    },
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vantorel::Platform::ReplaceSleep([](std::chrono::milliseconds) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static ScriptedLink& scripted = Vantorel::Fuzzing::ConnectController0(std::make_unique<ScriptedLink>());
    DriveRecord& drive = Drives().slots[0];
    scripted.Script({reinterpret_cast<const char*>(data) + 1, size - 1});
    RouteToControllerItself();
    try {
        kRequests[data[0] % std::size(kRequests)](drive);
    } catch (const ErrorRecord&) {
    }
    return 0;
}
