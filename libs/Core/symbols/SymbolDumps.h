#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Core/symbols/ProgramSymbols.h"

// The symbols of a program written out for people to inspect: as six text dumps, one for the item list and one for
// each map, and as one XML text. Maps are written in ascending key order.

namespace Vantorel::Stratova {

enum class SymbolDump { RefList, GlbDefMap, StructDefMap, TypeDefMap, LineMap, AddressMap };

/// The dumps in the order in which they are written, each with the start of its file name: "RefList%d_%d.dmp"
/// with the controller and the task.
inline constexpr std::array<std::pair<SymbolDump, std::string_view>, 6> kSymbolDumps{{
    {SymbolDump::RefList, "RefList"},
    {SymbolDump::GlbDefMap, "GlbDefMap"},
    {SymbolDump::StructDefMap, "StructDefMap"},
    {SymbolDump::TypeDefMap, "TypeDefMap"},
    {SymbolDump::LineMap, "LineMap"},
    {SymbolDump::AddressMap, "AddressMap"},
}};

std::string DumpSymbols(const SymbolTables& symbols, SymbolDump dump);

/// "<data>" with the items, the maps, the included files and the linked libraries.
std::string ReferencesXml(const SymbolTables& symbols);

}  // namespace Vantorel::Stratova
