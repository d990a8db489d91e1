#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "Common/FlatTextMap.h"
#include "Common/TextMap.h"

// The state of one assembler run, which every pass reads and changes.

namespace Vantorel::Kavelcode {

/// Ends the pass that raises it. The driver reports it with the line of that pass's input.
class AsmExit : public std::exception {
public:
    AsmExit(int32_t line, std::string text) : line_(line), text_(std::move(text)) {}

    int32_t Line() const { return line_; }
    const std::string& Text() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int32_t line_;
    std::string text_;
};

enum class MemorySpace : uint8_t { None, Program, Data };

constexpr char LetterOf(MemorySpace space) {
    return space == MemorySpace::Program ? 'p' : 'y';
}

struct AsmLabel {
    MemorySpace space;
    uint32_t address;  ///< In words.
};

/// What an expression evaluates to, and the space of the labels it names (None when it names none).
struct AsmValue {
    int64_t value = 0;
    MemorySpace memoryType = MemorySpace::None;

    uint32_t Word() const { return static_cast<uint32_t>(value); }
    bool IsProgramAddress() const { return memoryType == MemorySpace::Program; }
};

/// Labels with their space and word address, and EQUs, by exact name. Labels come every few lines, so theirs is flat.
using AsmLabelMap = FlatTextMap<AsmLabel>;
using AsmEquMap = TextMap<uint64_t>;
/// Symbols that ".scl" declared external, with the line of their ".def" in the output of pass 2.
using CoffDefinitionMap = TextMap<int32_t>;

struct AsmOptions {
    bool library = false;  ///< The source is a library's text, and becomes a library object.
    bool quick = false;    ///< Memory files in and out, and nothing on the console.
    bool quiet = false;    ///< Nothing on the console.
    bool listing = false;  ///< Listing comments in the object.
    bool passDebug = false;
    std::string sourcePath;
    std::string libraryFolder;
};

class Assembler {
public:
    explicit Assembler(AsmOptions options) : options_(std::move(options)) {}

    const AsmOptions& Options() const { return options_; }
    bool IsLibrary() const { return options_.library; }
    bool IsListing() const { return options_.listing; }

    /// Ends the current pass with this message at the current line.
    [[noreturn]] void Fail(std::string text) const { throw AsmExit(lineNumber, std::move(text)); }

    uint32_t& CounterOf(MemorySpace space) { return space == MemorySpace::Data ? dataCounter : programCounter; }

    /// Whether a label or an EQU already holds the name.
    bool IsDefined(std::string_view name) const { return labels.contains(name) || equs.contains(name); }

    /// Writes the driver's note as a record, and shows it on the console of a file run.
    void ReportAssemblerFatal();

    /// Shows a text on the console, unless the run is quiet or works on memory files.
    void Print(std::string_view text) const;

    // Location counters in words, and the space that the last "org" chose.
    uint32_t programCounter = 0;
    uint32_t dataCounter = 0;
    MemorySpace memoryMode = MemorySpace::None;

    /// 1-based line of the input of the current pass.
    int32_t lineNumber = 0;

    AsmLabelMap labels;
    /// The low 48 bits of each EQU value, so a negative one comes back positive.
    AsmEquMap equs;
    CoffDefinitionMap externalDefinitions;

    std::string driverNote;
    /// The records of the error file, in the order of writing.
    std::string records;
    /// Set once library linking wrote its own record for the error that ends the pass.
    bool fatalRecordWritten = false;

private:
    AsmOptions options_;
};

}  // namespace Vantorel::Kavelcode
