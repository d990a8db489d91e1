#pragma once

#include "Core/link/DriveTable.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {

/// Needs the SharedSpaceLock, under which the network opens and closes.
inline void CheckNetworkOpen() {
    if (!Drives().networkOpen) {
        throw ErrorRecord(ErrorCode::NetworkNotOpen);
    }
}

}  // namespace Vantorel::Stratova
