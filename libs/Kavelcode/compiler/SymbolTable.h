#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/ObjectText.h"
#include "Kavelcode/compiler/TypeWord.h"
#include "Kavelcode/frontend/Diagnostics.h"

namespace Vantorel::Kavelcode {

struct Dimension {
    uint32_t count = 0;  ///< 0: the dimension is absent
    uint32_t size = 0;   ///< words spanned from this dimension inward
    int32_t first = 0;   ///< the first index
};

/// One name that the program defines.
struct SymbolItem {
    enum class Kind { Plain, Tagged, Dimensioned };

    Kind kind = Kind::Plain;
    std::string name;
    int32_t value = 0;  ///< frame offset, member offset (words), or a structure's size on its end item
    StorageClass storageClass = StorageClass::External;
    TypeWord type;
    uint32_t size = 0;   ///< words of one element
    uint32_t extra = 0;  ///< a function's frame words; a variable's assigned mark
    std::string tag;     ///< the structure of a tagged item
    std::array<Dimension, 3> dims{};

    bool IsTagged() const { return kind != Kind::Plain; }
    bool IsDimensioned() const { return kind == Kind::Dimensioned; }
    /// 0 for an item without dimensions; a third dimension counts even when the second is absent.
    int DimensionCount() const;
};

/// The words that an array parameter of structures takes in the frame below its own, where its caller writes the
/// counts of its first dimensions: one for each dimension up to the last that has one element.
uint32_t CountWordsOfStructureArray(const std::array<Dimension, 3>& dims);

/// The items of one function, from its own item to its end marker, in definition order. While the function is
/// compiled, every item defined meanwhile belongs to it.
struct FunctionScope {
    SymbolItem* function = nullptr;
    std::vector<SymbolItem*> items;
    std::vector<SymbolItem*> parameters;
    std::unordered_map<std::string, std::vector<SymbolItem*>> byName;
    bool ended = false;

    /// The first item of the name whose class is one of `classes`; any class when none is given.
    SymbolItem* Find(std::string_view name, std::initializer_list<StorageClass> classes = {}) const;
};

/// The members of one structure, from its tag to its end item.
struct StructureScope {
    SymbolItem* tag = nullptr;
    std::vector<SymbolItem*> members;
    std::unordered_map<std::string, SymbolItem*> lastByName;

    const SymbolItem* Member(std::string_view name) const;
};

/// The names that a compile run defines: globals, functions with their parameters and locals, structures with
/// their members, and the compiler's hidden globals. Nothing is removed during the run.
class SymbolTable {
public:
    explicit SymbolTable(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

    /// Enters an item. A global, structure or type name that is already one of these ends the run.
    SymbolItem& Define(SymbolItem item);
    SymbolItem& DefineHidden(std::string name, TypeWord type);

    /// Every item, in definition order.
    const std::deque<std::unique_ptr<SymbolItem>>& Items() const { return items_; }
    const std::deque<std::unique_ptr<SymbolItem>>& HiddenItems() const { return hidden_; }

    // Globals.
    SymbolItem* Global(std::string_view name) const;
    bool IsDefined(std::string_view name) const;
    bool IsStructure(std::string_view name) const;
    const StructureScope* Structure(std::string_view tag) const;
    std::optional<uint32_t> StructureSize(std::string_view tag) const;
    void SetStructureSize(std::string_view tag, uint32_t size);

    // Functions.
    const FunctionScope* Function(std::string_view name) const;
    /// The offsets of the function's parameters, locals and result become relative to its final frame.
    void RebaseFrameOffsets(std::string_view function, int32_t frameCounter);

private:
    Diagnostics& diagnostics_;
    std::deque<std::unique_ptr<SymbolItem>> items_;
    std::deque<std::unique_ptr<SymbolItem>> hidden_;
    std::unordered_map<std::string, SymbolItem*> globals_;
    std::unordered_map<std::string, SymbolItem*> hiddenByName_;
    std::unordered_map<std::string, StructureScope> structures_;
    std::unordered_map<std::string, SymbolItem*> typeDefinitions_;
    std::unordered_map<std::string, FunctionScope> functions_;
    FunctionScope* openFunction_ = nullptr;
    StructureScope* openStructure_ = nullptr;
};

}  // namespace Vantorel::Kavelcode
