#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Kavelcode/assembler/LibraryObject.h"

// Writes items of a library object back as assembly text, to be appended to a program. Every name of the library
// gets "@" and the library's instance number, so that two libraries never meet in one name; line words and file
// indexes carry the number too.

namespace Vantorel::Kavelcode {

class LibraryCodeWriter {
public:
    /// `callValues` holds, by item index, the frame words of each call's callee and the callee library's number.
    LibraryCodeWriter(std::string& out, const LibraryObject& object, uint32_t instance,
                      const std::unordered_map<size_t, uint32_t>& callValues)
        : out_(out), object_(object), instance_(instance), callValues_(callValues) {}

    static void WriteOrigin(std::string& out, MemorySpace space);

    /// The ".lib" line and the library's ".file" lines, once for each library in a run.
    void WriteLibraryLines(std::string_view libraryPath);

    /// The function that begins at `start`, up to its end.
    void EmitFunctionBlock(size_t start);

    /// The structure whose tag is at `start`, its members and its end.
    void EmitStructureDefinition(size_t start);

    /// The global block or the constant block that begins at `start`.
    void EmitDataBlock(size_t start);

    void WriteCoffSymbol(const CoffDefinition& definition);

private:
    std::string Marked(std::string_view name) const;
    void WriteCode(size_t index, const CodeItem& code);
    void WriteLine(const LineItem& line);

    std::string& out_;
    const LibraryObject& object_;
    uint32_t instance_;
    const std::unordered_map<size_t, uint32_t>& callValues_;
};

/// The library and function that a call names after "%LIB ": the library up to the first "@", blanks and all, and
/// the function up to a blank or tab, after which only blanks and tabs may follow. Nothing when it is malformed.
struct LibraryCallTarget {
    std::string_view library;
    std::string_view function;
};
std::optional<LibraryCallTarget> SplitLibraryCallTarget(std::string_view target);

}  // namespace Vantorel::Kavelcode
