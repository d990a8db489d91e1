#include "Core/api/ExportFrame.h"
#include "Core/operations/FirmwareOperations.h"
#include "stratova/firmware.h"

using namespace Vantorel::Stratova;

ErrorCode dllLoadFirmware(const char* imageFile, uint32_t* stepCode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(imageFile, stepCode);
        LoadFirmware(imageFile, *stepCode);
    });
}

ErrorCode dllBurnFirmware(uint32_t* stepCode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(stepCode);
        BurnFirmware(*stepCode);
    });
}

ErrorCode dllPluginCheckStarted(uint32_t controller, uint32_t* started, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(started);
        PluginCommand(controller, kPluginAccessNone, static_cast<uint32_t>(PluginMode::ReadStarted), "", *started);
    });
}
