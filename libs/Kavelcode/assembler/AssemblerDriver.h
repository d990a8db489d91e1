#pragma once

#include <cstdint>
#include <string_view>

#include "Common/CStdioMemFile.h"

namespace Vantorel::Kavelcode {

/// Flag bits of a file run.
enum AssembleFlag : uint32_t {
    kAssembleQuiet = 1u << 0,      ///< Nothing on the console but a failure to create the error file.
    kAssembleListing = 1u << 1,    ///< Listing comments in the object.
    kAssembleStored = 1u << 2,     ///< Accepted, and of no effect.
    kAssemblePassDebug = 1u << 3,  ///< Every pass runs, and no object is written. Not for libraries.
};

/// Assembles a program's ".bcm" into a ".bco", linking the library functions that it calls, or a library's ".lcm"
/// into a ".lco", beside the source. Records of the outcome go to the base name followed by "Asm.err". 1 when the
/// object was written (or all passes passed, with kAssemblePassDebug), else 0.
int RunAssemble(std::string_view sourcePath, std::string_view libraryFolder, uint32_t flags);

/// Assembles a program without library calls from one memory file into another, at its position. Failure records
/// go to `errors`. Both are left at their start. 1 or 0.
int RunQuickAssemble(CStdioMemFile& source, CStdioMemFile& output, CStdioMemFile& errors);

}  // namespace Vantorel::Kavelcode
