#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Common/CoffDefinition.h"
#include "Common/TextMap.h"
#include "Kavelcode/assembler/Assembler.h"

// A library object (".lco") as the linker needs it: one item for each line that means something, in file order, and
// maps from the names of functions, blocks and definitions to the index of their item.

namespace Vantorel::Kavelcode {

/// ".ln", ".bb", ".eb", ".bf" or ".ef".
struct LineItem {
    std::string_view directive;
    int32_t lineWord;
    std::string comment;  ///< From its ";" on; empty when the line has none.
};

/// ".blf" (a function that programs call) or ".bif" (one that only the library's own functions call).
struct FunctionItem {
    std::string name;
    bool internal;
    std::string comment;
    uint32_t frameWords = 0;  ///< From the matching ".elf".
    std::string fileName;     ///< Of the source file the function came from, for messages.
};

/// ".elf" or ".eif".
struct FunctionEndItem {
    bool internal;
    std::string comment;
};

/// ".big" (a global variable's block) or ".bic" (a constant pool's).
struct BlockItem {
    std::string name;
    bool constants;
};

/// ".eig" or ".eic".
struct BlockEndItem {
    bool constants;
};

struct VersionItem {
    int32_t version;
};

struct FileItem {
    int32_t index;
    std::string name;  ///< In lower case.
};

struct OrgItem {
    MemorySpace space;
};

struct CommentItem {
    std::string text;  ///< From its ";" on.
};

/// "dc" or "ds" without a label.
struct StorageItem {
    std::string text;  ///< The statement without its indentation.
};

struct LabelItem {
    std::string label;
    std::string statement;  ///< A blank, the operation, a blank and its operands.
    bool storage;           ///< The operation is "bsc", "dc" or "ds", not empty.
};

/// An instruction's words (".obj").
struct CodeItem {
    enum class Kind {
        Words,        ///< Constant words.
        External,     ///< The word after "%EXT" names a symbol.
        CallFrame,    ///< "%LIB *": the frame of a call into another library.
        LibraryCall,  ///< "%LIB" and a library name, "@" and a function.
    };

    Kind kind;
    std::string opcode;
    /// Words: the operand words as they stood. External: the symbol. LibraryCall: what followed "%LIB ".
    std::string operands;
};

using LibraryItem = std::variant<LineItem, CoffDefinition, FunctionItem, FunctionEndItem, BlockItem, BlockEndItem,
                                 VersionItem, FileItem, OrgItem, CommentItem, StorageItem, LabelItem, CodeItem>;

struct LibraryObject {
    std::vector<LibraryItem> items;
    // Each map leads from a name to the index of its item.
    TextMap<size_t> globals;          ///< Definitions of storage class 2.
    TextMap<size_t> structures;       ///< Definitions of storage classes 10 and 12.
    TextMap<size_t> typeDefinitions;  ///< Definitions of storage class 13.
    TextMap<size_t> functions;        ///< ".blf"; a name met twice leads to the later one.
    TextMap<size_t> internalFunctions;
    TextMap<size_t> globalBlocks;
    TextMap<size_t> constantBlocks;
    std::vector<size_t> files;  ///< The ".file" items, in file order.
};

/// A library object that cannot be linked.
struct LibraryFormatError {
    int32_t line;  ///< 1-based, in the library file.
    bool wrongVersion;
};

/// Reads an object that the assembler made of a library. Throws a LibraryFormatError at the first line that breaks
/// the format.
LibraryObject ReadLibraryObject(std::string_view text);

}  // namespace Vantorel::Kavelcode
