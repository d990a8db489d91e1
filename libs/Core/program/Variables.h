#pragma once

#include <cstdint>
#include <string_view>

#include "stratova/debugging.h"

// A program's variables by name. The name is resolved against the task's symbols; the value travels at its data
// address, or for a variable of a function relative to the task's current context.

namespace Vantorel::Stratova {

void GetVarAddress(uint32_t controller, uint32_t task, std::string_view reference, VariableValueRecord& variable);
void GetIntrinsicVariable(uint32_t controller, uint32_t task, std::string_view reference,
                          VariableValueRecord& variable);
void PutIntrinsicVariable(uint32_t controller, uint32_t task, VariableValueRecord& variable);

}  // namespace Vantorel::Stratova
