#include "Kavelcode/assembler/AssemblerDriver.h"

#include <fmt/format.h>

#include "Common/ObjectText.h"
#include "Common/Text.h"
#include "Kavelcode/assembler/AssemblerPasses.h"
#include "Platform/FileSystem.h"
#include "Platform/UserOutput.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr std::string_view kProgramSectionMissing = "Program Section not found";

/// Each line of a text once more, ended by a line feed alone.
std::string WithLineFeeds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + 1);
    while (!text.empty()) {
        lines.append(TakeLine(text)).push_back('\n');
    }
    return lines;
}

/// The passes after pass 0, from the text that pass 1 reads to the object.
std::string AssembleText(Assembler& run, std::string_view text) {
    const uint32_t programStart = run.programCounter;
    const uint32_t dataStart = run.dataCounter;
    AssemblerPass1(run, text);
    run.programCounter = programStart;
    run.dataCounter = dataStart;
    run.Print(fmt::format("\nASSEMBLER VERSION: {}, ASSEMBLER BUILD: {}\n", kObjectTextVersion, kObjectTextVersion));
    std::string object = AssemblerPass2(run, text);
    return run.IsLibrary() ? object : AssemblerPass3(run, object);
}

/// Writes the record of the error that ended a pass, unless library linking wrote its own.
void RecordFailure(Assembler& run, const AsmExit& failure) {
    run.ReportAssemblerFatal();
    if (run.fatalRecordWritten) {
        return;
    }
    const bool sectionMissing = failure.Text() == kProgramSectionMissing;
    run.records += fmt::format("{}|FATAL|{}{}|", failure.Line(), failure.Text(),
                               sectionMissing ? " Report To Vantorel Inc." : " ");
    run.Print(fmt::format("\n\nAbnormal error while processing file {}\n\nOn Line {}: {}\n\n{}",
                          run.Options().sourcePath, failure.Line(), failure.Text(),
                          sectionMissing ? "Report this condition to Vantorel Inc." : ""));
}

/// A file run once its error file exists. The records reach that file whatever the outcome.
int AssembleFile(Assembler& run, const std::string& base, const std::string& errorFile) {
    const int result = [&] {
        const AsmOptions& options = run.Options();
        if (options.library && options.passDebug) {
            run.driverNote = "Cannot issue \"-PASSDBG\" when processing a library file.\n";
            run.ReportAssemblerFatal();
            return 0;
        }
        const std::optional<std::string> source = Platform::ReadFile(options.sourcePath);
        if (!source) {
            run.driverNote = fmt::format("Unable to open assembly source file {}\n", options.sourcePath);
            run.ReportAssemblerFatal();
            return 0;
        }
        std::string object;
        try {
            object = AssembleText(run, options.library ? WithLineFeeds(*source) : ExpandLibraryCalls(run, *source));
        } catch (const AsmExit& failure) {
            RecordFailure(run, failure);
            return 0;
        }
        if (!options.passDebug) {
            const std::string objectFile = base + (options.library ? ".lco" : ".bco");
            if (!Platform::ReplaceFile(objectFile, object)) {
                run.driverNote =
                    fmt::format("Unable to open output {} file {}\n", options.library ? ".lco" : ".bco", objectFile);
                run.ReportAssemblerFatal();
                return 0;
            }
        }
        run.records += "0\t|";
        run.Print(fmt::format("\n\n\nAssembly file {} processed successfully\n\n\n", options.sourcePath));
        return 1;
    }();
    // The host reads the outcome from the error file, so a run whose file could not be written has failed.
    if (!Platform::WriteFile(errorFile, run.records)) {
        Platform::Print(fmt::format("Unable to create ErrorOutputFile {}\n", errorFile));
        return 0;
    }
    return result;
}

}  // namespace

void Assembler::ReportAssemblerFatal() {
    records += fmt::format("NA|FATAL|{}|", driverNote);
    Print(fmt::format("Assembler Error: {}\n", driverNote));
}

void Assembler::Print(std::string_view text) const {
    if (!options_.quiet && !options_.quick) {
        Platform::Print(text);
    }
}

int RunAssemble(std::string_view sourcePath, std::string_view libraryFolder, uint32_t flags) {
    AsmOptions options{
        .quiet = (flags & kAssembleQuiet) != 0,
        .listing = (flags & kAssembleListing) != 0,
        .passDebug = (flags & kAssemblePassDebug) != 0,
        .sourcePath = std::string(sourcePath),
        .libraryFolder = std::string(libraryFolder),
    };
    const std::string_view extension = sourcePath.substr(sourcePath.size() - std::min<size_t>(4, sourcePath.size()));
    options.library = EqualsIgnoringCase(extension, ".lcm");
    if (!options.library && !EqualsIgnoringCase(extension, ".bcm")) {
        if (!options.quiet) {
            Platform::Print("Assembler Error: Assembly source file must have extention \".bcm\" or \".lcm\"\n\n");
        }
        return 0;
    }
    const std::string base(sourcePath.substr(0, sourcePath.size() - 4));
    const std::string errorFile = base + "Asm.err";
    if (!Platform::WriteFile(errorFile, "")) {
        Platform::Print(fmt::format("Unable to create ErrorOutputFile {}\n", errorFile));
        return 0;
    }
    Assembler run(std::move(options));
    return AssembleFile(run, base, errorFile);
}

int RunQuickAssemble(CStdioMemFile& source, CStdioMemFile& output, CStdioMemFile& errors) {
    Assembler run(AsmOptions{.quick = true});
    source.Seek(0, CStdioMemFile::Origin::Begin);
    std::string text;
    for (std::string line; source.ReadString(line);) {
        text.append(line).push_back('\n');
    }
    source.Seek(0, CStdioMemFile::Origin::Begin);
    int result = 1;
    try {
        output.WriteString(AssembleText(run, text));
    } catch (const AsmExit& failure) {
        RecordFailure(run, failure);
        result = 0;
    }
    errors.WriteString(run.records);
    output.Seek(0, CStdioMemFile::Origin::Begin);
    errors.Seek(0, CStdioMemFile::Origin::Begin);
    return result;
}

}  // namespace Vantorel::Kavelcode
