#pragma once

#include <cstdint>
#include <string>

#include "Core/requests/PluginCommands.h"

// Firmware for every drive of the open network, and the customer plug-in of one controller. Each operation holds the
// SharedSpaceLock for the whole of its work, which for a load or a burn takes minutes; another thread may watch its
// progress meanwhile.

namespace Vantorel::Stratova {

/// 132 before the network is open; then the loader's failures, with their step codes in `stepCode`.
void LoadFirmware(const std::string& fileName, uint32_t& stepCode);

/// Burns what the last complete load left in the drives: 124 with step code 15 when there is nothing.
void BurnFirmware(uint32_t& stepCode);

/// Loads a plug-in (mode 1) or reads one of its flags (modes 5 and 6) into `flag`: 122, the lock, 132, then `flag` is
/// 0 before the controller is asked. 146 for another mode.
void PluginCommand(uint32_t controller, uint32_t accessType, uint32_t mode, const std::string& fileName,
                   uint32_t& flag);

}  // namespace Vantorel::Stratova
