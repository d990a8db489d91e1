#include "Core/operations/FirmwareOperations.h"

#include "Core/operations/Guards.h"
#include "Core/requests/FirmwareLoader.h"

namespace Vantorel::Stratova {

void LoadFirmware(const std::string& fileName, uint32_t& stepCode) {
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    LoadFirmwareImages(fileName, stepCode);
}

void BurnFirmware(uint32_t& stepCode) {
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    BurnLoadedFirmware(stepCode);
}

void PluginCommand(uint32_t controller, uint32_t accessType, uint32_t mode, const std::string& fileName,
                   uint32_t& flag) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    flag = 0;
    DriveRecord& drive = ConnectedDrive(controller);
    switch (static_cast<PluginMode>(mode)) {
    case PluginMode::Load:
        LoadPlugin(drive, accessType, fileName);
        break;
    case PluginMode::ReadValid:
    case PluginMode::ReadStarted:
        flag = ReadPluginFlag(drive, static_cast<PluginMode>(mode));
        break;
    default:
        throw ErrorRecord(ErrorCode::InvalidArgument, "Mode");
    }
}

}  // namespace Vantorel::Stratova
