#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "Common/CStdioMemFile.h"
#include "Kavelcode/frontend/Diagnostics.h"

namespace Vantorel::Kavelcode::Precompiler {

/// The axis names that a caller defines for a run, upper case, with their numbers. NONE is axis -1. Commands write
/// axes by number, so nothing needs the name of a number.
struct AxisNames {
    std::unordered_map<std::string, int32_t> numberByName;
};

/// Reads the caller's "DEFINE <name> <number>" lines from the start of the file. Reports the first faulty line as a
/// system error and gives nothing.
std::optional<AxisNames> ReadAxisDefinitions(CStdioMemFile& definitions, Diagnostics& diagnostics);

}  // namespace Vantorel::Kavelcode::Precompiler
