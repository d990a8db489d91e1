#include "Core/requests/ProgramTransfer.h"

#include <algorithm>
#include <chrono>

#include "Core/link/CommandChannel.h"
#include "Core/state/Progress.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {

void SendDebugCommand(DriveRecord& drive, uint32_t task, DebugAction action, uint32_t address) {
    const bool sendsAddress = action == DebugAction::SetBreakpoint || action == DebugAction::ClearBreakpoint ||
                              action == DebugAction::StepOver;
    SendCommand(drive, {Command::DebugAction, {static_cast<uint32_t>(action), sendsAddress ? address : 0, task}});
}

void ClearTaskBreakpoints(DriveRecord& drive, uint32_t task, SymbolTables& symbols) {
    for (LineItem* line : symbols.LinesWithBreakpoints()) {
        SendDebugCommand(drive, task, DebugAction::ClearBreakpoint, line->statementAddress - 1);
        line->breakpoint = false;
    }
}

uint32_t QueryLineMarker(DriveRecord& drive, uint32_t task, uint32_t address) {
    SendCommand(drive, {Command::QueryLineMarker, {task, address}});
    return FetchResult(drive)[0];
}

uint32_t QueryTaskStepState(DriveRecord& drive, uint32_t task) {
    SendCommand(drive, {Command::QueryTaskStepState, {task}});
    return FetchResult(drive)[0];
}

void BeginProgramDownload(DriveRecord& drive, uint32_t task, uint32_t wordsPerBlock) {
    SendCommand(drive, {Command::BeginProgramDownload, {0, task, wordsPerBlock}});
}

void SendRunTask(DriveRecord& drive, uint32_t task) {
    SendCommand(drive, {Command::RunTask, {0, task}});
    Platform::Sleep(std::chrono::milliseconds(10));
}

void RequestTaskContext(DriveRecord& drive, uint32_t task) {
    SendCommand(drive, {Command::ReadTaskContext, {0, task}});
}

void RequestReadAtAddress(DriveRecord& drive, uint32_t task, uint32_t address, uint32_t count) {
    SendCommand(drive, {Command::ReadAtAddress, {0, address, count, task}});
}

void RequestWriteAtAddress(DriveRecord& drive, uint32_t task, uint32_t address, uint32_t count) {
    SendCommand(drive, {Command::WriteAtAddress, {0, address, count, task}});
}

void RequestReadInTaskContext(DriveRecord& drive, uint32_t task, uint32_t offset, uint32_t count) {
    SendCommand(drive, {Command::ReadInTaskContext, {0, offset, count, task}});
}

void RequestWriteInTaskContext(DriveRecord& drive, uint32_t task, uint32_t offset, uint32_t count) {
    SendCommand(drive, {Command::WriteInTaskContext, {0, offset, count, task}});
}

void SendDataBlocks(DriveRecord& drive, std::span<const uint32_t> words, uint32_t wordsPerBlock) {
    if (wordsPerBlock == 0) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Block size");
    }
    const bool counted = words.size() > wordsPerBlock;
    const uint32_t blockBytes = wordsPerBlock * 4;
    for (size_t start = 0; start < words.size(); start += wordsPerBlock) {
        const std::span<const uint32_t> block =
            words.subspan(start, std::min<size_t>(wordsPerBlock, words.size() - start));
        SendBlock(drive, {Command::DataWords}, {reinterpret_cast<const char*>(block.data()), block.size_bytes()},
                  blockBytes);
        if (counted) {
            AdvanceProgress(static_cast<uint32_t>(block.size()));
        }
    }
}

}  // namespace Vantorel::Stratova
