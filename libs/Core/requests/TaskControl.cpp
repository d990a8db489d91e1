#include "Core/requests/TaskControl.h"

#include "Core/link/CommandChannel.h"

namespace Vantorel::Stratova {

uint32_t ReadFatalError(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadFatalError});
    return FetchResult(drive)[0];
}

void SendRebootCommand(DriveRecord& drive, uint32_t first, uint32_t second) {
    RouteToControllerItself();
    SendCommand(drive, {Command::Reboot, {first, second}});
}

}  // namespace Vantorel::Stratova
