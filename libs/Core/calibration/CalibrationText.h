#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Core/calibration/CalibrationFile.h"

// What the 1D and 2D calibration texts share: lines, tokens, numbers, unit words, and the keyword rows that drive both
// the parser of header lines and the writer.

namespace Vantorel::Stratova {

/// One line of the text without its comment, and whether the text ended while it was read.
struct TextLine {
    std::string_view text;
    bool last = false;
};

/// Reads the lines of a calibration text as the controller's tools always have: a line ends at CR or LF, and one CR
/// or LF at the very start of a line is passed over. So CR LF text keeps every empty line, while in LF text a single
/// empty line between two others vanishes. A zero byte ends the text.
class CalibrationTextReader {
public:
    explicit CalibrationTextReader(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    /// A line of 30,000 characters or more is CalibrationFileError ("|A line in the file is too long").
    TextLine ReadCalibrationTextLine();

private:
    std::string_view text_;
    size_t position_ = 0;
};

/// Takes the tokens of a line: runs of characters up to white space, ",", "=" or ";".
class CalibrationTokens {
public:
    explicit CalibrationTokens(std::string_view line) : rest_(line) {}

    /// Empty at the end of the line.
    std::string_view NextCalibrationToken();
    /// The text between the next pair of double quotes, after white space and "=" only; nothing when the next
    /// character is no quote or the closing quote is missing.
    std::optional<std::string_view> NextQuotedCalibrationToken();

private:
    std::string_view rest_;
};

/// Tokens that long match no keyword and are no number.
inline constexpr size_t kLongestToken = 127;

/// The number that the whole text spells: a decimal number, or a hexadecimal integer ("0x1F", "-0x10") that fits 32
/// signed bits. "NAN", "INF", hexadecimal fractions and decimals beyond the range of a double are none.
std::optional<double> ParseCalibrationNumber(std::string_view text);

/// The unit code of the first unit word found anywhere in the token, or 0 for none.
uint8_t CalibrationUnitCode(std::string_view token);

/// Whether the line holds the word, in any case.
bool ContainsWord(std::string_view line, std::string_view upperCaseWord);

/// The axis that a number in the text names: axes count from 1 in text and from 0 in tables.
uint32_t AxisFromText(double number);

enum class Argument {
    None,
    Start,       ///< 1D: an optional corrected axis.
    StartGrid,   ///< 2D: row, column and two output axes, two sample distances and the points in a row.
    Master,      ///< 1D: the master axis.
    OutputAxis,  ///< 2D: the third output axis, greater than 0.
    Number,
    Distance,  ///< 1D: the sample distance, whose absolute value is at least the epsilon.
    Unit,      ///< A unit word, optionally "/" and a scale.
    Flag,
    Direction,  ///< "CW" or "CCW".
    Quoted,     ///< The serial number.
};

/// Which values of an option the tables keep (and the text writers write).
enum class Keep { Always, WhenGiven, WhenNotNeutral };

/// A keyword of the header lines. Byte options hold unit codes, flags and directions; double options numbers.
struct KeywordRow {
    std::string_view word;
    Argument argument;
    unsigned slot = 0;  ///< The option's bit, or for axes the setting's place in SectionSettings::axes.
    Keep keep = Keep::Always;
    double initial = 0.0;           ///< The setting at the start of a section.
    double neutral = 0.0;           ///< With Keep::WhenNotNeutral, the value that is neither kept nor written.
    std::string_view invalid = {};  ///< The message for an invalid argument.
    unsigned scaleSlot = 0;         ///< For a unit: the double option of its scale.
};

/// The settings of the section being read.
struct SectionSettings {
    /// 1D: the corrected and the master axis. 2D: row, column and the three output axes.
    std::array<uint32_t, 5> axes;
    std::array<uint8_t, 16> bytes{};
    std::array<double, 16> doubles{};
    std::bitset<16> givenBytes;
    std::bitset<16> givenDoubles;
    std::string serialNumber;
    uint32_t numColumns = 0;

    explicit SectionSettings(std::span<const KeywordRow> rows);
};

/// Reads one header line, upper-cased, into the settings. An unknown word is InvalidCalibrationKeyword.
template <CalibrationTable Table>
void ParseCalibrationKeywords(std::string_view line, std::span<const KeywordRow> rows, SectionSettings& settings);

/// Stores the options of the settings in a table, as the rows say.
void StoreOptions(std::span<const KeywordRow> rows, const SectionSettings& settings, CalibrationTableHeader& table);

/// Appends the keywords of the table's options, in the order of the rows.
template <CalibrationTable Table>
void WriteOptionKeywords(std::string& out, std::span<const KeywordRow> rows, const Table& table);

/// Reads the header lines that follow the first, and returns the line that ends the header. Nothing when the text ends
/// with a line that holds ":END": the empty section is dropped and the import ends. 2D texts skip empty lines here.
template <CalibrationTable Table>
std::optional<TextLine> ReadHeader(CalibrationTextReader& reader, std::string_view first,
                                   std::span<const KeywordRow> rows, SectionSettings& settings, bool skipEmptyLines);

/// Hands each value line, from `line` on, to `take`, and returns the ":END" line. The text ending first is EndOfFile.
template <class Take>
TextLine ReadValueLines(CalibrationTextReader& reader, TextLine line, Take take) {
    while (!ContainsWord(line.text, ":END")) {
        if (line.last) {
            throw ErrorRecord(ErrorCode::EndOfFile);
        }
        take(line.text);
        line = reader.ReadCalibrationTextLine();
    }
    return line;
}

/// Reads the sections of a text. `readSection` takes the reader and a section's first header line, and returns the
/// ":END" line that closes it, or nothing when the import ends there with success.
template <CalibrationFileHandle File, class ReadSection>
OwnedFile<File> ReadSections(std::string_view text, ReadSection readSection) {
    auto file = std::make_unique<File>();
    CalibrationTextReader reader(text);
    std::optional<TextLine> pending;
    for (;;) {
        const TextLine line = pending ? *pending : reader.ReadCalibrationTextLine();
        pending.reset();
        if (line.last) {
            if (file->Tables().empty()) {
                throw CorruptText<typename File::Table>();
            }
            return file;
        }
        if (!ContainsWord(line.text, ":START")) {
            continue;
        }
        const std::optional<TextLine> end = readSection(reader, *file, line.text);
        if (!end || end->last) {
            return file;
        }
        // A line that ends one section may open the next.
        pending = end;
    }
}

/// Completes the table of a section with a new identifier and the options of its settings, and adds it to the file.
template <CalibrationFileHandle File>
void AddSectionTable(File& file, typename File::Table& table, std::span<const KeywordRow> rows,
                     const SectionSettings& settings) {
    table.TableId = RandomTableId();
    StoreOptions(rows, settings, table);
    file.Adopt(std::move(table));
}

/// The text of all tables: for each, what `writeTable` writes (its header and value lines), then ":END", with an
/// empty line between tables. Only whole tables have a text form.
template <CalibrationFileHandle File, class WriteTable>
std::string WriteSections(const File& file, WriteTable writeTable) {
    std::string out;
    for (const auto& table : file.Tables()) {
        if (table->StorageFormat != 0) {
            throw Unsupported();
        }
        if (table != file.Tables().front()) {
            out.append("\r\n");
        }
        writeTable(out, *table);
        out.append(":END\r\n");
    }
    return out;
}

/// "%.17g", as standard C writes it.
void AppendNumber(std::string& out, double value);

/// A value of 17 significant digits in a field of 25 characters, with a three-digit exponent:
/// "1.00000000000000000e+000".
void AppendValue(std::string& out, double value);

/// "%lu" of a 32-bit count.
void AppendCount(std::string& out, uint32_t count);

/// An axis as the text numbers it, in 32 bits: none gives 0.
inline void AppendAxis(std::string& out, uint32_t axis) {
    AppendCount(out, axis + 1);
}

}  // namespace Vantorel::Stratova
