#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Common/CStdioMemFile.h"
#include "Kavelcode/frontend/Diagnostics.h"

namespace Vantorel::Kavelcode {

/// What the flags of a compile run ask for.
namespace CompileFlag {
inline constexpr uint32_t kQuiet = 1;               ///< nothing on the console
inline constexpr uint32_t kTrace = 2;               ///< the parser traces its steps into "ydb.err"
inline constexpr uint32_t kListingComments = 8;     ///< comments show the source beside its code
inline constexpr uint32_t kNoLineInformation = 16;  ///< no line directives and no debug instructions
}  // namespace CompileFlag

/// Compiles canonical program text (".bas", or ".basl" for a library) into assembly text beside it (".bcm" or
/// ".lcm"), in two passes, and reports into the compile error file (the path without its extension, then
/// "Comp.err"). 1 on success, 0 on failure.
int RunCompile(const std::string& source, const std::string& includeFolder, uint32_t flags);

/// The compile half of a quick run: compiles canonical text held in memory, as the program "quick.bas", into
/// `output`, with line information and without comments. Reports go to `diagnostics`, which the caller has pointed at
/// its error memory file and closes afterwards. INCLUDE is refused. 1 on success, 0 on failure.
int CompileQuick(std::string_view canonicalText, CStdioMemFile& output, Diagnostics& diagnostics);

}  // namespace Vantorel::Kavelcode
