#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A customer plug-in, built for one controller type, firmware version and load address. Little-endian: the file's
// checksum over every word from offset 8 on, the firmware checksum that the controller checks at the end, the three
// words it was built for, a reserved word, the number of data words and the data words.

namespace Vantorel::Stratova {

struct PluginImage {
    uint32_t firmwareChecksum = 0;
    uint32_t firmwareVersion = 0;
    uint32_t controllerType = 0;
    uint32_t loadAddress = 0;
    std::vector<uint32_t> words;
};

/// 36 with the reason for a file that is short or corrupt; the checksum is tested before the lengths.
PluginImage ReadPluginImageFile(std::string_view bytes);

}  // namespace Vantorel::Stratova
