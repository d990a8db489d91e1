#pragma once

#include <cstdint>

namespace Vantorel::Stratova {

/// The numbers of the controller's commands. Each subject of requests/ adds the rows it sends.
enum class Command : uint16_t {
    FetchResult = 2,  ///< what a fetch request names: the result of the command before it
    DataWords = 4,    ///< six words of a transfer that the command before it opened
    ReadFullDriveVersion = 23,
    ReadFullDriveVersionAllAxes = 24,
    ReadPoscap = 25,
    ReadPoscapAllAxes = 26,
    ReadDriveInfoItem = 27,
    ReadDriveInfoItemAllAxes = 28,
    RetrieveFlashConfig = 40,
    CommitFlashConfig = 41,
    ReadParameter = 42,
    WriteParameter = 44,
    StoreParameters = 46,
    FlashCommand = 48,
    Reboot = 52,
    TransferBulkRegisters = 53,
    AllocateCollectBuffer = 56,
    FreeCollectBuffer = 58,
    ReadCollectStatus = 60,
    TriggerCollect = 62,
    HaltCollect = 63,
    ApplyFlashConfig = 66,
    ReadFlashConfigBytes = 67,
    WriteFlashConfigBytes = 68,
    ReadDspWord = 69,
    WriteDspWord = 70,
    SetupOptionalData = 73,
    ReadScopeDataAllAxes = 80,
    ReadScopeDataItemAllAxes = 81,
    ReadDiagPacket = 82,
    ReadParameterAllAxes = 91,
    ReadFatalError = 97,
};

}  // namespace Vantorel::Stratova
