#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

// Texts that travel as words: the bytes in memory order, four to a little-endian word.

namespace Vantorel::Stratova {

template <size_t Words>
using WordBlock = std::array<uint32_t, Words>;

/// The text, its NUL and zeros after it. The caller makes sure that the text leaves room for the NUL.
template <size_t Words>
WordBlock<Words> TextToWords(std::string_view text) {
    WordBlock<Words> block{};
    std::memcpy(block.data(), text.data(), std::min(text.size(), sizeof block - 1));
    return block;
}

/// All the block's bytes, as the controller sent them.
template <size_t Words>
void CopyWordsToBytes(const WordBlock<Words>& block, char* bytes) {
    std::memcpy(bytes, block.data(), sizeof block);
}

}  // namespace Vantorel::Stratova
