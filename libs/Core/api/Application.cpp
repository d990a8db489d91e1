#include "Core/api/Application.h"

#include "Core/link/FirewireLink.h"
#include "Core/symbols/TaskSlots.h"
#include "Platform/UserOutput.h"

namespace Vantorel::Stratova {
namespace {

// A process counts as attached from the moment of loading, not from its first call.
[[maybe_unused]] const CPavrinDllApp& startedAtLoad = CPavrinDllApp::Instance();

}  // namespace

CPavrinDllApp& CPavrinDllApp::Instance() {
    static CPavrinDllApp application;
    return application;
}

CPavrinDllApp::CPavrinDllApp() {
    try {
        InitInstance();
    } catch (const std::exception& failure) {
        state_.reset();
        startUpFailure_ = failure.what();
        Platform::ShowMessageBox(*startUpFailure_);
    }
}

CPavrinDllApp::~CPavrinDllApp() {
    ClearAllSymbols();
}

void CPavrinDllApp::InitInstance() {
    state_.emplace();
    if (state_->Links().firewire) {
        StartUpStep("ERROR opening device: (%0x) returned from CreateFile\n", OpenFirewireBus);
    }
}

void CPavrinDllApp::CheckStarted() const {
    if (startUpFailure_) {
        throw ErrorRecord(ErrorCode::InvalidInternalState, *startUpFailure_);
    }
}

}  // namespace Vantorel::Stratova
