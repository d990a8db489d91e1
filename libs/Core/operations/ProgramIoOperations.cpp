#include "Core/operations/ProgramIoOperations.h"

#include "Core/operations/ControllerOperation.h"
#include "Core/operations/Guards.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {
namespace {

/// A text that the controller sends in answer to `fetch`.
DialogueText ReadDialogueText(uint32_t controller, void (&fetch)(DriveRecord&, DialogueText&)) {
    return ControllerOperation(controller, [&](DriveRecord& drive) {
        DialogueText text{};
        fetch(drive, text);
        return text;
    });
}

}  // namespace

void SetCallbackActive(uint32_t controller, uint32_t kind, uint32_t state, uint32_t force) {
    ControllerOperation(controller, [&](DriveRecord& drive) { RegisterCallback(drive, kind, state, force != 0); });
}

DialogueText ReadPrintString(uint32_t controller) {
    return ReadDialogueText(controller, FetchPrintText);
}

DialogueText ReadInputPrompt(uint32_t controller) {
    return ReadDialogueText(controller, FetchInputBoxPrompt);
}

DialogueText ReadInputDefault(uint32_t controller) {
    return ReadDialogueText(controller, FetchInputBoxDefault);
}

void WriteInputData(uint32_t controller, std::string_view answer) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    // The block holds the answer and its NUL; a longer one would run past it.
    if (answer.size() >= sizeof(DialogueText)) {
        throw ErrorRecord(ErrorCode::NullArgument);
    }
    SendInputBoxData(ConnectedDrive(controller), TextToWords<std::tuple_size_v<DialogueText>>(answer));
}

ProgramNameText ReadProgramName(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    ProgramNameText name{};
    ReadTaskProgramName(ConnectedDrive(controller), task, name);
    return name;
}

}  // namespace Vantorel::Stratova
