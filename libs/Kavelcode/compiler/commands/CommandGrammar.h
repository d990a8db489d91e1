#pragma once

// What the actions of the commands' grammar fragments name without their namespace.

#include "Kavelcode/compiler/commands/CommandSteps.h"

using Vantorel::Kavelcode::BaseType;
using Vantorel::Kavelcode::CommandSteps;
using Vantorel::Kavelcode::kAoutChannel;
using Vantorel::Kavelcode::kAoutChannels;
using Vantorel::Kavelcode::kAxisList;
using Vantorel::Kavelcode::kDinBit;
using Vantorel::Kavelcode::kDoutBit;
using Vantorel::Kavelcode::kDoutBitSpecs;
using Vantorel::Kavelcode::kFreerunAxes;
using Vantorel::Kavelcode::kIndexAxes;
using Vantorel::Kavelcode::kLinearAxes;
using Vantorel::Kavelcode::kMemoryReadTypes;
using Vantorel::Kavelcode::kMemoryWriteTypes;
using Vantorel::Kavelcode::kModbusSpaces;
using Vantorel::Kavelcode::kRampAxes;
using Vantorel::Kavelcode::kScopeDataKinds;
using Vantorel::Kavelcode::kScurveRange;
using Vantorel::Kavelcode::kSplineAxes;
using Vantorel::Kavelcode::ModbusUse;
using Vantorel::Kavelcode::Opcode;

/// The type of the values of a Modbus register type: INT16 and INT32 are INTEGER, then SINGLE and DOUBLE.
inline BaseType ModbusValueType(int64_t registerType) {
    return registerType == 2 ? BaseType::Single : registerType == 3 ? BaseType::Double : BaseType::Integer;
}

/// The form and target count of a spline segment's control word; the keyword's kind fills its low byte.
inline int64_t SplineForm(int64_t form, int64_t targets) {
    return form << 16 | targets << 8;
}
