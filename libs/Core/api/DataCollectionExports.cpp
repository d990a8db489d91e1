#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "Core/api/ExportFrame.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/CollectOperations.h"
#include "Platform/Clock.h"
#include "stratova/data_collection.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kRunning = 2;
constexpr uint32_t kAborted = 16;

/// Waits until the collection holds `points` samples, reading its status every 10 ms through the export, so that no
/// lock is held in between. Its failures are the dump's result as they stand: 148 and 149 write no error text.
ErrorCode WaitForCollection(uint32_t controller, uint32_t points, char* errorText) {
    CollectStatus status;
    if (const ErrorCode code = dllGetCollectStatus(controller, &status, errorText); code != ErrorCode::NoError) {
        return code;
    }
    const auto wanted = static_cast<int32_t>(points);
    const auto collected = [&] { return static_cast<int32_t>(status.collectedSamples); };
    if (wanted > static_cast<int32_t>(status.allocatedSamples)) {
        return ErrorCode::TooManySamples;
    }
    if ((status.status & kRunning) == 0) {
        return collected() < wanted ? ErrorCode::CollectionAborted : ErrorCode::NoError;
    }
    while (collected() < wanted) {
        Platform::Sleep(10ms);
        if (const ErrorCode code = dllGetCollectStatus(controller, &status, errorText); code != ErrorCode::NoError) {
            return code;
        }
        if ((status.status & kAborted) != 0 || ((status.status & kRunning) == 0 && collected() < wanted)) {
            return ErrorCode::CollectionAborted;
        }
    }
    return ErrorCode::NoError;
}

/// A header array that the caller hands over, or none for one that the export drops.
using CallerHeaders = std::optional<uint64_t*>;

constexpr CallerHeaders kDropped = std::nullopt;

/// The whole of a dump export. `item` is empty for the dump of all items; `choose` picks it once the wait is over and
/// the caller's pointers are tested.
template <class Choose>
ErrorCode Dump(uint32_t controller, uint32_t* data, CallerHeaders a, CallerHeaders b, CallerHeaders c, uint32_t* rate,
               uint32_t points, char* errorText, Choose choose) {
    if (const ErrorCode code = WaitForCollection(controller, points, errorText); code != ErrorCode::NoError) {
        return code;
    }
    return ExportFrame(errorText, [&] {
        std::array<uint64_t, kScopeBlocks> scratchA, scratchB, scratchC;
        RequireNonNull(data, rate, a.value_or(scratchA.data()), b.value_or(scratchB.data()),
                       c.value_or(scratchC.data()));
        const std::optional<ScopeItem> item = choose();
        const auto samples = static_cast<size_t>(std::max(static_cast<int32_t>(points), 0));
        const size_t width = item ? RowOf(*item).wordsPerSample : kAllItemsWordsPerSample;
        const ScopeOutputs outputs{
            std::span(data, kScopeBlocks * samples * width),
            ScopeHeaderArray(a.value_or(scratchA.data()), kScopeBlocks),
            ScopeHeaderArray(b.value_or(scratchB.data()), kScopeBlocks),
            ScopeHeaderArray(c.value_or(scratchC.data()), kScopeBlocks),
            *rate,
        };
        const auto requested = static_cast<int32_t>(points);
        if (item) {
            DumpScopeDataItem(controller, requested, *item, outputs);
        } else {
            DumpScopeData(controller, requested, outputs);
        }
    });
}

ErrorCode DumpItem(ScopeItem item, uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                   char* errorText) {
    return Dump(controller, data, kDropped, kDropped, kDropped, rate, points, errorText, [&] { return item; });
}

}  // namespace

ErrorCode dllAllocateCollectMemory(uint32_t controller, uint32_t points, char* errorText) {
    return ExportFrame(errorText, [&] {
        GuardedOperation(controller, kControllerItself,
                         [&] { AllocateCollectMemory(controller, static_cast<int32_t>(points)); });
    });
}

ErrorCode dllFreeCollectMemory(uint32_t controller, char* errorText) {
    return ExportFrame(
        errorText, [&] { GuardedOperation(controller, kControllerItself, [&] { FreeCollectMemory(controller); }); });
}

ErrorCode dllGetCollectStatus(uint32_t controller, CollectStatus* status, char* errorText) {
    return ExportResult(errorText, status, [&] {
        return GuardedOperation(controller, kControllerItself, [&] { return GetCollectStatus(controller); });
    });
}

ErrorCode dllTriggerScopeCollect(uint32_t controller, uint32_t rate, char* errorText) {
    return dllTriggerScopeCollectTask(controller, rate, kNoTask, errorText);
}

ErrorCode dllTriggerScopeCollectTask(uint32_t controller, uint32_t rate, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] {
        GuardedOperation(controller, kControllerItself, [&] { TriggerScopeCollect(controller, rate, task); });
    });
}

ErrorCode dllHaltDataCollect(uint32_t controller, char* errorText) {
    return ExportFrame(errorText, [&] { HaltDataCollect(controller); });
}

ErrorCode dllSetupOptionalData(uint32_t controller, uint32_t axis, uint32_t slot, uint32_t type, char* errorText) {
    return dllSetupMemoryData(controller, axis, slot, type, 0, errorText);
}

ErrorCode dllSetupMemoryData(uint32_t controller, uint32_t axis, uint32_t slot, uint32_t type, uint32_t location,
                             char* errorText) {
    return ExportFrame(errorText, [&] {
        GuardedOperation(controller, axis,
                         [&] { SetupOptionalData(controller, static_cast<int32_t>(slot), type, location); });
    });
}

ErrorCode dllConfigureOptionalData(uint32_t controller, uint32_t axis, uint32_t slot, uint32_t type, uint32_t location,
                                   char* errorText) {
    return dllSetupMemoryData(controller, axis, slot, type, location, errorText);
}

ErrorCode dllDumpScopeData(uint32_t controller, uint32_t* data, uint64_t* headerA, uint64_t* headerB, uint64_t* headerC,
                           uint32_t* rate, uint32_t points, char* errorText) {
    return Dump(controller, data, headerA, headerB, headerC, rate, points, errorText,
                [] { return std::optional<ScopeItem>(); });
}

ErrorCode dllDumpScopeDataPosCmd(uint32_t controller, uint32_t* data, uint64_t* headerB, uint64_t* headerC,
                                 uint32_t* rate, uint32_t points, char* errorText) {
    return Dump(controller, data, kDropped, headerB, headerC, rate, points, errorText,
                [] { return ScopeItem::PositionCommand; });
}

ErrorCode dllDumpScopeDataPosFbk(uint32_t controller, uint32_t* data, uint64_t* headerA, uint32_t* rate,
                                 uint32_t points, char* errorText) {
    return Dump(controller, data, headerA, kDropped, kDropped, rate, points, errorText,
                [] { return ScopeItem::PositionFeedback; });
}

ErrorCode dllDumpScopeDataExtFbk(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                 char* errorText) {
    return DumpItem(ScopeItem::ExternalFeedback, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataFltStat(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                  char* errorText) {
    return DumpItem(ScopeItem::FaultStatus, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataDrvStat(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                  char* errorText) {
    return DumpItem(ScopeItem::DriveStatus, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataAIn(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points, char* errorText) {
    return DumpItem(ScopeItem::AnalogInputs, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataAOut(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points, char* errorText) {
    return DumpItem(ScopeItem::AnalogOutputs, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataDIn(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points, char* errorText) {
    return DumpItem(ScopeItem::DigitalInputs, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataDOut(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points, char* errorText) {
    return DumpItem(ScopeItem::DigitalOutputs, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataCurCmd(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                 char* errorText) {
    return DumpItem(ScopeItem::CurrentCommand, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataCurFbk(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                 char* errorText) {
    return DumpItem(ScopeItem::CurrentFeedback, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataPrgLn(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points, char* errorText) {
    return DumpItem(ScopeItem::ProgramLine, controller, data, rate, points, errorText);
}

ErrorCode dllDumpScopeDataOpt(uint32_t controller, uint32_t slot, uint32_t* data, uint32_t* rate, uint32_t points,
                              char* errorText) {
    return Dump(controller, data, kDropped, kDropped, kDropped, rate, points, errorText, [&] {
        if (slot != 1 && slot != 2) {
            throw ErrorRecord(ErrorCode::InvalidOptionalDataNumber, slot);
        }
        return slot == 1 ? ScopeItem::OptionalData1 : ScopeItem::OptionalData2;
    });
}
