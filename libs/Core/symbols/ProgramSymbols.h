#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Common/CoffDefinition.h"
#include "Common/ObjectText.h"

// The symbols of one program, as its object text gives them: every line that carries debugging information is one
// item, kept in the order of the text, and maps find items by name, by source line and by program address.

namespace Vantorel::Stratova {

/// A ".ln" line: the first instruction of a statement. The address is one above that instruction's, as the
/// assembler writes it; the controller is addressed with the address minus 1.
struct LineItem {
    int32_t lineNumber = 0;
    uint32_t statementAddress = 0;
    bool breakpoint = false;  ///< a breakpoint is set at this statement on the controller
};

/// ".bb", ".eb", ".bf" and ".ef": where a block or a function begins and ends.
enum class BoundaryKind { BlockStart, BlockEnd, FunctionStart, FunctionEnd };

struct BoundaryItem {
    BoundaryKind kind;
    int32_t lineNumber = 0;
    uint32_t address = 0;
};

/// A ".def" ... ".endef" block. Plain definitions have no tag; dimensioned ones have at least one dimension, and
/// their unused dimensions are zeros.
struct DefinitionItem {
    CoffDefinition::Form form = CoffDefinition::Form::Plain;
    std::string name;  ///< as the object text spells it: "F" and the upper-case name, "@" and a library instance
    std::string tag;
    uint32_t value = 0;
    int32_t storageClass = 0;
    TypeWord type = 0;
    uint32_t size = 0;
    std::array<CoffDimension, CoffDefinition::kMostDimensions> dimensions{};
};

using SymbolItem = std::variant<LineItem, BoundaryItem, DefinitionItem>;

/// Names of files and libraries are compared in lower case, with both kinds of path separator as one.
std::string NameKey(std::string_view name);

class SymbolTables {
public:
    /// Items by name or number, each the item's position in Items().
    using NameMap = std::map<std::string, size_t, std::less<>>;
    /// Sorted by number, one entry for each. A program has a statement for nearly every line, so these are flat:
    /// a node apiece would cost an allocation for every line and a walk through scattered memory to find one.
    using NumberMap = std::vector<std::pair<int32_t, size_t>>;
    /// Decimal index text to lower-case name, and back.
    using IndexMap = std::map<std::string, std::string, std::less<>>;

    const std::vector<SymbolItem>& Items() const { return items_; }
    const NameMap& Globals() const { return globals_; }
    const NameMap& Structures() const { return structures_; }
    const NameMap& Types() const { return types_; }
    /// The first ".ln" item of each line word.
    const NumberMap& Lines() const { return lines_; }
    /// The item of the last line whose first ".ln" had this statement address.
    const NumberMap& Addresses() const { return addresses_; }
    const IndexMap& FileIndexes() const { return fileIndexes_; }
    const IndexMap& LibraryIndexes() const { return libraryIndexes_; }

    const DefinitionItem* Definition(size_t position) const { return std::get_if<DefinitionItem>(&items_[position]); }
    const LineItem& Line(size_t position) const { return std::get<LineItem>(items_[position]); }

    /// The instance number text of a linked library, by its name in any case; null when none is linked so.
    const std::string* FindLibrary(std::string_view name) const;

    /// The lower-case path of a file index; empty when the program names no such file.
    std::string FileOfIndex(uint32_t index) const;

    /// The line word of the statement at exactly this address: 86 with the counter when there is none.
    int32_t FindLineForProgramCounter(uint32_t programCounter) const;
    /// The line word of the statement at the highest address that is not above the counter: 86 when there is none.
    int32_t FindLineAtOrBelowProgramCounter(uint32_t programCounter) const;
    /// The statement address of a line of a file named in any case: 87, then 85.
    uint32_t FindProgramCounterForLine(uint32_t line, std::string_view file) const;

    /// Whether the flag of the statement at this address changed; an address without a statement changes nothing.
    bool SetBreakpointFlag(uint32_t address) { return ChangeBreakpointFlag(address, true); }
    bool ClearBreakpointFlag(uint32_t address) { return ChangeBreakpointFlag(address, false); }
    /// Every statement whose breakpoint is set, in the order of their line words. The caller clears them one by one.
    std::vector<LineItem*> LinesWithBreakpoints();

    /// Filling, in object-text order. False when a definition's name is already in the map that it enters.
    /// Lines() and Addresses() are complete once IndexLines() has run after the last AddLine().
    void AddLine(LineItem line);
    void AddBoundary(BoundaryItem boundary) { items_.emplace_back(boundary); }
    bool AddDefinition(DefinitionItem definition);
    void AddFile(std::string index, std::string_view path);
    void AddLibrary(std::string index, std::string_view name);
    void IndexLines();

private:
    bool ChangeBreakpointFlag(uint32_t address, bool set);

    std::vector<SymbolItem> items_;
    NameMap globals_;
    NameMap structures_;
    NameMap types_;
    NumberMap lines_;
    NumberMap addresses_;
    IndexMap fileIndexes_;
    IndexMap filePaths_;  ///< NameKey of the path to its index text
    IndexMap libraryIndexes_;
    IndexMap libraryNames_;  ///< NameKey of the name to its index text
};

}  // namespace Vantorel::Stratova
