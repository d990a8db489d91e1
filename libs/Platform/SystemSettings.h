#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the machine's administrator has set up. Everything is looked up anew at each call.

namespace Vantorel::Platform {

/// A text value of the registry, which here is the INI file $STRATOVA_REGISTRY. Key and name match in any case.
std::optional<std::string> ReadRegistryValue(std::string_view key, std::string_view name);

/// $STRATOVA_APPDATA; empty when the folder cannot be obtained.
std::string CommonApplicationDataFolder();

/// $STRATOVA_DOCUMENTS; empty when the folder cannot be obtained.
std::string CommonDocumentsFolder();

}  // namespace Vantorel::Platform
