#pragma once

#include <string>
#include <string_view>

#include "Kavelcode/assembler/Assembler.h"

// The passes of an assembler run, each over the whole text that the one before it gave. A failure ends a pass with
// an AsmExit.

namespace Vantorel::Kavelcode {

/// Pass 0, for programs: replaces each library call by a call of the linked function, and appends the code of what
/// was linked after the program's own lines. Every line ends with a line feed.
std::string ExpandLibraryCalls(Assembler& run, std::string_view program);

/// Enters every label and EQU, with the addresses that data gives them; instructions are not yet counted. In a
/// library it also checks the nesting of function blocks.
void AssemblerPass1(Assembler& run, std::string_view text);

/// Encodes instructions and data, gives labels of the program space their final addresses, and leaves operands that
/// name them for pass 3. A library's result is its object.
std::string AssemblerPass2(Assembler& run, std::string_view text);

/// For programs: resolves what pass 2 left open, and drops what a program object does not hold.
std::string AssemblerPass3(Assembler& run, std::string_view text);

}  // namespace Vantorel::Kavelcode
