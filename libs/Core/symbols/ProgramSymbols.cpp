/*
 * Builds and searches the symbol tables of one program. The Add methods append each item to one
 * list and note its position under a name, a line word or an index text. IndexLines then sorts the
 * line entries, drops duplicates and derives the address entries from what is left. Lookups search
 * these sorted entries or the maps and go through the position to the item, so positions must stay
 * fixed: items are appended and never moved or removed here.
 */
#include "Core/symbols/ProgramSymbols.h"

#include <algorithm>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

using NumberEntry = SymbolTables::NumberMap::value_type;

bool KeyBelow(const NumberEntry& entry, int32_t key) {
    return entry.first < key;
}

// The binary search needs entries sorted by number. It stops at the first entry not below the key,
// which may belong to a higher number or be the end, so both are ruled out before the entry counts
// as found.
const NumberEntry* FindNumber(const SymbolTables::NumberMap& map, int32_t key) {
    const auto found = std::lower_bound(map.begin(), map.end(), key, KeyBelow);
    return found != map.end() && found->first == key ? &*found : nullptr;
}

/// Orders entries by number, and among those of one number by their place in the text. Text in the usual order is
/// already sorted, so this mostly checks.
void SortByNumberThenPosition(SymbolTables::NumberMap& map) {
    // Pairs compare by number and then by position, and positions grow in text order. The choices
    // of first and last entry in IndexLines rest on this.
    if (!std::is_sorted(map.begin(), map.end())) {
        std::sort(map.begin(), map.end());
    }
}

}  // namespace

// For example, "C:\Inc\A.H" and "c:/inc/a.h" give the same key.
std::string NameKey(std::string_view name) {
    std::string key = ToLower(name);
    std::ranges::replace(key, '\\', '/');
    return key;
}

const std::string* SymbolTables::FindLibrary(std::string_view name) const {
    const auto found = libraryNames_.find(NameKey(name));
    return found != libraryNames_.end() ? &found->second : nullptr;
}

std::string SymbolTables::FileOfIndex(uint32_t index) const {
    // The index text must be spelled as std::to_string writes it: an index stored as "07" is not
    // found for 7.
    const auto found = fileIndexes_.find(std::to_string(index));
    return found != fileIndexes_.end() ? found->second : std::string();
}

int32_t SymbolTables::FindLineForProgramCounter(uint32_t programCounter) const {
    // Addresses are stored as signed numbers, so the counter takes the same cast as in IndexLines;
    // 0x80000000 and above then match as negative keys.
    const NumberEntry* found = FindNumber(addresses_, static_cast<int32_t>(programCounter));
    if (found == nullptr) {
        throw ErrorRecord(ErrorCode::NoLineForProgramCounter, programCounter);
    }
    return Line(found->second).lineNumber;
}

int32_t SymbolTables::FindLineAtOrBelowProgramCounter(uint32_t programCounter) const {
    const auto key = static_cast<int32_t>(programCounter);
    // The entry before the first one above the counter is the answer. With statements at 0x10 and
    // 0x18, the counter 0x14 finds 0x18 as the first above and steps back to 0x10.
    const auto above = std::upper_bound(addresses_.begin(), addresses_.end(), key,
                                        [](int32_t number, const NumberEntry& entry) { return number < entry.first; });
    // Addresses that read as negative lie below 0, where the search ends.
    if (key < 0 || above == addresses_.begin() || std::prev(above)->first < 0) {
        throw ErrorRecord(ErrorCode::NoLineForProgramCounter, programCounter);
    }
    return Line(std::prev(above)->second).lineNumber;
}

uint32_t SymbolTables::FindProgramCounterForLine(uint32_t line, std::string_view file) const {
    const auto path = filePaths_.find(NameKey(file));
    if (path == filePaths_.end()) {
        throw ErrorRecord(ErrorCode::FileNotDebugged, ToLower(file));
    }
    const auto index = static_cast<uint32_t>(LeadingInteger(path->second).value_or(0));
    // The shift binds before the "|", so the key is the line with the file index above it, the
    // same form in which the line words are stored.
    const NumberEntry* found = FindNumber(lines_, static_cast<int32_t>(line | index << LineWord::kFileIndexShift));
    if (found == nullptr) {
        throw ErrorRecord(ErrorCode::NoProgramCounterForLine, line);
    }
    return Line(found->second).statementAddress;
}

bool SymbolTables::ChangeBreakpointFlag(uint32_t address, bool set) {
    const NumberEntry* found = FindNumber(addresses_, static_cast<int32_t>(address));
    if (found == nullptr) {
        return false;
    }
    // The flag lives in the item itself, so it shows through every map that holds the item's
    // position. std::get cannot fail here, since address entries are made from line entries.
    bool& flag = std::get<LineItem>(items_[found->second]).breakpoint;
    const bool changed = flag != set;
    flag = set;
    return changed;
}

// The pointers lead into the item list and become invalid when a later Add call makes that list
// grow.
std::vector<LineItem*> SymbolTables::LinesWithBreakpoints() {
    std::vector<LineItem*> lines;
    for (const auto& [lineWord, position] : lines_) {
        LineItem& line = std::get<LineItem>(items_[position]);
        if (line.breakpoint) {
            lines.push_back(&line);
        }
    }
    return lines;
}

void SymbolTables::AddLine(LineItem line) {
    // The size is read before the item is appended, which makes it the new item's position.
    lines_.emplace_back(line.lineNumber, items_.size());
    items_.emplace_back(line);
}

// Only the first ".ln" of a line word counts, and an address belongs to the last line word that first named it.
void SymbolTables::IndexLines() {
    SortByNumberThenPosition(lines_);
    // std::unique keeps the first entry of each run, which after the sort is the earliest in the
    // text. The comparison leaves positions out, because they always differ.
    lines_.erase(std::unique(lines_.begin(), lines_.end(),
                             [](const NumberEntry& kept, const NumberEntry& next) { return kept.first == next.first; }),
                 lines_.end());
    addresses_.clear();
    addresses_.reserve(lines_.size());
    for (const auto& [lineWord, position] : lines_) {
        addresses_.emplace_back(static_cast<int32_t>(Line(position).statementAddress), position);
    }
    SortByNumberThenPosition(addresses_);
    // Of the entries of one address, the last in the text stays.
    size_t kept = 0;
    // Compacts in place, as `kept` never passes `at`. The entries (16,2), (16,5), (24,7) become
    // (16,5), (24,7): the first is skipped because its successor has the same address.
    for (size_t at = 0; at < addresses_.size(); ++at) {
        if (at + 1 == addresses_.size() || addresses_[at + 1].first != addresses_[at].first) {
            addresses_[kept++] = addresses_[at];
        }
    }
    addresses_.resize(kept);
}

// The item enters the list even when the result is false; the map then still leads to the earlier
// definition of that name.
bool SymbolTables::AddDefinition(DefinitionItem definition) {
    const size_t position = items_.size();
    const int32_t storageClass = definition.storageClass;
    // Copied because the definition is moved into the list before the maps are filled.
    const std::string name = definition.name;
    items_.emplace_back(std::move(definition));
    switch (static_cast<StorageClass>(storageClass)) {
    case StorageClass::External:
        return globals_.try_emplace(name, position).second;
    case StorageClass::StructureTag:
    case StorageClass::UnionTag:
        return structures_.try_emplace(name, position).second;
    case StorageClass::TypeDefinition:
        return types_.try_emplace(name, position).second;
    default:
        // Other classes, such as locals and members, enter no map and are found by walking the
        // items from a function or a structure tag.
        return true;
    }
}

void SymbolTables::AddFile(std::string index, std::string_view path) {
    // The index is copied here and moved in the next step, so the two steps cannot change places.
    // A path or an index that comes again replaces the earlier entry.
    filePaths_.insert_or_assign(NameKey(path), index);
    fileIndexes_.insert_or_assign(std::move(index), ToLower(path));
}

void SymbolTables::AddLibrary(std::string index, std::string_view name) {
    libraryNames_.insert_or_assign(NameKey(name), index);
    libraryIndexes_.insert_or_assign(std::move(index), ToLower(name));
}

}  // namespace Vantorel::Stratova
