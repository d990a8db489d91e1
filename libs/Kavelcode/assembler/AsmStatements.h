#pragma once

#include <string>
#include <string_view>

#include "Kavelcode/assembler/Assembler.h"

// The statements that lay out memory, which passes 1 and 2 both assemble: "org", and "dc", "ds" and "bsc" with or
// without a label, and "EQU".

namespace Vantorel::Kavelcode {

/// "org" with a space ("p" or "y", the colon optional) and an optional address: sets the memory mode and perhaps the
/// counter, and returns the counter of that space.
uint32_t AssembleOrg(Assembler& run, std::string_view rest);

/// "dc" with values, "ds" or "bsc" with one word count: advances the counter of the memory mode and appends one
/// "%08x " word per value to `words`.
void AssembleStorage(Assembler& run, std::string_view field, std::string_view rest, std::string& words);

struct LabelStatement {
    std::string_view keyword;  ///< Empty for a label alone, else "bsc", "dc", "ds" or "EQU".
    std::string words;         ///< As AssembleStorage gives them; for an EQU its 48-bit value in 12 digits.
    uint64_t equValue = 0;     ///< The low 48 bits of an EQU's value.
};

/// What may follow a label.
LabelStatement AssembleLabelStatement(Assembler& run, std::string_view rest);

}  // namespace Vantorel::Kavelcode
