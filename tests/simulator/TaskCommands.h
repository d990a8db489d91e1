#pragma once

#include <map>

#include "ControllerModel.h"

namespace Vantorel::Simulator {

/// The controller's tasks, its programs' PRINT and INPUTBOX dialogue, its inter-drive chain, the sampling of its
/// time, the LEDs of its axes and its drive information, kept in the model's `tasks`, `dialogue`, `chain`, `usage`
/// and `blinkingAxes`.
void AddTaskCommands(std::map<uint16_t, ControllerModel::Handler>& commands);

}  // namespace Vantorel::Simulator
