#pragma once

#include <cstdint>

namespace Vantorel::Stratova {

/// The numbers of the controller's commands. Each subject of requests/ adds the rows it sends.
enum class Command : uint16_t {
    FetchResult = 2,  ///< what a fetch request names: the result of the command before it
    DataWords = 4,    ///< six words, or a block, of the transfer that the command before began
    BeginProgramDownload = 5,
    RunTask = 6,
    ReadTaskContext = 7,
    ReadAtAddress = 8,
    WriteAtAddress = 9,
    ReadInTaskContext = 10,
    WriteInTaskContext = 11,
    ResetTask = 12,
    StartTask = 13,
    QueryChainFirmwareMatch = 15,
    ReadTaskStates = 20,
    ReadTaskErrors = 21,
    DebugAction = 22,
    QueryLineMarker = 31,
    QueryTaskStepState = 32,
    ReadParameter = 42,
    WriteParameter = 44,
    StoreParameters = 46,
    Reboot = 52,
    QueryDriveInfo = 54,
    ResetKernelTimes = 72,
    FetchPrintText = 74,
    AbortAllAxes = 75,
    RegisterCallback = 76,
    ResetAllTasks = 77,
    FetchInputBoxText = 78,
    SendInputBoxData = 79,
    ReadKernelTimes = 83,
    InterDriveChain = 84,
    TaskUsageStats = 86,
    ReadParameterAllAxes = 91,
    BlinkAxis = 92,
    RunDownloadedProgram = 93,
    ReEnumerateAxisMap = 94,
    ReadTaskProgramName = 95,
    ReadFatalError = 97,
};

}  // namespace Vantorel::Stratova
