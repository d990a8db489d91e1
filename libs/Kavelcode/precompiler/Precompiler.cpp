/*
 * Runs a whole precompile, either from a source path to files beside it or from memory to a
 * string. Both entry points read the axis definitions first and then hand the text to Precompile,
 * which builds one PrecompileRun for the state that the parse shares. A fatal report travels as a
 * CompileAbort: on its way up, Run saves the output and Precompile the trace, and the entry point
 * turns it into a failed result.
 */
#include "Kavelcode/precompiler/Precompiler.h"

#include <fmt/format.h>

#include <utility>

#include "Common/PathText.h"
#include "Common/Text.h"
#include "Kavelcode/frontend/CompileAbort.h"
#include "Kavelcode/precompiler/PrecompFile.h"
#include "Platform/FileSystem.h"
#include "Platform/UserOutput.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr int32_t kCompilerVersion = 200003;
constexpr uint32_t kQuietFlag = 1u << 0;
constexpr uint32_t kTraceFlag = 1u << 1;
constexpr uint32_t kNoCommandWordsFlag = 1u << 7;

std::optional<Dialect> DialectOf(uint32_t grammarMode) {
    switch (grammarMode) {
    case 1:
        return Dialect::A;
    case 0:
        return Dialect::B;
    default:
        return std::nullopt;
    }
}

/// Precompiles the main text with one of the dialects; nothing for a mode that names none.
void Precompile(std::string_view source, std::optional<Dialect> dialect, PrecompileOptions options, AxisNames axes,
                Diagnostics& diagnostics, std::string& output, std::string* trace) {
    // From here on the next report names the source, whatever the mode.
    diagnostics.AnnounceFileAtNextReport();
    // An unknown mode reports no error; the caller is left with an empty output.
    if (!dialect) {
        return;
    }
    options.dialect = *dialect;
    PrecompileRun run(diagnostics, std::move(axes), std::move(options));
    try {
        run.Run(source, output);
    } catch (const CompileAbort&) {
        // The trace belongs to the run, which is gone once the exception leaves this function, so
        // it is copied out before the rethrow.
        if (trace != nullptr) {
            *trace = run.Trace();
        }
        throw;
    }
    if (trace != nullptr) {
        *trace = run.Trace();
    }
}

}  // namespace

// The settings point at this run's own axes, DEFINEs and operands, so they hold only as long as
// the run stays where it was built. Dialect and command words are copied, and later changes to the
// options do not reach the lexer.
PrecompileRun::PrecompileRun(Diagnostics& reports, AxisNames axisNames, PrecompileOptions runOptions)
    : diagnostics(reports),
      axes(std::move(axisNames)),
      options(std::move(runOptions)),
      lexerSettings{options.dialect, options.commandWords, &axes, &defines, &operands} {}

void PrecompileRun::Run(std::string_view source, std::string& output) {
    // The lexer adds one at each line end, so the count has to start at 1 for the first line.
    diagnostics.Place().line = 1;
    PrecompFile file(*this, source);
    try {
        file.Parse();
    } catch (const CompileAbort&) {
        // Hands over what was written before the abort, so that RunPreCompile can still store it.
        output = std::move(file.Output());
        throw;
    }
    output = std::move(file.Output());
}

bool RunPreCompile(std::string_view sourcePath, std::string_view includeFolder, uint32_t grammarMode, uint32_t flags,
                   CStdioMemFile& axisDefinitions) {
    Diagnostics diagnostics;
    // A quiet run stays quiet from the first check on, as a compile run does.
    diagnostics.SetQuiet((flags & kQuietFlag) != 0);
    const bool library = EndsWithIgnoringCase(sourcePath, ".kvl");
    if (!library && !EndsWithIgnoringCase(sourcePath, ".kv")) {
        diagnostics.SystemError("Source file must have \".kv\" or \".kvl\" extension");
        return false;
    }
    const std::string path(sourcePath);
    diagnostics.Place() = {path, path, 0};
    // Cuts the extension off, 4 characters for a library and 3 otherwise: pump.kvl gives pump, and
    // from it pumpComp.err and pump.basl.
    const std::string_view base = sourcePath.substr(0, sourcePath.size() - (library ? 4 : 3));
    if (!diagnostics.OpenErrorFile(std::string(base) + "Comp.err")) {
        return false;
    }
    // The error file gets its final content however the run ends; a run that cannot write it fails.
    struct CloseAtEnd {
        Diagnostics& diagnostics;
        bool closed = false;
        // Only the first call closes the file and can give true. The destructor covers the early
        // returns and does nothing after an explicit Close.
        bool Close() { return !std::exchange(closed, true) && diagnostics.Close(); }
        ~CloseAtEnd() { Close(); }
    } closeAtEnd{diagnostics};

    std::optional<AxisNames> axes = ReadAxisDefinitions(axisDefinitions, diagnostics);
    if (!axes) {
        return false;
    }
    const std::string outputPath = std::string(base) + (library ? ".basl" : ".bas");
    // Emptying the output first finds an unwritable path before the work starts, and a run that
    // fails later leaves no older text in it.
    if (!Platform::WriteFile(outputPath, "")) {
        diagnostics.SystemError(fmt::format("Unable to create basic source file {}", outputPath));
        return false;
    }
    const std::optional<std::string> source = Platform::ReadFile(path);
    if (!source) {
        diagnostics.SystemError(fmt::format("Unable to open QelBasic source file {}", path));
        return false;
    }
    const bool trace = (flags & kTraceFlag) != 0;
    // The trace goes beside the source's folder, named after it.
    const std::string tracePath = std::string(FolderWithoutSeparator(sourcePath)) + "preydb.err";
    if (trace && !Platform::WriteFile(tracePath, "")) {
        diagnostics.SystemError(fmt::format("Unable to create parser debug file {}", tracePath));
        return false;
    }
    if (!diagnostics.Quiet()) {
        Platform::Print(
            fmt::format("\nCOMPILER VERSION: {}, COMPILER BUILD: {}\n", kCompilerVersion, kCompilerVersion));
        Platform::Print(
            fmt::format("\nPREPROCESSING \"QEL\" COMMAND EXTENSIONS:\t\t{}\n", FromLastSeparator(sourcePath)));
    }

    PrecompileOptions options;
    options.commandWords = (flags & kNoCommandWordsFlag) == 0;
    options.trace = trace;
    options.includeFolder = includeFolder;
    std::string output;
    std::string traceText;
    bool aborted = false;
    try {
        Precompile(*source, DialectOf(grammarMode), options, std::move(*axes), diagnostics, output, &traceText);
    } catch (const CompileAbort&) {
        // Remembered instead of returned, since the output and the trace are still to be written.
        aborted = true;
    }
    // Whatever was precompiled stays, also after a fatal error.
    const bool written = Platform::WriteFile(outputPath, output);
    // Tried even when the output could not be written, so that one failure does not cost the other
    // file.
    const bool traced = !trace || Platform::WriteFile(tracePath, traceText);
    if (!written) {
        diagnostics.SystemError(fmt::format("Unable to create basic source file {}", outputPath));
        return false;
    }
    if (!traced) {
        diagnostics.SystemError(fmt::format("Unable to create parser debug file {}", tracePath));
        return false;
    }
    // The order matters: an aborted run skips the summary, and the result of Close counts only
    // when there were no errors. In the other cases the destructor closes the file.
    return !aborted && diagnostics.SummarizeErrors(true) == 0 && closeAtEnd.Close();
}

// Gives text only for a run without errors. Unlike RunPreCompile it discards partial output after
// an abort, and it reports into the caller's diagnostics.
std::optional<std::string> PrecompileInMemory(CStdioMemFile& source, uint32_t grammarMode,
                                              CStdioMemFile& axisDefinitions, Diagnostics& diagnostics) {
    std::optional<AxisNames> axes = ReadAxisDefinitions(axisDefinitions, diagnostics);
    if (!axes) {
        return std::nullopt;
    }
    PrecompileOptions options;
    options.quick = true;
    std::string output;
    try {
        Precompile(ReadFromStart(source), DialectOf(grammarMode), options, std::move(*axes), diagnostics, output,
                   nullptr);
    } catch (const CompileAbort&) {
        return std::nullopt;
    }
    if (diagnostics.SummarizeErrors(true) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace Vantorel::Kavelcode::Precompiler
