/*
 * Translates between source lines and program addresses for a task being debugged, and sets
 * breakpoints with the help of that translation. Each public operation that takes a controller
 * number first takes the lock and checks the task, then works on the drive and the symbol tables
 * that the check hands back. A line word from the symbols packs a line and a file index, with one
 * special value for the end of the program that has to be handled before unpacking.
 * ValidateSymbols is the operation that marks a task's symbols as matching.
 */
#include "Core/program/LineNumbers.h"

#include <array>

#include "Common/Text.h"
#include "Core/program/DebuggedTask.h"
#include "Core/requests/DataWords.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {
namespace {

// The low 20 bits of a line word, which hold lines up to 1048575.
constexpr uint32_t kLineMask = 0xFFFFF;

/// The controller knows a statement by the address of the instruction before it.
uint32_t ControllerAddress(uint32_t statementAddress) {
    // A statement at 17 is sent as 16. The address must be at least 1, as 0 would wrap to
    // 0xFFFFFFFF.
    return statementAddress - 1;
}

void SetFirstFileLine(LineNumberRecord& record, const SymbolTables& symbols, int32_t line) {
    record.line = line;
    SetField(record.file, symbols.FileOfIndex(0));
}

/// Tells the controller only of a change, and puts the flag back when that fails, so that a retry sends it again.
void ChangeBreakpoint(uint32_t controller, uint32_t task, uint32_t line, std::string_view file, bool set) {
    const SharedSpaceLock lock;
    const DebuggedTask debugged = CheckDebuggedTask(controller, task);
    const uint32_t address = debugged.symbols.FindProgramCounterForLine(line, file);
    // Returns whether the flag changed: setting a breakpoint that is already set gives false, and
    // nothing is sent.
    const auto flagTo = [&](bool to) {
        return to ? debugged.symbols.SetBreakpointFlag(address) : debugged.symbols.ClearBreakpointFlag(address);
    };
    if (!flagTo(set)) {
        return;
    }
    try {
        SendDebugCommand(debugged.drive, task, set ? DebugAction::SetBreakpoint : DebugAction::ClearBreakpoint,
                         ControllerAddress(address));
    } catch (...) {
        // Reached only after a real change, so the opposite call restores exactly the earlier
        // state.
        flagTo(!set);
        throw;
    }
}

}  // namespace

// Takes no lock itself: the callers hold it, which keeps the request and the fetch of its answer
// together.
uint32_t ReadProgramCounter(DriveRecord& drive, uint32_t task) {
    RequestTaskContext(drive, task);
    std::array<uint32_t, 6> context{};
    FetchResultWords(drive, context);
    return context[0];
}

// Callers sort out LineWord::kEndOfProgram first, because it would be split here like any other
// word.
void SetLineAndFile(LineNumberRecord& record, const SymbolTables& symbols, int32_t lineWord) {
    const auto word = static_cast<uint32_t>(lineWord);
    record.line = static_cast<int32_t>(word & kLineMask);
    // Unsigned, so that the file indexes of library instances 32 and up stay whole.
    SetField(record.file, symbols.FileOfIndex(word >> LineWord::kFileIndexShift));
}

void SetBreakpoint(uint32_t controller, uint32_t task, uint32_t line, std::string_view file) {
    ChangeBreakpoint(controller, task, line, file, true);
}

void ClearBreakpoint(uint32_t controller, uint32_t task, uint32_t line, std::string_view file) {
    ChangeBreakpoint(controller, task, line, file, false);
}

void ClearAllBreakpoints(uint32_t controller, uint32_t task) {
    const SharedSpaceLock lock;
    const DebuggedTask debugged = CheckDebuggedTask(controller, task);
    ClearTaskBreakpoints(debugged.drive, task, debugged.symbols);
}

void PauseApplication(uint32_t controller, uint32_t task) {
    const SharedSpaceLock lock;
    // Only the debug action is sent, without the run that follows it in a step, so a task that is
    // already running halts at its next line.
    SendDebugCommand(CheckDebuggedTask(controller, task).drive, task, DebugAction::StepInto);
}

void GetLineNumber(uint32_t controller, uint32_t task, LineNumberRecord& line) {
    const SharedSpaceLock lock;
    const DebuggedTask debugged = CheckDebuggedTask(controller, task);
    CheckTaskCanExecute(controller, task);
    CheckTaskNotComplete(controller, task);
    const int32_t lineWord = debugged.symbols.FindLineForProgramCounter(ReadProgramCounter(debugged.drive, task));
    if (lineWord == LineWord::kEndOfProgram) {
        // Line and file stay as the caller left them. The flag is set but not cleared on the other
        // path, so the record should come in with it at 0.
        line.endOfProgram = 1;
        return;
    }
    SetLineAndFile(line, debugged.symbols, lineWord);
}

void GetLineNumberFile(uint32_t controller, uint32_t task, uint32_t address, LineNumberRecord& line) {
    const SharedSpaceLock lock;
    const DebuggedTask debugged = CheckDebuggedTask(controller, task);
    if (address == 0) {
        SetFirstFileLine(line, debugged.symbols, 0);
        return;
    }
    // The address comes from the caller and need not be the start of a statement, so this lookup
    // accepts the nearest one below, where GetLineNumber asks for the counter's own line.
    const int32_t lineWord = debugged.symbols.FindLineAtOrBelowProgramCounter(address);
    if (lineWord == LineWord::kEndOfProgram) {
        // Here the end also fills the line and file, unlike in GetLineNumber.
        SetFirstFileLine(line, debugged.symbols, LineWord::kEndOfProgram);
        line.endOfProgram = 1;
        return;
    }
    SetLineAndFile(line, debugged.symbols, lineWord);
}

void ValidateSymbols(uint32_t controller, uint32_t task) {
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    CheckTaskLoaded(controller, task);
    DriveRecord& drive = ConnectedDrive(controller);
    TaskSymbolTables& slot = *FindTaskSlot(controller, task);
    // One query goes out per statement address while the lock is held, so a long program keeps
    // other users waiting.
    for (const auto& [address, position] : slot.symbols.Addresses()) {
        if (QueryLineMarker(drive, task, ControllerAddress(static_cast<uint32_t>(address))) == 0) {
            throw ErrorRecord(ErrorCode::SymbolsMismatch);
        }
    }
    // Set only after every statement has answered; a mismatch throws earlier and leaves the flag
    // as it was.
    slot.validated = true;
}

}  // namespace Vantorel::Stratova
