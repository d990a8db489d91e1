/*
 * Hands settings, the loader state, folder paths and the progress record to callers as functions
 * that return an ErrorCode. Single values go out through ExportResult and setters run as lambdas
 * in ExportFrame, while the folder getters share ExportFolder and take no error text.
 */
#include "Common/Text.h"
#include "Core/api/ExportFrame.h"
#include "Core/operations/SharedSettings.h"
#include "Core/state/Progress.h"
#include "Core/state/Settings.h"
#include "stratova/utilities.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

namespace {

ErrorCode ExportFolder(char* buffer, std::string (&folder)()) {
    return ExportFrame(nullptr, [&] {
        // Checked before folder() runs, so a null buffer is refused without looking anything up.
        // The caller passes no length, so the buffer must already have enough room for the path.
        RequireNonNull(buffer);
        CopyText(buffer, folder());
    });
}

}  // namespace

ErrorCode dllGetNumOfProcs(uint32_t* count, char* errorText) {
    return ExportResult(errorText, count, GetNumOfProcs);
}

ErrorCode dllGetEthernetTimeout(uint32_t* milliseconds, char* errorText) {
    return ExportResult(errorText, milliseconds, GetEthernetTimeout);
}

ErrorCode dllSetEthernetTimeout(uint32_t milliseconds, char* errorText) {
    return ExportFrame(errorText, [&] { SetEthernetTimeout(milliseconds); });
}

ErrorCode dllGetEthernetMaxRetrys(uint32_t* count, char* errorText) {
    return ExportResult(errorText, count, GetEthernetMaxRetrys);
}

ErrorCode dllSetEthernetMaxRetrys(uint32_t count, char* errorText) {
    return ExportFrame(errorText, [&] { SetEthernetMaxRetrys(count); });
}

ErrorCode dllSetLoaderRunning(uint32_t state, uint32_t owner, char* errorText) {
    return ExportFrame(errorText, [&] { SetLoaderRunning(state, owner); });
}

ErrorCode dllIsLoaderRunning(uint32_t* running, char* errorText) {
    return ExportResult(errorText, running, IsLoaderRunning);
}

ErrorCode dllGetInstallDir(char* folder) {
    return ExportFolder(folder, GetInstallDir);
}

ErrorCode dllGetBinDir(char* folder) {
    return ExportFolder(folder, GetBinDir);
}

ErrorCode dllGetApplicationDataDir(char* folder) {
    const ErrorCode code = ExportFolder(folder, GetApplicationDataDir);
    // The code is tested first, so the buffer is read only after a successful copy. An empty path
    // then becomes InstallDirUnreadable.
    return code == ErrorCode::NoError && *folder == '\0' ? ErrorCode::InstallDirUnreadable : code;
}

ErrorCode dllGetStatusBar(uint32_t* active, double* percent, char* /*errorText*/) {
    return CatchErrors(nullptr, [&] {
        RequireNonNull(active, percent);
        // One call supplies both outputs, so kind and percent belong to the same reading.
        const Progress progress = GetProgress();
        *active = static_cast<uint32_t>(progress.kind);
        *percent = progress.percent;
    });
}
