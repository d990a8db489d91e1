#pragma once

#include <cstdint>

#include "stratova/machine_profile.h"

// The caller's table of the machine profile, and its file. None of these touches a controller.

namespace Vantorel::Stratova {

void MachineConfOpen(MachineConfiguration& table);
void MachineConfSave(const MachineConfiguration& table);
uint32_t MachineConfProfileGetCount(const MachineConfiguration& table);
void MachineConfProfileGet(const MachineConfiguration& table, int32_t index, char* name, uint32_t* type);
void MachineConfProfileSet(MachineConfiguration& table, int32_t index, const char* name, uint32_t type);
void MachineConfProfileAdd(MachineConfiguration& table, const char* name, uint32_t type);
void MachineConfProfileRemove(MachineConfiguration& table, int32_t index);

}  // namespace Vantorel::Stratova
