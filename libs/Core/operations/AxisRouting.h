#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "Core/state/SharedSpaceLock.h"

// Axis-routed work. The unrouted operations take no lock and address whichever axis the routing target names; the
// console calls them as they stand, and exports reach them through GuardedOperation.

namespace Vantorel::Stratova {

/// Routes the commands that follow to an axis of the controller, or with 1023 to the controller itself: 122, 132,
/// then 63, 14 (also for 1023) and 65 as SetRoutingTarget checks. Needs the SharedSpaceLock. The choice stays in
/// force until the next one.
void SelectInterDriveAxis(uint32_t controller, uint32_t axis);

/// Routes a controller's traffic to one axis of its inter-drive chain while it lives, and back to the controller
/// itself when it goes. Needs the SharedSpaceLock.
class AxisRouting {
public:
    AxisRouting(uint32_t controller, uint32_t axis);
    AxisRouting(const AxisRouting&) = delete;
    AxisRouting& operator=(const AxisRouting&) = delete;
    /// Falls back to the controller itself without any check, so that a failure of the work or of RouteBack leaves
    /// no axis selected for the requests of whoever comes next.
    ~AxisRouting();

    /// Selects the controller itself with the checks of SelectInterDriveAxis, after work that went well.
    void RouteBack() const;

private:
    uint32_t controller_;
};

/// Runs `operation` on one axis of a controller under the SharedSpaceLock, and hands back what it returns. The
/// first error is the one that is thrown; whatever happens, the routing target is the controller itself afterwards.
template <class Operation>
auto GuardedOperation(uint32_t controller, uint32_t axis, Operation&& operation) {
    const SharedSpaceLock lock;
    const AxisRouting routing(controller, axis);
    if constexpr (std::is_void_v<std::invoke_result_t<Operation>>) {
        std::forward<Operation>(operation)();
        routing.RouteBack();
    } else {
        auto result = std::forward<Operation>(operation)();
        routing.RouteBack();
        return result;
    }
}

}  // namespace Vantorel::Stratova
