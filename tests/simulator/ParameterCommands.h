#pragma once

#include <map>

#include "ControllerModel.h"

namespace Vantorel::Simulator {

/// Reading, writing and storing parameters, kept in the model's `parameters`. Types come from the library's table,
/// which stands for what the controller's firmware knows; the words are packed here from the protocol.
void AddParameterCommands(std::map<uint16_t, ControllerModel::Handler>& commands);

}  // namespace Vantorel::Simulator
