/*
 * Stores the names a program defines and indexes them for lookup. Define() takes ownership of each
 * item in one deque and then enters a plain pointer to it in the maps that its storage class calls
 * for. Two pointers, to the open function and the open structure, carry state from one call to the
 * next, so items must arrive in source order: a function or tag first, then what belongs to it,
 * then the end marker. Hidden globals are kept in a deque and map of their own.
 */
#include "Kavelcode/compiler/SymbolTable.h"

#include <fmt/printf.h>

#include <algorithm>

namespace Vantorel::Kavelcode {

// The highest dimension is tested first, so counts of 4, 0, 2 give 3 and 4, 0, 0 give 1. A
// dimensioned item whose counts are all 0 still gives 1.
int SymbolItem::DimensionCount() const {
    if (!IsDimensioned()) {
        return 0;
    }
    return dims[2].count != 0 ? 3 : dims[1].count == 0 ? 1 : 2;
}

uint32_t CountWordsOfStructureArray(const std::array<Dimension, 3>& dims) {
    // Tested from the last dimension back: counts 1, 5, 1 give 3, counts 1, 5, 4 give 1, and 5, 4,
    // 0 give 0, since an absent dimension has count 0 and not 1.
    return dims[2].count == 1 ? 3 : dims[1].count == 1 ? 2 : dims[0].count == 1 ? 1 : 0;
}

SymbolItem* FunctionScope::Find(std::string_view name, std::initializer_list<StorageClass> classes) const {
    const auto named = byName.find(std::string(name));
    if (named == byName.end()) {
        return nullptr;
    }
    for (SymbolItem* item : named->second) {
        if (classes.size() == 0 || std::ranges::find(classes, item->storageClass) != classes.end()) {
            return item;
        }
    }
    return nullptr;
}

const SymbolItem* StructureScope::Member(std::string_view name) const {
    // When a member name repeats, the later definition is found here, while `members` keeps both.
    const auto member = lastByName.find(std::string(name));
    return member != lastByName.end() ? member->second : nullptr;
}

SymbolItem& SymbolTable::Define(SymbolItem definition) {
    const StorageClass storage = definition.storageClass;
    const std::string& name = definition.name;
    // Only these classes share one name space. Parameters, locals and members skip the check, so
    // their names may repeat.
    if (storage == StorageClass::External || storage == StorageClass::StructureTag ||
        storage == StorageClass::UnionTag || storage == StorageClass::TypeDefinition) {
        if (globals_.contains(name)) {
            diagnostics_.Unrecoverable(fmt::sprintf("Symbol %s previously defined as a global type", name));
        }
        if (structures_.contains(name)) {
            diagnostics_.Unrecoverable(fmt::sprintf("Symbol %s previously defined as a structure or union type", name));
        }
        if (typeDefinitions_.contains(name)) {
            diagnostics_.Unrecoverable(fmt::sprintf("Symbol %s previously defined as a type definition", name));
        }
    }
    // `name` refers into `definition`, which is moved from here, so the code below reads
    // item.name. The deque holds pointers, so an item keeps its address as the table grows.
    SymbolItem& item = *items_.emplace_back(std::make_unique<SymbolItem>(std::move(definition)));
    item.extra = 0;

    const bool startsFunction = storage == StorageClass::External && item.type.IsFunction();
    if (startsFunction) {
        FunctionScope& scope = functions_[item.name];
        scope = FunctionScope{};
        scope.function = &item;
        // An unordered_map keeps its elements in place when it rehashes, so this pointer survives
        // later insertions.
        openFunction_ = &scope;
    }
    // Runs after the scope is opened and before it is closed, so the function's own item comes
    // first in its list and the end marker last.
    if (openFunction_ != nullptr) {
        openFunction_->items.push_back(&item);
        openFunction_->byName[item.name].push_back(&item);
        if (storage == StorageClass::Parameter) {
            openFunction_->parameters.push_back(&item);
        }
        if (storage == StorageClass::EndOfFunction) {
            openFunction_->ended = true;
            openFunction_ = nullptr;
        }
    }

    switch (storage) {
    case StorageClass::External:
        globals_[item.name] = &item;
        break;
    case StorageClass::StructureTag:
    case StorageClass::UnionTag: {
        StructureScope& scope = structures_[item.name];
        scope.tag = &item;
        openStructure_ = &scope;
        break;
    }
    case StorageClass::TypeDefinition:
        typeDefinitions_[item.name] = &item;
        break;
    case StorageClass::Member:
        // A member that arrives with no structure open is still owned by the table, but no
        // structure lists it.
        if (openStructure_ != nullptr) {
            openStructure_->members.push_back(&item);
            openStructure_->lastByName[item.name] = &item;
        }
        break;
    case StorageClass::EndOfStructure:
        openStructure_ = nullptr;
        break;
    default:
        break;
    }
    return item;
}

SymbolItem& SymbolTable::DefineHidden(std::string name, TypeWord type) {
    SymbolItem& item = *hidden_.emplace_back(std::make_unique<SymbolItem>());
    item.name = std::move(name);
    item.storageClass = StorageClass::HiddenGlobal;
    item.type = type;
    // ValueWords() gives 0 for bases such as STRING, and the minimum of 1 keeps such an item from
    // having no size; a DOUBLE gets 2.
    item.size = std::max<uint32_t>(ValueWords(type.Base()), 1);
    hiddenByName_[item.name] = &item;
    return item;
}

SymbolItem* SymbolTable::Global(std::string_view name) const {
    const auto global = globals_.find(std::string(name));
    return global != globals_.end() ? global->second : nullptr;
}

// Hidden names count here, although Global() does not find them.
bool SymbolTable::IsDefined(std::string_view name) const {
    const std::string key(name);
    return globals_.contains(key) || structures_.contains(key) || typeDefinitions_.contains(key) ||
           hiddenByName_.contains(key);
}

bool SymbolTable::IsStructure(std::string_view name) const {
    return structures_.contains(std::string(name));
}

const StructureScope* SymbolTable::Structure(std::string_view tag) const {
    const auto structure = structures_.find(std::string(tag));
    return structure != structures_.end() ? &structure->second : nullptr;
}

std::optional<uint32_t> SymbolTable::StructureSize(std::string_view tag) const {
    const StructureScope* structure = Structure(tag);
    return structure != nullptr ? std::optional(structure->tag->size) : std::nullopt;
}

void SymbolTable::SetStructureSize(std::string_view tag, uint32_t size) {
    if (const StructureScope* structure = Structure(tag)) {
        // The size lives on the tag's item, where StructureSize() reads it. An unknown tag is
        // ignored.
        structure->tag->size = size;
    }
}

const FunctionScope* SymbolTable::Function(std::string_view name) const {
    if (Global(name) == nullptr) {
        return nullptr;
    }
    const auto function = functions_.find(std::string(name));
    return function != functions_.end() ? &function->second : nullptr;
}

void SymbolTable::RebaseFrameOffsets(std::string_view function, int32_t frameCounter) {
    const FunctionScope* scope = Function(function);
    if (scope == nullptr) {
        return;
    }
    for (SymbolItem* item : scope->items) {
        if (item->storageClass == StorageClass::Parameter || item->storageClass == StorageClass::Local ||
            item->storageClass == StorageClass::FrameLocal) {
            // With a frame counter of 10, offset 3 becomes 7. A second call with the same counter
            // would turn 7 back into 3, so this must run once per function.
            item->value = frameCounter - item->value;
        }
    }
}

}  // namespace Vantorel::Kavelcode
