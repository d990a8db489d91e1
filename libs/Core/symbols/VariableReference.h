#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Core/symbols/ProgramSymbols.h"

// A caller names a program variable by a text: an optional library prefix ("name>"), an optional function prefix
// ("name:"), the variable's name, up to six indexes ("[n]", in C's forms) and members (".name", each with its own
// indexes). Letters may be in any case. The text is not trimmed, so a blank outside the brackets is part of a name.

namespace Vantorel::Stratova {

struct VariableLocation {
    std::string space;     ///< "y" for data memory, "p" for program memory
    uint32_t address = 0;  ///< a data address, or for a variable of a function its offset in the function's frame
    std::string typeText;  ///< the base type ("int", or a tag and " struct") and derived words (" array")
    bool inFunction = false;
    std::string functionName;  ///< "F" and the function's name as the symbols spell it, when inFunction
};

/// 90 to 94 with the arguments that say what was wrong.
VariableLocation ResolveVariableReference(const SymbolTables& symbols, std::string_view reference);

}  // namespace Vantorel::Stratova
