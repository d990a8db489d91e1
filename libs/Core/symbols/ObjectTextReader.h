#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Core/symbols/ProgramSymbols.h"

// A program's object text becomes the image that a controller task is loaded with, and the symbols to debug it by.
//
// The image (a ".bcx" file) is little-endian 32-bit words: the version 200003, then records up to its end, each of
// them a memory space (0 program, 1 data), a start word address, a repeat count, a word count and the words. A repeat
// count of 0 stores the words one after the other; n > 0 fills n words from the start with the one word that follows.

namespace Vantorel::Stratova {

namespace BcxSpace {
inline constexpr uint32_t kProgram = 0;
inline constexpr uint32_t kData = 1;
}  // namespace BcxSpace

struct ConvertedProgram {
    std::string image;  ///< BcxProgramImage
    SymbolTables symbols;
};

/// Reads the whole text. A version other than 200003 gives 79; any other line that breaks the format gives 32
/// with ".bcx". Lines may end in LF or CR LF.
ConvertedProgram ConvertObjectText(std::string_view text);

}  // namespace Vantorel::Stratova
