#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/CStdioMemFile.h"
#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/precompiler/AxisDefinitions.h"
#include "Kavelcode/precompiler/AxisParamArrays.h"
#include "Kavelcode/precompiler/DefineValue.h"
#include "Kavelcode/precompiler/MotionCommandState.h"
#include "Kavelcode/precompiler/PrecompLexer.h"
#include "Kavelcode/precompiler/PrecompTokens.h"

namespace Vantorel::Kavelcode::Precompiler {

struct PrecompileOptions {
    Dialect dialect = Dialect::A;
    bool commandWords = true;
    bool trace = false;
    bool quick = false;  ///< an immediate program in memory, which may include nothing
    std::string includeFolder;
};

/// One precompile run: everything that lives from its first file to its end. Each file of the run, the main one and
/// every included one, is a `PrecompFile` of its own.
class PrecompileRun {
public:
    PrecompileRun(Diagnostics& reports, AxisNames axisNames, PrecompileOptions runOptions);

    /// Precompiles the text of the run's main file, which `Diagnostics::Place` names, into canonical text.
    /// Unrecoverable errors end it with `CompileAbort`; what was written so far is in `output` then.
    void Run(std::string_view source, std::string& output);

    /// The parse trace, when the options ask for one.
    const std::string& Trace() const { return trace_; }

    Diagnostics& diagnostics;
    const AxisNames axes;
    const PrecompileOptions options;
    CDefineMap defines;
    AxisParamArrays operands;
    MotionCommandState motion;
    /// Whether the piece last written asks for a blank before a following word or number, when parts of a value
    /// are joined, and when values are written as statements.
    bool joinSpacing = false;
    bool statementSpacing = false;
    int includeDepth = 0;
    const LexerSettings lexerSettings;

private:
    friend class PrecompFile;
    std::string trace_;
};

/// Runs `PreCompile`: the .kv or .kvl file at `sourcePath` to the .bas or .basl beside it. `grammarMode` 1 is the
/// first dialect, 0 the second, and any other mode writes an empty file. Flag bit 0 keeps the console quiet, bit 1
/// writes the parse trace, bit 7 turns command words off. True when no error was found.
bool RunPreCompile(std::string_view sourcePath, std::string_view includeFolder, uint32_t grammarMode, uint32_t flags,
                   CStdioMemFile& axisDefinitions);

/// The precompile half of a quick run: the caller's source to canonical text, reporting into `diagnostics`, whose
/// place the caller has set. Nothing when the run failed.
std::optional<std::string> PrecompileInMemory(CStdioMemFile& source, uint32_t grammarMode,
                                              CStdioMemFile& axisDefinitions, Diagnostics& diagnostics);

}  // namespace Vantorel::Kavelcode::Precompiler
