#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/CStdioMemFile.h"

namespace Vantorel::Kavelcode {

/// The file and line that reports name. Lexers keep `line` current; INCLUDE switches the names.
struct SourcePlace {
    std::string displayName;  ///< written into each record: the source that the user wrote
    std::string currentName;  ///< the file being read, named on the console
    int32_t line = 0;
};

/// One syntax error, as a parser found it.
struct SyntaxErrorReport {
    std::string_view actual;                   ///< display name of the offending token
    std::optional<std::string_view> expected;  ///< display name of the first token the parser would have taken
    std::string_view hint;                     ///< what the expected token suggests; empty when nothing
    std::string_view quickFileName;            ///< the file that records of a quick run name
    bool announce = false;                     ///< name the file on the console first
    bool lineEndAfterActual = true;            ///< the console line of the offending token is ended
};

/// The reports of one precompile or compile run: the records of the compile error file (or, in a quick run, of the
/// caller's error memory file), their counts, and the texts on the console.
///
/// The error file begins with a count header "%3d|%3d|": the error and warning records that follow. Each record is
/// two line feeds and the fields number, file, line, kind and text, each followed by "|", then a line feed. A
/// record's number is the count of its kind after it. The file is created when the run opens it and gets its content
/// when the run closes it.
class Diagnostics {
public:
    /// The number of errors from which code generation stops.
    static constexpr int32_t kErrorLimit = 64;

    /// No console output at all.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool Quiet() const { return quiet_; }

    /// Creates the error file with its count header. On failure says so on the console, whatever `Quiet` says.
    [[nodiscard]] bool OpenErrorFile(std::string path);
    /// A quick run: records go to the caller's file, and the console stays silent.
    void UseErrorMemoryFile(CStdioMemFile& file);
    bool QuickRun() const { return memoryFile_ != nullptr; }
    /// Puts the final count header in place and forgets the destination. Reports made afterwards reach only the
    /// console. Quick: the caller's file then begins with "%d|%d|" and ends with a line feed. False when the error
    /// file could not be written (a full disk), which it then says on the console as OpenErrorFile does.
    bool Close();

    SourcePlace& Place() { return place_; }
    const SourcePlace& Place() const { return place_; }
    /// The next report, of this run or of a later one, first names `Place().currentName` on the console.
    void AnnounceFileAtNextReport();
    /// Whether the next report was to name the file; the announcement is then due no longer.
    bool TakeAnnouncement();

    int32_t ErrorCount() const { return errorCount_; }
    int32_t WarningCount() const { return warningCount_; }
    void SetErrorCount(int32_t count) { errorCount_ = count; }
    void ResetCounts() { errorCount_ = warningCount_ = 0; }

    int32_t Warning(std::string_view message);
    int32_t WarningAtLine(std::string_view message);
    void ProcessingError(std::string_view message);
    void ProcessingErrorAtLine(std::string_view message);
    /// Reports at the current line and ends the run with `CompileAbort`.
    [[noreturn]] void Unrecoverable(std::string_view message);
    void SystemError(std::string_view message);
    /// The record is numbered as the next error; the parser that found the error counts it.
    void SyntaxError(const SyntaxErrorReport& report);

    /// Below the error limit and not `final`: 0 and nothing else. Otherwise prints the summary and returns the error
    /// count.
    int32_t SummarizeErrors(bool final);

private:
    struct Opening;

    // Whether the file is still to be named. The console reads as one account across runs: a precompile that
    // reported nothing leaves the announcement due, and the first report of the compile that follows names the file.
    // So this flag, unlike everything else of a run, lives as long as the library; it is set when the library is
    // loaded, and the library serves one call at a time. In a quick run, which shows nothing, only a syntax error
    // takes it; its other reports leave it to the next run.
    static bool announceFileName_;

    void Report(const Opening& opening, std::string_view message);
    void Append(std::string_view text);
    void Print(std::string_view text) const;
    void AnnounceFile();
    std::string_view RecordFileName() const;

    SourcePlace place_;
    bool quiet_ = false;
    int32_t errorCount_ = 0;
    int32_t warningCount_ = 0;

    std::optional<std::string> filePath_;
    CStdioMemFile* memoryFile_ = nullptr;
    std::string records_;
    int32_t errorRecords_ = 0;
    int32_t warningRecords_ = 0;
};

}  // namespace Vantorel::Kavelcode
