#include "Core/state/Settings.h"

#include "Common/PathText.h"
#include "Platform/SystemSettings.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kMakerKey = R"(SOFTWARE\Vantorel)";
constexpr std::string_view kProductKey = R"(SOFTWARE\Vantorel\Stratova)";
constexpr std::string_view kServiceModeSwitch = "{2B3A5545-58AD-40a7-ABA3-44BA060E63FC}";
constexpr std::string_view kDefaultServiceModeKey = "{5D0E7A19-C3B6-41f8-9E27-3A6B0D5C4F71}";
constexpr size_t kMaxValueLength = 254;
/// Callers hold a folder in a buffer of the system's longest path, with its terminator.
constexpr size_t kMaxFolderLength = 4095;

bool ReadSwitch(std::string_view name, bool whenUnreadable) {
    const std::optional<std::string> value = ReadRegistryString(kProductKey, name);
    return value ? *value == "TRUE" : whenUnreadable;
}

std::string FolderBelow(std::string_view parent, std::string_view name) {
    return parent.empty() ? "" : JoinPath(parent, name);
}

}  // namespace

std::optional<std::string> ReadRegistryString(std::string_view key, std::string_view name) {
    std::optional<std::string> value = Platform::ReadRegistryValue(key, name);
    return value && value->size() <= kMaxValueLength ? value : std::nullopt;
}

LinkSwitches ReadLinkSwitches() {
    return {
        .ethernet = ReadSwitch("UseEthernet", true),
        .firewire = ReadSwitch("UseFirewire", false),
        .usb = ReadSwitch("UseUSB", true),
    };
}

bool IsMakerModeEnabled() {
    const std::string key = ReadRegistryString(kProductKey, "ServiceModeKey").value_or("");
    return ReadRegistryString(kMakerKey, kServiceModeSwitch) == (key.empty() ? kDefaultServiceModeKey : key);
}

std::string GetInstallDir() {
    return std::string(TrimRight(ReadRegistryString(kProductKey, "InstallDir").value_or(""), kPathSeparators));
}

std::string GetBinDir() {
    return FolderBelow(GetInstallDir(), "Bin");
}

std::string GetApplicationDataDir() {
    std::string folder = FolderBelow(Platform::CommonApplicationDataFolder(), "Vantorel/Stratova");
    return folder.size() <= kMaxFolderLength ? folder : "";
}

}  // namespace Vantorel::Stratova
