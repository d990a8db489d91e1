#pragma once

#include <cstdint>

#include "Core/link/CommandChannel.h"
#include "Core/operations/Guards.h"
#include "Core/state/Limits.h"

namespace Vantorel::Stratova {

/// Routes a controller's traffic to one axis of its inter-drive chain while it lives, and back to the controller
/// itself when it goes, after a failure too. Needs the SharedSpaceLock.
class AxisRouting {
public:
    AxisRouting(uint32_t controller, uint32_t axis) {
        CheckControllerNumber(controller);
        CheckNetworkOpen();
        SetRoutingTarget(controller, axis);
    }
    AxisRouting(const AxisRouting&) = delete;
    AxisRouting& operator=(const AxisRouting&) = delete;
    ~AxisRouting() { RouteToControllerItself(); }
};

}  // namespace Vantorel::Stratova
