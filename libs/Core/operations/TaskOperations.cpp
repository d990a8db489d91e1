#include "Core/operations/TaskOperations.h"

#include "Core/operations/Guards.h"
#include "Core/requests/TaskControl.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {

uint32_t GetFatalError(uint32_t controller) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    return ReadFatalError(ConnectedDrive(controller));
}

}  // namespace Vantorel::Stratova
