#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/CStdioMemFile.h"
#include "stratova/programs.h"

// Builds through the compiler library, whose exports report failures in error files or error memory files that
// are read back here.

namespace Vantorel::Stratova {

/// What a failed compile reports: the sum of the counts of errors and warnings that the error file's header gives,
/// and as many records, those that the file does not hold being zeros.
struct CompileErrors {
    uint32_t count = 0;
    std::vector<CompileErrorRecord> records;
};

/// Reads a compile error file: a header "errors|warnings|", then one record a line, "number|file|line|kind|text",
/// with empty lines between them. Lines beyond the header's count are ignored, and texts are cut to their fields.
CompileErrors ReadCompileErrors(std::string_view text);

/// The message of an assembler error file: its first record without the line and kind fields.
std::string AssemblerMessage(std::string_view errorText);

/// The include or library folder that a build uses when its caller names none: below the common documents folder
/// when that exists, else below the installation directory; empty when neither is known.
std::string DefaultIncludeFolder();
std::string DefaultLibraryFolder();

/// Precompiles and compiles a ".kv" program or ".kvl" library (in any case) into assembly text beside it: 31,
/// then 29 for an error file that cannot be read, or 128 with the source path after the records of the compile
/// error file have gone into `errors`. An empty include folder is the default one.
void CompileFile(std::string_view source, std::string_view includeFolder, uint32_t flags,
                 CStdioMemFile& axisDefinitions, CompileErrors& errors);

/// Compiles a program held in memory into its assembly text: 128 with "InternalMemoryFile" after the records of
/// the error memory file have gone into `errors`.
std::string QuickCompileMemory(std::string_view source, CStdioMemFile& axisDefinitions, CompileErrors& errors);

/// Assembles a ".bcm" or ".lcm" (in any case) beside itself: 31, then 29 for an error file that cannot be read or
/// 129 with the assembler's message. An empty library folder is the default one.
void AssembleFile(std::string_view source, std::string_view libraryFolder, uint32_t flags);

/// Assembles a program in memory into its object text: 129 with the assembler's message.
std::string QuickAssembleMemory(std::string_view assembly);

/// The axis names of the axes 0 to 9: X, Y, Z, U, A, B, C, D, XX and YY.
inline constexpr std::string_view kDefaultAxisDefines =
    "\nDEFINE X 0\nDEFINE Y 1\nDEFINE Z 2\nDEFINE U 3\nDEFINE A 4\nDEFINE B 5\nDEFINE C 6\nDEFINE D 7\nDEFINE XX 8\n"
    "DEFINE YY 9\n";

/// The axis DEFINE text that builds give the compiler when their caller gives none; the start-up writes
/// kDefaultAxisDefines into it. It belongs to the process, and one build at a time uses it.
CStdioMemFile& AxisDefinitionFile();

/// Replaces the whole text of the AxisDefinitionFile.
void SetAxisDefinitionText(std::string_view text);

/// A caller's DEFINE text in a memory file of its own, or the built-in axis names when it gives none.
class AxisDefinitions {
public:
    explicit AxisDefinitions(const char* defines);
    CStdioMemFile& File() { return callers_ ? *callers_ : AxisDefinitionFile(); }

private:
    std::optional<CStdioMemFile> callers_;
};

}  // namespace Vantorel::Stratova
