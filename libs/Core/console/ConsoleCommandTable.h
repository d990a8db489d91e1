#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Core/console/ConsoleCommand.h"

namespace Vantorel::Stratova {

/// Every console command, sorted by keyword byte by byte.
std::span<const ConsoleCommand> ConsoleCommandTable();

/// Runs one console line: its result text, or its help, or throws the failure.
std::string RunConsoleLine(std::string_view line);

}  // namespace Vantorel::Stratova
