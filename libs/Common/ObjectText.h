#pragma once

#include <cstdint>

// What the compiler's assembly text, the assembler's object text and the host's program image agree on.

namespace Vantorel {

/// The version of the text formats and of the program image; every file states it.
inline constexpr int32_t kObjectTextVersion = 200003;

/// A symbol's type: the base type in bits 0-3, then three two-bit derived fields (pointer, function, array).
using TypeWord = uint32_t;
inline constexpr int64_t kHighestTypeWord = 65535;

/// The storage class of a symbol definition, as `.scl` gives it.
enum class StorageClass : int32_t {
    EndOfFunction = -1,  ///< The item "*" after a function's own items.
    Local = 1,
    External = 2,  ///< A global variable or a function.
    Member = 8,
    UnionMember = 11,
    Parameter = 9,
    StructureTag = 10,
    UnionTag = 12,
    TypeDefinition = 13,
    FrameLocal = 19,    ///< A function's result variable.
    HiddenGlobal = 20,  ///< A variable that the compiler made itself, such as the count of a loop.
    EndOfStructure = 102,
};
inline constexpr int64_t kLowestStorageClass = -1;
inline constexpr int64_t kHighestStorageClass = 215;

/// The line key of `.ln`, `.bb`, `.eb`, `.bf` and `.ef`: the source line in bits 0-19, the file index from bit 20,
/// and in linked library code the library's instance number from bit 26. -1 marks the end of a program.
namespace LineWord {
inline constexpr int32_t kEndOfProgram = -1;
inline constexpr unsigned kFileIndexShift = 20;
inline constexpr unsigned kLibraryShift = 26;
/// The instance number has six bits in a line word, so a run links at most this many libraries.
inline constexpr uint32_t kMostLibraries = 63;

constexpr int32_t MarkWithLibrary(int32_t lineWord, uint32_t instance) {
    return static_cast<int32_t>(static_cast<uint32_t>(lineWord) | instance << kLibraryShift);
}
}  // namespace LineWord

/// A `.file` index of linked library code carries the library's instance number from this bit on.
inline constexpr unsigned kFileIndexLibraryShift = 6;

/// Values of `.size`, `.dim`, `.strt` and the host's `.val` are signed 24-bit numbers.
constexpr bool FitsIn24Bits(int64_t value) {
    return value >= -8388608 && value <= 8388607;
}

}  // namespace Vantorel
