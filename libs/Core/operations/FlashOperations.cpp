#include "Core/operations/FlashOperations.h"

#include <optional>

#include "Core/operations/Guards.h"
#include "Core/requests/FlashCommand.h"
#include "Core/state/Limits.h"
#include "Core/state/Settings.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {

void FlashCommand(uint32_t controller, uint32_t operation, uint32_t valueType, uint32_t index,
                  FlashValueRecord& record) {
    if (operation != FlashOperation_Read && !IsMakerModeEnabled()) {
        throw ErrorRecord(ErrorCode::FlashAccessDenied);
    }
    // Saving the whole flash takes the controller longer than a usual answer.
    std::optional<OverrideEthernetTimeouts> slowAnswer;
    if (operation == FlashOperation_Save) {
        slowAnswer.emplace(std::chrono::milliseconds(2000), 6);
    }
    CheckNetworkOpen();
    CheckControllerNumber(controller);
    SendFlashCommand(ConnectedDrive(controller), operation, valueType, index, record);
}

}  // namespace Vantorel::Stratova
