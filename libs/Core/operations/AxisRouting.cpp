#include "Core/operations/AxisRouting.h"

#include "Core/link/CommandChannel.h"
#include "Core/operations/Guards.h"
#include "Core/state/Limits.h"

namespace Vantorel::Stratova {

void SelectInterDriveAxis(uint32_t controller, uint32_t axis) {
    CheckControllerNumber(controller);
    CheckNetworkOpen();
    SetRoutingTarget(controller, axis);
}

AxisRouting::AxisRouting(uint32_t controller, uint32_t axis) : controller_(controller) {
    SelectInterDriveAxis(controller, axis);
}

AxisRouting::~AxisRouting() {
    RouteToControllerItself();
}

void AxisRouting::RouteBack() const {
    SelectInterDriveAxis(controller_, kControllerItself);
}

}  // namespace Vantorel::Stratova
