/*
 * Numbers errors and warnings, shows them on the console and collects them as bar-separated
 * records. Report and SyntaxError form each message and hand it to Append, which picks the memory
 * file or the text held for the error file, and to Print, which stays silent in quiet and quick
 * runs. Opening a destination restarts its record counts, and Close puts the final counts in front
 * of the records.
 */
#include "Kavelcode/frontend/Diagnostics.h"

#include <fmt/format.h>

#include <utility>

#include "Kavelcode/frontend/CompileAbort.h"
#include "Platform/FileSystem.h"
#include "Platform/UserOutput.h"

namespace Vantorel::Kavelcode {

/// How a reporter opens its record and its console text. `line` says whether the record names the current line.
struct Diagnostics::Opening {
    std::string_view kind;
    bool warning;
    bool line;
    std::string_view console;      ///< the console's opening, formed with the record's number
    std::string_view consoleLine;  ///< what follows it, formed with the line
};

namespace {

constexpr std::string_view kQuickProgramName = "quick.bas";

// Pads each count to three places: 2 errors and 1 warning give "  2|  1|".
std::string CountHeader(int32_t errors, int32_t warnings) {
    return fmt::format("{:3}|{:3}|", errors, warnings);
}

/// The bar separates a record's fields, so a token named by it is shown as another.
std::string_view WithoutBar(std::string_view name) {
    return name == "'|'" ? "'?'" : name;
}

}  // namespace

// Static, so every Diagnostics object shares one pending announcement.
bool Diagnostics::announceFileName_ = true;

// Writes a header of zero counts at once, which shows early whether the path can be written. The
// records themselves stay in memory until Close. On failure the former path and records are kept.
bool Diagnostics::OpenErrorFile(std::string path) {
    if (!Platform::WriteFile(path, CountHeader(0, 0))) {
        Platform::Print(fmt::format("Unable to create ErrorOutputFile {}\n", path));
        return false;
    }
    filePath_ = std::move(path);
    records_.clear();
    // Only the counts for the header restart; the running numbers of errors and warnings go on.
    errorRecords_ = warningRecords_ = 0;
    return true;
}

// Keeps a bare pointer, so the file must outlive the run up to Close. While it is set, it takes
// precedence over an error file path.
void Diagnostics::UseErrorMemoryFile(CStdioMemFile& file) {
    memoryFile_ = &file;
    errorRecords_ = warningRecords_ = 0;
}

bool Diagnostics::Close() {
    const std::string header = CountHeader(errorRecords_, warningRecords_);
    bool written = true;
    if (memoryFile_ != nullptr) {
        // The old content is read before the file is closed and rewritten, because the counts that
        // go in front are known only now. These counts are not padded.
        std::string content = fmt::format("{}|{}|", errorRecords_, warningRecords_) + ReadFromStart(*memoryFile_);
        if (!content.ends_with('\n')) {
            content += '\n';
        }
        memoryFile_->Close();
        memoryFile_->WriteString(content);
        memoryFile_ = nullptr;
    } else if (filePath_) {
        written = Platform::WriteFile(*filePath_, header + records_);
        if (!written) {
            Platform::Print(fmt::format("Unable to create ErrorOutputFile {}\n", *filePath_));
        }
        filePath_.reset();
    }
    // Dropped even when the write failed, so the returned false is the caller's only sign of the
    // loss.
    records_.clear();
    return written;
}

void Diagnostics::AnnounceFileAtNextReport() {
    announceFileName_ = true;
}

bool Diagnostics::TakeAnnouncement() {
    // Hands out the pending state and clears it in one step, so a second call gets false until the
    // next request.
    return std::exchange(announceFileName_, false);
}

int32_t Diagnostics::Warning(std::string_view message) {
    Report({"WARN", true, false, "\n\n\t[warning {}] ", ""}, message);
    return warningCount_;
}

int32_t Diagnostics::WarningAtLine(std::string_view message) {
    Report({"WARN", true, true, "\n\n\t[warning {}] ", " on or before line {}:\n"}, message);
    return warningCount_;
}

void Diagnostics::ProcessingError(std::string_view message) {
    Report({"PROC", false, false, "\n\n\t[error {}] \n", ""}, message);
}

void Diagnostics::ProcessingErrorAtLine(std::string_view message) {
    Report({"PROC", false, true, "\n\n\t[error {}] ", " on or before line {}: processing error\n"}, message);
}

// Never returns: the record and console text are complete before the throw unwinds to the run
// driver.
void Diagnostics::Unrecoverable(std::string_view message) {
    Report({"UNREC", false, true, "\n\n\t[error {}] ", " on or before line {}: unrecoverable error\n"}, message);
    throw CompileAbort();
}

void Diagnostics::SystemError(std::string_view message) {
    Report({"SYS", false, false, "\n\tSystem Error:\n", ""}, message);
}

void Diagnostics::Report(const Opening& opening, std::string_view message) {
    // The number is taken before the counter rises, so with four errors so far this one is shown
    // as 5. Errors and warnings are numbered separately.
    const int32_t number = (opening.warning ? warningCount_ : errorCount_) + 1;
    // A report that names no line still fills the field, with 0.
    Append(fmt::format("\n\n{}|{}|{}|{}|", number, RecordFileName(), opening.line ? place_.line : 0, opening.kind));
    Append(fmt::format("{}|\n", message));
    // A quick run's report shows nothing, and leaves the file to be named by a later one that does.
    if (!QuickRun()) {
        AnnounceFile();
    }
    Print(fmt::format(fmt::runtime(opening.console), number));
    Print(fmt::format(fmt::runtime(opening.consoleLine), place_.line));
    Print(fmt::format("\t{}\n", message));
    (opening.warning ? warningCount_ : errorCount_) += 1;
    (opening.warning ? warningRecords_ : errorRecords_) += 1;
}

void Diagnostics::SyntaxError(const SyntaxErrorReport& report) {
    const int32_t number = errorCount_ + 1;
    const std::string_view actual = WithoutBar(report.actual);
    if (report.announce && !QuickRun()) {
        Print(fmt::format("\nIn File:\t     {}\n", place_.currentName));
    }
    Append(fmt::format("\n\n{}|{}|", number, QuickRun() ? report.quickFileName : place_.displayName));
    Print(fmt::format("\n\t[error {}] ", number));
    // With a negative line the field is left out of the record altogether, not written as 0.
    if (place_.line >= 0) {
        Append(fmt::format("{}|", place_.line));
        Print(fmt::format(" on line {}", place_.line));
    }
    Print(": syntax error\n");
    Append(fmt::format("SYNTAX|Actual:  {}", actual));
    Print(fmt::format("\tActual:\t     {}{}", actual, report.lineEndAfterActual ? "\n" : ""));
    if (report.expected) {
        const std::string_view expected = WithoutBar(*report.expected);
        if (report.hint.empty()) {
            Append(fmt::format("  Expecting:  {}|\n", expected));
            Print(fmt::format("\tExpecting:\t{}\n", expected));
        } else {
            Append(fmt::format("  Expecting:  {} : {}|\n", expected, report.hint));
            Print(fmt::format("\tExpecting:\t{} : {}\n", expected, report.hint));
        }
    } else {
        // Without an expected token, the bar and line end still have to close the record.
        Append("|\n");
    }
    errorRecords_ += 1;
}

// Returns 0 to let the run go on. Below kErrorLimit it prints nothing unless `final` is set; at
// the limit it prints the totals and returns the error count. A final call with warnings alone
// prints them and still returns 0.
int32_t Diagnostics::SummarizeErrors(bool final) {
    if (errorCount_ < kErrorLimit && !final) {
        return 0;
    }
    if (errorCount_ == 0 && warningCount_ == 0) {
        Print("\n\n\tNo errors or warnings\n\n");
        return 0;
    }
    const auto plural = [](int32_t count) { return count == 1 ? "" : "s"; };
    Print(fmt::format("\n\n{} Error{} found by the parser\n", errorCount_, plural(errorCount_)));
    Print(fmt::format("{} Warning{} found by the parser\n\n\n", warningCount_, plural(warningCount_)));
    return errorCount_;
}

// With neither destination set, the text is dropped.
void Diagnostics::Append(std::string_view text) {
    if (memoryFile_ != nullptr) {
        memoryFile_->WriteString(text);
    } else if (filePath_) {
        records_ += text;
    }
}

void Diagnostics::Print(std::string_view text) const {
    if (!quiet_ && !QuickRun()) {
        Platform::Print(text);
    }
}

void Diagnostics::AnnounceFile() {
    if (TakeAnnouncement()) {
        Print(fmt::format("\nIn File:\t     {}", place_.currentName));
    }
}

std::string_view Diagnostics::RecordFileName() const {
    return QuickRun() ? kQuickProgramName : std::string_view(place_.displayName);
}

}  // namespace Vantorel::Kavelcode
