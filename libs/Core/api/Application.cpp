#include "Core/api/Application.h"

#include <new>

#include "Common/ParameterTable.h"
#include "Core/console/ConsoleCommandTable.h"
#include "Core/link/DriveTable.h"
#include "Core/link/FirewireLink.h"
#include "Core/program/Builds.h"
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
    if (state_) {
        FreeDriveTable();
    }
    // The members go next: the process counts itself out of the SharedSpace last.
}

void CPavrinDllApp::InitInstance() {
    state_.emplace();
    if (state_->Links().firewire) {
        StartUpStep("ERROR opening device: (%0x) returned from CreateFile\n", OpenFirewireBus);
    }
    // The tables that every later call stands on are built now, in this order, rather than by whichever call comes
    // first. Only the drive table can fail, when there is no memory for it.
    try {
        Drives();
    } catch (const std::bad_alloc&) {
        throw ErrorRecord(ErrorCode::InvalidInternalState,
                          "ERROR memory allocation failed for the communcations structure.\n");
    }
    ConsoleCommandTable();
    BuildParameterNameMaps();
    SetAxisDefinitionText(kDefaultAxisDefines);
}

void CPavrinDllApp::CheckStarted() const {
    if (startUpFailure_) {
        throw ErrorRecord(ErrorCode::InvalidInternalState, *startUpFailure_);
    }
}

}  // namespace Vantorel::Stratova
