#pragma once

#include <string>
#include <vector>

namespace Vantorel::Platform {

/// Starts a program found on the PATH with these arguments, without a shell, and waits for it to end. False when it
/// could not be started.
bool RunProgram(const std::vector<std::string>& commandLine);

}  // namespace Vantorel::Platform
