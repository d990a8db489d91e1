#include "Core/api/Application.h"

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
}

void CPavrinDllApp::CheckStarted() const {
    if (startUpFailure_) {
        throw ErrorRecord(ErrorCode::InvalidInternalState, *startUpFailure_);
    }
}

}  // namespace Vantorel::Stratova
