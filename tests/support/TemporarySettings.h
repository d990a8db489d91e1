#pragma once

#include <string_view>

#include "support/TemporaryFolder.h"

namespace Vantorel::Testing {

/// Points the registry and the common folders of this process and its children into a temporary folder:
/// registry.ini, appdata/ and documents/.
class TemporarySettings : public TemporaryFolder {
public:
    TemporarySettings();

    void SetRegistry(std::string_view iniText) const { Write("registry.ini", iniText); }
    void EnableMakerMode() const;
};

}  // namespace Vantorel::Testing
