#pragma once

#include "Core/link/DriveTable.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {

/// Needs the SharedSpaceLock, under which the network opens and closes.
inline void CheckNetworkOpen() {
    if (!Drives().networkOpen) {
        throw ErrorRecord(ErrorCode::NetworkNotOpen);
    }
}

/// Runs a request on a controller, with the guards in their order: controller number, lock, open network, connection.
/// Requests for one axis go to the routing target in force.
template <class Request>
decltype(auto) OnController(uint32_t controller, Request&& request) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    return request(ConnectedDrive(controller));
}

}  // namespace Vantorel::Stratova
