#pragma once

#include <string_view>

namespace Vantorel::Platform {

/// Writes to the host program's standard output, and flushes it.
void Print(std::string_view text);

/// Tells the user something that no caller could pass on. Here that is standard error.
void ShowMessageBox(std::string_view text);

}  // namespace Vantorel::Platform
