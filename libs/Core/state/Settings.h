#pragma once

#include <optional>
#include <string>
#include <string_view>

// The library's settings and folders. It reads them and never writes them. No folder has to exist.

namespace Vantorel::Stratova {

/// Which kinds of link the library uses.
struct LinkSwitches {
    bool ethernet;
    bool firewire;
    bool usb;
};

/// Nothing for a value that is absent or too long.
std::optional<std::string> ReadRegistryString(std::string_view key, std::string_view name);

LinkSwitches ReadLinkSwitches();

/// Whether the service help texts and the flash commands that write are available.
bool IsMakerModeEnabled();

/// Without a final separator; empty when no installation is registered.
std::string GetInstallDir();

/// Empty when no installation is registered.
std::string GetBinDir();

/// Where the machine profiles live; empty when the system has no folder for application data, or one whose path is
/// too long for a caller's buffer.
std::string GetApplicationDataDir();

}  // namespace Vantorel::Stratova
