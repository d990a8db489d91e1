#include "support/TemporarySettings.h"

#include <cstdlib>

namespace Vantorel::Testing {

TemporarySettings::TemporarySettings() {
    ::setenv("STRATOVA_REGISTRY", PathOf("registry.ini").c_str(), 1);
    ::setenv("STRATOVA_APPDATA", PathOf("appdata").c_str(), 1);
    ::setenv("STRATOVA_DOCUMENTS", PathOf("documents").c_str(), 1);
}

void TemporarySettings::EnableMakerMode() const {
    SetRegistry(
        "[SOFTWARE\\Vantorel]\n{2B3A5545-58AD-40a7-ABA3-44BA060E63FC}={5D0E7A19-C3B6-41f8-9E27-3A6B0D5C4F71}\n");
}

}  // namespace Vantorel::Testing
