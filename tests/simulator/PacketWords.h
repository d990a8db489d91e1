#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Little-endian words in the packets that the simulated controllers take and give, as this machine lays them out.

namespace Vantorel::Simulator {

/// 0 past the end of the bytes.
inline uint32_t WordAt(std::string_view bytes, size_t offset) {
    uint32_t word = 0;
    if (offset + 4 <= bytes.size()) {
        std::memcpy(&word, bytes.data() + offset, 4);
    }
    return word;
}

inline void PutWord(std::string& bytes, size_t offset, uint32_t word) {
    std::memcpy(bytes.data() + offset, &word, 4);
}

}  // namespace Vantorel::Simulator
