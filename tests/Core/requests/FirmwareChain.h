#pragma once

#include <cstdint>

#include "ControllerModel.h"

namespace Vantorel::Stratova {

/// A controller of type 7 with the axes 0 and 1, of type 2, on its chain, all ready to take firmware. Its own DSP
/// firmware has the version given.
inline void SetChainReadyForFirmware(Simulator::ControllerModel& model, uint32_t firmwareVersion) {
    model.driveData.dspMemory[0x80000000] = firmwareVersion;
    model.driveData.devices[1023].fullVersion = {5, 3, 0, 0};
    model.chain.reset = {1, 0xFFFFFFFF, 0x30800000, 2, 0b11, 0};
    model.firmware.deviceCount = 3;
    model.firmware.axisMask = 0b11;
    model.firmware.devices[0] = {.deviceType = 2, .revision = 5};
    model.firmware.devices[1] = {.deviceType = 2, .revision = 5};
    model.firmware.devices[1023] = {.deviceType = 7, .revision = 1};
}

}  // namespace Vantorel::Stratova
