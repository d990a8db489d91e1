#include "Kavelcode/compiler/CompileRun.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <optional>

#include "Common/PathText.h"
#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"
#include "Kavelcode/frontend/CompileAbort.h"
#include "Platform/FileSystem.h"
#include "Platform/UserOutput.h"

namespace Vantorel::Kavelcode {
namespace {

/// The files and reports of one run, written whichever way the run ends.
class CompileFiles {
public:
    explicit CompileFiles(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
    CompileFiles(const CompileFiles&) = delete;
    CompileFiles& operator=(const CompileFiles&) = delete;
    ~CompileFiles() {
        if (!finished_) {
            (void)Finish();
        }
    }

    /// Writes the trace and the error file. False when either could not be written, which makes the run fail.
    [[nodiscard]] bool Finish() {
        finished_ = true;
        bool written = true;
        if (tracePath && !Platform::WriteFile(*tracePath, trace)) {
            diagnostics_.SystemError(fmt::sprintf("Unable to create parser debug file %s", *tracePath));
            written = false;
        }
        return diagnostics_.Close() && written;
    }

    std::optional<std::string> tracePath;
    std::string trace;

private:
    Diagnostics& diagnostics_;
    bool finished_ = false;
};

}  // namespace

int RunCompile(const std::string& source, const std::string& includeFolder, uint32_t flags) {
    Diagnostics diagnostics;
    diagnostics.SetQuiet((flags & CompileFlag::kQuiet) != 0);
    CompileSettings settings;
    if (EndsWithIgnoringCase(source, ".basl")) {
        settings.library = true;
    } else if (!EndsWithIgnoringCase(source, ".bas")) {
        diagnostics.SystemError("Source file must have \".bas\" or \".basl\" extension");
        return 0;
    }
    settings.includeFolder = includeFolder;
    settings.writer.listingComments = (flags & CompileFlag::kListingComments) != 0;
    settings.writer.lineInfo = (flags & CompileFlag::kNoLineInformation) == 0;
    settings.writer.library = settings.library;
    const std::string base = source.substr(0, source.size() - (settings.library ? 5 : 4));
    diagnostics.Place().currentName = source;
    // Records name the source that the user wrote, from the first on.
    diagnostics.Place().displayName = base + (settings.library ? ".kvl" : ".kv");

    CompileFiles files(diagnostics);
    if (!diagnostics.OpenErrorFile(base + "Comp.err")) {
        return 0;
    }
    if ((flags & CompileFlag::kTrace) != 0) {
        std::string tracePath = std::string(FolderWithoutSeparator(source)) + "ydb.err";
        if (!Platform::WriteFile(tracePath, "")) {
            diagnostics.SystemError(fmt::sprintf("Unable to create parser debug file %s", tracePath));
            return 0;
        }
        files.tracePath = std::move(tracePath);
    }
    std::string* trace = files.tracePath ? &files.trace : nullptr;
    const std::string output = base + (settings.library ? ".lcm" : ".bcm");
    const std::optional<std::string> text = Platform::ReadFile(source);
    if (!text) {
        diagnostics.SystemError(fmt::sprintf("Unable to open source file %s", source));
        return 0;
    }
    if (!diagnostics.Quiet()) {
        Platform::Print(fmt::format("\nCOMPILING PROGRAM:\t\t{}\n", FromLastSeparator(source)));
        Platform::Print("\nPASS ONE:");
    }

    Compilation compilation(settings, diagnostics);
    compilation.Writer().FileDirective(diagnostics.Place().displayName);
    const auto writeOutput = [&] { return Platform::WriteFile(output, compilation.Writer().Output()); };
    try {
        compilation.ParsePass(1, *text, trace);
        if (diagnostics.SummarizeErrors(true) != 0) {
            return 0;
        }
        if (!Platform::WriteFile(output, "")) {
            diagnostics.SystemError(fmt::sprintf("Unable to create byte code mnemonic source file %s", output));
            return 0;
        }
        diagnostics.ResetCounts();
        if (!diagnostics.Quiet()) {
            Platform::Print("\nPASS TWO:");
        }
        compilation.ParsePass(2, *text, trace);
        compilation.ReportProgramLabels();
        if (diagnostics.SummarizeErrors(true) != 0) {
            (void)writeOutput();
            return 0;
        }
    } catch (const CompileAbort&) {
        if (Platform::FileExists(output) && !compilation.Writer().Output().empty()) {
            (void)writeOutput();
        }
        return 0;
    }
    compilation.WriteFileEnd();
    if (!writeOutput()) {
        diagnostics.SystemError(fmt::sprintf("Unable to create byte code mnemonic source file %s", output));
        return 0;
    }
    return files.Finish() ? 1 : 0;
}

int CompileQuick(std::string_view canonicalText, CStdioMemFile& output, Diagnostics& diagnostics) {
    CompileSettings settings;
    settings.quick = true;
    diagnostics.SetQuiet(true);
    diagnostics.ResetCounts();
    diagnostics.Place().displayName = "quick.kv";
    diagnostics.Place().currentName = "quick.bas";
    Compilation compilation(settings, diagnostics);
    compilation.Writer().FileDirective("quick.kv");
    int result = 0;
    try {
        compilation.ParsePass(1, canonicalText, nullptr);
        if (diagnostics.SummarizeErrors(true) != 0) {
            return 0;
        }
        diagnostics.ResetCounts();
        compilation.ParsePass(2, canonicalText, nullptr);
        compilation.ReportProgramLabels();
        if (diagnostics.SummarizeErrors(true) == 0) {
            compilation.WriteFileEnd();
            result = 1;
        }
    } catch (const CompileAbort&) {
    }
    output.WriteString(compilation.Writer().Output());
    output.Seek(0, CStdioMemFile::Origin::Begin);
    return result;
}

}  // namespace Vantorel::Kavelcode
