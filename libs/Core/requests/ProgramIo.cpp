#include "Core/requests/ProgramIo.h"

#include <array>

#include "Core/link/CommandChannel.h"
#include "Core/requests/DataWords.h"
#include "Core/state/Limits.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::array<std::string_view, 2> kCallbackNames = {"PRINT", "INPUTBOX"};

/// The callbacks that this process holds, by kind and controller.
std::array<std::array<bool, kMaxControllers>, 2>& CallbackRegistrations() {
    static std::array<std::array<bool, kMaxControllers>, 2> registrations{};
    return registrations;
}

bool& Registration(uint32_t controller, CallbackKind kind) {
    return CallbackRegistrations()[static_cast<size_t>(kind)][controller];
}

void RequireRegistration(const DriveRecord& drive, CallbackKind kind) {
    if (!IsCallbackRegistered(drive.controllerNumber, kind)) {
        throw ErrorRecord(ErrorCode::CallbackNotRegistered, kCallbackNames[static_cast<size_t>(kind)]);
    }
}

/// One command, then the text in four fetches.
void FetchDialogueText(DriveRecord& drive, CallbackKind kind, const CommandBlock& block, DialogueText& text) {
    RequireRegistration(drive, kind);
    SendCommand(drive, block);
    FetchResultWords(drive, text);
}

}  // namespace

void RegisterCallback(DriveRecord& drive, uint32_t kind, uint32_t state, bool force) {
    if (kind >= kCallbackNames.size()) {
        throw ErrorRecord(ErrorCode::InvalidCallbackType, kind);
    }
    bool& registered = Registration(drive.controllerNumber, static_cast<CallbackKind>(kind));
    const bool registering = state != 0;
    if (!force && registered == registering) {
        return;
    }
    SendCommand(drive, {Command::RegisterCallback, {kind, state}});
    if (FetchResult(drive)[0] != 1 && !force) {
        throw ErrorRecord(ErrorCode::CallbackAlreadyRegistered);
    }
    registered = registering;
}

bool IsCallbackRegistered(uint32_t controller, CallbackKind kind) {
    return controller < kMaxControllers && Registration(controller, kind);
}

void FetchPrintText(DriveRecord& drive, DialogueText& text) {
    FetchDialogueText(drive, CallbackKind::Print, {Command::FetchPrintText}, text);
}

void FetchInputBoxPrompt(DriveRecord& drive, DialogueText& text) {
    FetchDialogueText(drive, CallbackKind::InputBox, {Command::FetchInputBoxText, {1}}, text);
}

void FetchInputBoxDefault(DriveRecord& drive, DialogueText& text) {
    FetchDialogueText(drive, CallbackKind::InputBox, {Command::FetchInputBoxText, {2}}, text);
}

void SendInputBoxData(DriveRecord& drive, const DialogueText& answer) {
    RequireRegistration(drive, CallbackKind::InputBox);
    SendCommand(drive, {Command::SendInputBoxData});
    SendDataWords(drive, Command::SendInputBoxData, answer, [](size_t) {});
}

void ReadTaskProgramName(DriveRecord& drive, uint32_t task, ProgramNameText& name) {
    SendCommand(drive, {Command::ReadTaskProgramName, {task}});
    FetchResultWords(drive, name);
}

}  // namespace Vantorel::Stratova
