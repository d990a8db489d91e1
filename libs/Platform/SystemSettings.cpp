#include "Platform/SystemSettings.h"

#include <cstdlib>
#include <sstream>

#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Platform {
namespace {

std::string EnvironmentOr(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr ? value : fallback;
}

}  // namespace

std::optional<std::string> ReadRegistryValue(std::string_view key, std::string_view name) {
    std::istringstream file(ReadFile(EnvironmentOr("STRATOVA_REGISTRY", "/etc/stratova/registry.ini")).value_or(""));
    bool inKey = false;
    for (std::string text; std::getline(file, text);) {
        std::string_view line = text;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with('[')) {
            inKey = EqualsIgnoringCase(line.substr(1, line.rfind(']') - 1), key);
        } else if (const size_t equals = line.find('=');
                   inKey && equals != line.npos && EqualsIgnoringCase(line.substr(0, equals), name)) {
            return std::string(line.substr(equals + 1));
        }
    }
    return std::nullopt;
}

std::string CommonApplicationDataFolder() {
    return EnvironmentOr("STRATOVA_APPDATA", "/var/lib");
}

std::string CommonDocumentsFolder() {
    return EnvironmentOr("STRATOVA_DOCUMENTS", "/usr/local/share");
}

}  // namespace Vantorel::Platform
