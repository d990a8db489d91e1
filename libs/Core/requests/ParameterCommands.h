#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Core/link/DriveTable.h"
#include "Core/state/Limits.h"
#include "stratova/parameters.h"

// The commands that read and write a controller's parameters. They go to the axis that the routing target names; the
// index picks the instance of a task parameter, and is 0 for the others. A name is found in any letter case, else
// InvalidParameterName with the upper-cased name, before anything is sent.

namespace Vantorel::Stratova {

/// One parameter with its type and limits. The record gets the upper-cased name, and may hold part of the value when
/// a later transaction fails. The controller's type must be the table's (ParameterTypeMismatch). A string comes in
/// four pieces of eight bytes, of which 31 characters are kept.
void ReadControllerParameter(DriveRecord& drive, uint32_t index, std::string_view name, ParameterValue& record);

/// One numeric axis parameter on all ten axes, whose limits are those that axis 0 reports. Only the first record gets
/// the name. A string parameter gives StringParameterInGetAll.
void ReadParameterAllAxes(DriveRecord& drive, std::string_view name, std::span<ParameterValue, kMaxAxes> records);

/// Writes the record's value in the field that its valueType names, upper-casing its name in place. A number outside
/// the record's limits is refused (EncodeParameterValue); a string goes in four pieces. Nothing is fetched.
void WriteControllerParameter(DriveRecord& drive, uint32_t index, ParameterValue& record);

enum class ParameterStore : uint32_t { RestoreDefaults = 1, StoreToFlash = 2 };

/// The controller takes a few seconds for either; the result is fetched after a pause of 4 s.
void SendParameterStore(DriveRecord& drive, ParameterStore mode);

}  // namespace Vantorel::Stratova
