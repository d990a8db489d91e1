#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Core/parameters/ParameterFile.h"

// What the exports and the console do with parameter files. Each holds the SharedSpaceLock, and throws ErrorRecord.
// Handles may be null, which gives NullArgument. The value operations address a parameter by number and instance: 0
// for a controller parameter, the axis or the task number for the others.

namespace Vantorel::Stratova {

std::unique_ptr<ParameterFile> ParameterFileGetDefault();

/// FileOpenFailed with the path when the file cannot be read or is no XML.
std::unique_ptr<ParameterFile> ParameterFileOpen(std::string_view path);

/// Destroys the file; null is ignored.
void ParameterFileClose(std::unique_ptr<ParameterFile> file);

/// Completes the file in memory as PrepareForSave does, then replaces the file on disk; FileCreateFailed with the path
/// when that fails.
void ParameterFileSave(ParameterFile* file, std::string_view path);

/// Fails with InvalidArgument when the printed element needs `size` bytes or more, with its terminator.
std::string ParameterFileGetData(const ParameterFile* file, std::string_view name, uint32_t size);
void ParameterFileSetData(ParameterFile* file, std::string_view xml);

uint32_t ParameterFileGetAxisMask(const ParameterFile* file);
void ParameterFileSetAxisMask(ParameterFile* file, uint32_t mask);

/// At most 31 characters; InvalidArgument when the text needs `size` bytes or more, with its terminator.
std::string ParameterFileGetValueString(const ParameterFile* file, uint32_t number, uint32_t index, uint32_t size);
/// An empty or non-numeric text reads as 0.
double ParameterFileGetValue(const ParameterFile* file, uint32_t number, uint32_t index);
void ParameterFileSetValueString(ParameterFile* file, uint32_t number, uint32_t index, std::string_view text);
/// Stores the value with 16 significant digits.
void ParameterFileSetValue(ParameterFile* file, uint32_t number, uint32_t index, double value);

}  // namespace Vantorel::Stratova
