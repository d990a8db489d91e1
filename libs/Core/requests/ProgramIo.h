#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"
#include "Core/requests/WordBlocks.h"

// The PRINT output and the INPUTBOX dialogue of the programs on a controller, which a process takes over by
// registering a callback of that kind, and the name of the program on a task. Registrations belong to the process,
// by controller number: they outlive a reboot and a reopened network, and end with a release or with the process.

namespace Vantorel::Stratova {

enum class CallbackKind : uint32_t {
    Print = 0,
    InputBox = 1,
};

/// A text of a program's dialogue, NUL-terminated inside the block by its sender.
using DialogueText = WordBlock<24>;

/// The name of the program on a task, NUL-terminated by the controller.
using ProgramNameText = WordBlock<8>;

/// A `state` of 0 releases the callback, any other registers it; the word goes to the controller unchanged. Without
/// `force` nothing is sent when the registration would not change, and the controller must accept (111). With it
/// the state is stored whatever the controller answers. 110 for a kind other than 0 and 1.
void RegisterCallback(DriveRecord& drive, uint32_t kind, uint32_t state, bool force);

/// Whether this process holds the callback on the controller.
bool IsCallbackRegistered(uint32_t controller, CallbackKind kind);

/// Each needs the registration of its kind (109). A failed fetch leaves the words fetched before it in `text`.
void FetchPrintText(DriveRecord& drive, DialogueText& text);
void FetchInputBoxPrompt(DriveRecord& drive, DialogueText& text);
void FetchInputBoxDefault(DriveRecord& drive, DialogueText& text);
void SendInputBoxData(DriveRecord& drive, const DialogueText& answer);

/// A failed fetch leaves the words fetched before it in `name`.
void ReadTaskProgramName(DriveRecord& drive, uint32_t task, ProgramNameText& name);

}  // namespace Vantorel::Stratova
