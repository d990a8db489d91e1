#pragma once

#include <mutex>

#include "Core/api/Application.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {

/// The frame of an export: runs `body` under the ExportMutex and returns the code of what it throws, whose argument
/// text goes into `errorText`. A success leaves that buffer alone, and it may be null.
template <class Body>
ErrorCode ExportFrame(char* errorText, Body&& body) noexcept {
    return CatchErrors(errorText, [&] {
        CPavrinDllApp& application = CPavrinDllApp::Instance();
        application.CheckStarted();
        const std::scoped_lock lock(application.ExportMutex());
        body();
    });
}

/// The frame of an export that only hands back what `operation` returns. A failure leaves `*result` alone.
template <class Result, class Operation>
ErrorCode ExportResult(char* errorText, Result* result, Operation&& operation) noexcept {
    return ExportFrame(errorText, [&] {
        RequireNonNull(result);
        *result = operation();
    });
}

}  // namespace Vantorel::Stratova
