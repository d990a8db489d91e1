#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Core/state/Limits.h"
#include "stratova/parameters.h"

// Reading and writing a controller's parameters. The operations that take an axis route to it and back; the others
// go to the axis that is routed already, which is the controller itself outside such an operation. The index picks
// the instance of a task parameter and is 0 for the others. Numbers are checked against the table first:
// InvalidParameterName with the number for a vacant one or one beyond it.

namespace Vantorel::Stratova {

void GetParameterOnAxis(uint32_t controller, uint32_t axis, uint32_t task, std::string_view name,
                        ParameterValue& value);
void GetParameterByNumberOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, double* value);
void GetStringParameterOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, char* text,
                              uint32_t size);
void PutParameterOnAxis(uint32_t controller, uint32_t axis, uint32_t task, std::string_view name,
                        const ParameterValueBlock& value);

/// A numeric parameter: an integer takes -2^31 to 2^32-1 and keeps the low 32 bits (ValueBelowMinimum and
/// ValueAboveMaximum beyond), and NaN is InvalidArgument for an integer; a float is rounded.
void SetParameterByNumberOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, double value);
/// A string parameter of at most 32 characters, else ParameterStringTooLong with the number.
void SetStringParameterOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, const char* text);

void GetParameterValue(uint32_t controller, uint32_t index, std::string_view name, ParameterValue& value);
/// Any numeric type as a double; ParameterTypeMismatch with the number for a string. `value` is written only on
/// success.
void GetParameterByNumber(uint32_t controller, uint32_t number, uint32_t index, double* value);
/// Copies the text into `text`, or fails with InvalidArgument when it and its terminator need more than `size` bytes.
void GetStringParameterByNumber(uint32_t controller, uint32_t number, uint32_t index, char* text, int32_t size);
/// Does not route: the records are those of axes 0 to 9 whatever the routing target.
void GetParameterAllAxis(uint32_t controller, std::string_view name, std::span<ParameterValue, kMaxAxes> values);
/// Reads the parameter's type and limits from the controller, then writes the value in the field of that type.
void PutParameterValue(uint32_t controller, uint32_t index, std::string_view name, const ParameterValueBlock& value);

/// Makes the controller keep its present parameters in flash.
void SaveParameters(uint32_t controller);
/// Makes the controller take its factory defaults.
void SetDefaultParameters(uint32_t controller);

}  // namespace Vantorel::Stratova
