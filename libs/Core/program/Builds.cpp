/*
 * Runs the passes of the compiler library over files on disk or over memory files, and turns their
 * failures into ErrorRecords. Each pass returns zero when it fails, and its details are then read
 * back from an error file or error memory file. Compile errors reach the caller as records filled
 * in before the throw, while an assembler error travels as message text inside the exception.
 * Builds whose caller gives no axis names share one process-wide DEFINE text, so they must not
 * overlap.
 */
#include "Core/program/Builds.h"

#include <optional>

#include "Common/NumberText.h"
#include "Common/PathText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Settings.h"
#include "Platform/FileSystem.h"
#include "Platform/SystemSettings.h"
#include "kavelcode/kavelcode.h"

namespace Vantorel::Stratova {
namespace {

/// The precompiler's dialect of every build of the host.
constexpr uint32_t kGrammarA = 1;

/// The kinds of record, in the order of their numbers; any other word is 4.
constexpr std::string_view kRecordKinds[] = {"SYNTAX", "PROC", "SYS", "UNREC"};

/// A field up to the next "|" or the end of the line, without the white space before it.
std::string_view TakeField(std::string_view& line) {
    return TrimLeft(TakeUntil(line, '|'), kWhiteSpace);
}

// A missing or non-numeric count reads as 0.
uint32_t TakeCount(std::string_view& header) {
    return static_cast<uint32_t>(LeadingInteger32(TakeField(header)).value_or(0));
}

// Each TakeField moves `line` past the field it returns, so the statements must keep the order of
// the fields in the file.
CompileErrorRecord ReadRecord(std::string_view line) {
    CompileErrorRecord record{};
    record.number = LeadingInteger32(TakeField(line)).value_or(0);
    SetField(record.file, TakeField(line));
    record.line = LeadingInteger32(TakeField(line)).value_or(0);
    const std::string_view kind = TakeField(line);
    // The position in the table is the number: "PROC" gives 1, and an unknown word is found at the
    // end, which gives 4.
    record.kind = static_cast<uint32_t>(std::ranges::find(kRecordKinds, kind) - std::begin(kRecordKinds));
    SetField(record.text, TakeField(line));
    return record;
}

// Only the documents folder is tested for existence. The path below the installation directory is
// returned untested, so a wrong one shows up in the build itself.
std::string DefaultFolder(std::string_view documentsBranch, std::string_view installBranch) {
    const std::string documents = Platform::CommonDocumentsFolder();
    if (!documents.empty()) {
        std::string folder = JoinPath(documents, documentsBranch);
        if (Platform::FolderExists(folder)) {
            return folder;
        }
    }
    const std::string installation = GetInstallDir();
    return installation.empty() ? std::string() : JoinPath(installation, installBranch);
}

/// The records of a run that failed. An error file that the run could not write over still holds an earlier run's
/// records, so it counts as one that could not be opened.
std::string ReadErrorFile(const std::string& path) {
    std::optional<std::string> text = Platform::ReadFile(path);
    if (!text || Platform::IsWriteProtected(path)) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, path);
    }
    return std::move(*text);
}

// Wraps the assembler's text for both the file and the memory build. It never returns, so the
// callers need no result after it.
[[noreturn]] void AssemblerFailed(std::string_view errorText) {
    throw ErrorRecord(ErrorCode::AssemblerFailed, AssemblerMessage(errorText));
}

}  // namespace

CompileErrors ReadCompileErrors(std::string_view text) {
    std::string_view header = TakeLine(text);
    CompileErrors errors;
    errors.count = TakeCount(header);
    // Errors and warnings are added up: the header "2|1|" gives three records.
    errors.count += TakeCount(header);
    errors.records.resize(errors.count);
    // `filled` moves on only for lines with text, so empty lines use up no record. The loop ends
    // at the header's count or at the end of the text, whichever comes first, and records not
    // reached stay zero.
    for (size_t filled = 0; filled < errors.records.size() && !text.empty();) {
        const std::string_view line = TakeLine(text);
        if (!line.empty()) {
            errors.records[filled++] = ReadRecord(line);
        }
    }
    return errors;
}

std::string AssemblerMessage(std::string_view errorText) {
    std::string_view message = TakeLine(errorText);
    // A failed pass puts an empty driver note before the record of the line that failed.
    if (message.starts_with("NA|FATAL||")) {
        message.remove_prefix(std::string_view("NA|FATAL||").size());
    }
    // Drops the line and kind fields: "7|SYNTAX|Unknown label" becomes "Unknown label". A further
    // "|" in the message is kept.
    for (int field = 0; field < 2; ++field) {
        TakeUntil(message, '|');
        message = TrimLeft(message, kWhiteSpace);
    }
    return std::string(message);
}

std::string DefaultIncludeFolder() {
    return DefaultFolder("Vantorel/Stratova/Kavelcode/Include", "Kavelcode/Include");
}

std::string DefaultLibraryFolder() {
    return DefaultFolder("Vantorel/Stratova/Kavelcode/Lib", "Kavelcode/Lib");
}

void CompileFile(std::string_view source, std::string_view includeFolder, uint32_t flags,
                 CStdioMemFile& axisDefinitions, CompileErrors& errors) {
    const bool library = EndsWithIgnoringCase(source, ".kvl");
    if (!library && !EndsWithIgnoringCase(source, ".kv")) {
        throw ErrorRecord(ErrorCode::WrongFileExtension, ".kv, .kvl");
    }
    const std::string folder = includeFolder.empty() ? DefaultIncludeFolder() : std::string(includeFolder);
    const std::string base(WithoutExtension(source));
    // Compile runs only when PreCompile succeeded, and takes its input from beside the source:
    // "Part.kv" continues as "Part.bas", "Part.kvl" as "Part.basl".
    if (PreCompile(std::string(source).c_str(), folder.c_str(), kGrammarA, flags, &axisDefinitions) != 0 &&
        Compile((base + (library ? ".basl" : ".bas")).c_str(), folder.c_str(), 1, flags) != 0) {
        return;
    }
    // Either pass may have failed, and both report in the same file, "PartComp.err" for "Part.kv".
    // If it cannot be read, FileOpenFailed replaces BuildErrors and `errors` stays as it was.
    errors = ReadCompileErrors(ReadErrorFile(base + "Comp.err"));
    throw ErrorRecord(ErrorCode::BuildErrors, source);
}

// The same contract as CompileFile without the disk: `errors` is written only on failure, and the
// assembly text is returned only on success.
std::string QuickCompileMemory(std::string_view source, CStdioMemFile& axisDefinitions, CompileErrors& errors) {
    CStdioMemFile text{std::string(source)};
    CStdioMemFile output;
    CStdioMemFile errorFile;
    if (QuickCompile(&text, kGrammarA, &output, &errorFile, &axisDefinitions) == 0) {
        errors = ReadCompileErrors(ReadFromStart(errorFile));
        throw ErrorRecord(ErrorCode::BuildErrors, "InternalMemoryFile");
    }
    return ReadFromStart(output);
}

AxisDefinitions::AxisDefinitions(const char* defines) {
    // Only null falls back on the shared AxisDefinitionFile. Any other text, even an empty one,
    // gets its own memory file, which lives as long as this object.
    if (defines != nullptr) {
        callers_.emplace(std::string(defines));
    }
}

void AssembleFile(std::string_view source, std::string_view libraryFolder, uint32_t flags) {
    if (!EndsWithIgnoringCase(source, ".bcm") && !EndsWithIgnoringCase(source, ".lcm")) {
        throw ErrorRecord(ErrorCode::WrongFileExtension, ".bcm, .lcm");
    }
    const std::string folder = libraryFolder.empty() ? DefaultLibraryFolder() : std::string(libraryFolder);
    if (Assemble(std::string(source).c_str(), folder.c_str(), 1, flags) != 0) {
        return;
    }
    // Reached only after a failure, and it always throws: FileOpenFailed when "PartAsm.err" cannot
    // be read, otherwise AssemblerFailed.
    AssemblerFailed(ReadErrorFile(std::string(WithoutExtension(source)) + "Asm.err"));
}

std::string QuickAssembleMemory(std::string_view assembly) {
    CStdioMemFile source{std::string(assembly)};
    CStdioMemFile output;
    CStdioMemFile errors;
    if (QuickAssemble(&source, 1, &output, &errors) == 0) {
        AssemblerFailed(ReadFromStart(errors));
    }
    return ReadFromStart(output);
}

// Created by the first call, which C++ makes safe even when several threads call at once; that
// covers the creation, not the use of the file afterwards.
CStdioMemFile& AxisDefinitionFile() {
    static CStdioMemFile* const file = new CStdioMemFile;  // lives as long as the process: a build may run at any time
    return *file;
}

void SetAxisDefinitionText(std::string_view text) {
    CStdioMemFile& file = AxisDefinitionFile();
    // The old text has to go before the new one is written. No build may be using the file
    // meanwhile, since it holds a reference to this same object.
    file.Close();
    file.WriteString(text);
}

}  // namespace Vantorel::Stratova
