#include "Core/requests/TaskControl.h"

#include "Core/link/CommandChannel.h"

namespace Vantorel::Stratova {

uint32_t ReadFatalError(DriveRecord& drive) {
    SendCommand(drive, {Command::ReadFatalError});
    return FetchResult(drive)[0];
}

}  // namespace Vantorel::Stratova
