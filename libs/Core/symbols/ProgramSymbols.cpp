#include "Core/symbols/ProgramSymbols.h"

#include <algorithm>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {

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
    const auto found = fileIndexes_.find(std::to_string(index));
    return found != fileIndexes_.end() ? found->second : std::string();
}

int32_t SymbolTables::FindLineForProgramCounter(uint32_t programCounter) const {
    const auto found = addresses_.find(static_cast<int32_t>(programCounter));
    if (found == addresses_.end()) {
        throw ErrorRecord(ErrorCode::NoLineForProgramCounter, programCounter);
    }
    return Line(found->second).lineNumber;
}

int32_t SymbolTables::FindLineAtOrBelowProgramCounter(uint32_t programCounter) const {
    const auto key = static_cast<int32_t>(programCounter);
    const auto above = addresses_.upper_bound(key);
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
    const auto found = lines_.find(static_cast<int32_t>(line | index << LineWord::kFileIndexShift));
    if (found == lines_.end()) {
        throw ErrorRecord(ErrorCode::NoProgramCounterForLine, line);
    }
    return Line(found->second).statementAddress;
}

bool SymbolTables::ChangeBreakpointFlag(uint32_t address, bool set) {
    const auto found = addresses_.find(static_cast<int32_t>(address));
    if (found == addresses_.end()) {
        return false;
    }
    bool& flag = std::get<LineItem>(items_[found->second]).breakpoint;
    const bool changed = flag != set;
    flag = set;
    return changed;
}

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
    const size_t position = items_.size();
    items_.emplace_back(line);
    if (lines_.try_emplace(line.lineNumber, position).second) {
        addresses_.insert_or_assign(static_cast<int32_t>(line.statementAddress), position);
    }
}

bool SymbolTables::AddDefinition(DefinitionItem definition) {
    const size_t position = items_.size();
    const int32_t storageClass = definition.storageClass;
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
        return true;
    }
}

void SymbolTables::AddFile(std::string index, std::string_view path) {
    filePaths_.insert_or_assign(NameKey(path), index);
    fileIndexes_.insert_or_assign(std::move(index), ToLower(path));
}

void SymbolTables::AddLibrary(std::string index, std::string_view name) {
    libraryNames_.insert_or_assign(NameKey(name), index);
    libraryIndexes_.insert_or_assign(std::move(index), ToLower(name));
}

}  // namespace Vantorel::Stratova
