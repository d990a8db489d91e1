#include "Core/calibration/CalibrationText.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Common/Arithmetic.h"
#include "Common/NumberText.h"
#include "Common/Text.h"

namespace Vantorel::Stratova {
namespace {

constexpr size_t kLongestLine = 29'999;

constexpr bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

constexpr std::string_view kTokenEnds = " \t\r\n\v\f,=;";

/// The unit words in the order in which they are looked for, and their codes.
constexpr std::pair<std::string_view, uint8_t> kUnitWords[] = {
    {"COUNTS", 1},  {"PRIMARY", 3}, {"SECONDARY", 2}, {"METRIC", 6},
    {"ENGLISH", 5}, {"STEP", 1},    {"DEGREE", 4},    {"ROTARY", 4},
};

/// The word that the writers give each unit code, from 1 on.
constexpr std::string_view kUnitNames[] = {"COUNTS", "SECONDARY", "PRIMARY", "DEGREE", "ENGLISH", "METRIC"};

/// A hexadecimal integer with an optional sign that fits 32 signed bits.
std::optional<double> ParseHexadecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.size() < 3 || !EqualsIgnoringCase(text.substr(0, 2), "0x") || !IsHexDigit(text[2])) {
        return std::nullopt;
    }
    text.remove_prefix(2);
    const std::optional<uint64_t> magnitude = WholeUnsigned(text, 16);
    if (!magnitude || *magnitude > 0x80000000u) {
        return std::nullopt;
    }
    const int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<double>(value);
}

std::optional<double> ParseCalibrationNumberToken(std::string_view token) {
    return token.size() > kLongestToken ? std::nullopt : ParseCalibrationNumber(token);
}

template <CalibrationTable Table>
[[noreturn]] void Invalid(const KeywordRow& row) {
    throw ContentError<Table>(row.invalid);
}

template <CalibrationTable Table>
double RequireNumber(std::string_view token, std::string_view invalid) {
    const std::optional<double> number = ParseCalibrationNumberToken(token);
    if (!number) {
        throw ContentError<Table>(invalid);
    }
    return *number;
}

/// The numbers after ":START2D" up to the points in a row. A line without them may still hold keywords, so the
/// returned token is the next to look up.
std::string_view ParseGrid(CalibrationTokens& tokens, SectionSettings& settings) {
    using Table = BinaryCalibrationTable2D;
    const std::string_view first = tokens.NextCalibrationToken();
    const std::optional<double> row = ParseCalibrationNumberToken(first);
    if (!row) {
        return first;
    }
    settings.axes[0] = AxisFromText(*row);
    settings.axes[1] =
        AxisFromText(RequireNumber<Table>(tokens.NextCalibrationToken(), "An invalid column axis was specified"));
    settings.axes[2] =
        AxisFromText(RequireNumber<Table>(tokens.NextCalibrationToken(), "An invalid output axis 1 was specified"));
    settings.axes[3] =
        AxisFromText(RequireNumber<Table>(tokens.NextCalibrationToken(), "An invalid output axis 2 was specified"));
    const auto corrupt = [](std::optional<double> number) {
        if (!number) {
            throw CorruptText<Table>();
        }
        return *number;
    };
    const std::string_view distanceMessages[] = {"An invalid row sample distance was specified",
                                                 "An invalid column sample distance was specified"};
    for (const unsigned slot : {Table::RowSampleDistance, Table::ColumnSampleDistance}) {
        const double distance = corrupt(ParseCalibrationNumberToken(tokens.NextCalibrationToken()));
        if (std::abs(distance) < kEpsilon) {
            throw ContentError<Table>(distanceMessages[slot]);
        }
        settings.doubles[slot] = distance;
    }
    const double columns = corrupt(ParseCalibrationNumberToken(tokens.NextCalibrationToken()));
    settings.numColumns = TruncateReal<uint32_t>(columns);
    if (!(columns > 0) || settings.numColumns == 0) {
        throw CorruptText<Table>();
    }
    return tokens.NextCalibrationToken();
}

/// Reads the argument of a keyword, and returns the next token to look up.
template <CalibrationTable Table>
std::string_view ParseArgument(const KeywordRow& row, CalibrationTokens& tokens, SectionSettings& settings) {
    switch (row.argument) {
    case Argument::None:
        break;
    case Argument::Start: {
        const std::string_view token = tokens.NextCalibrationToken();
        const std::optional<double> axis = ParseCalibrationNumberToken(token);
        if (!axis) {
            return token;
        }
        settings.axes[0] = AxisFromText(*axis);
        break;
    }
    case Argument::StartGrid:
        return ParseGrid(tokens, settings);
    case Argument::Master:
        settings.axes[row.slot] = AxisFromText(RequireNumber<Table>(tokens.NextCalibrationToken(), row.invalid));
        break;
    case Argument::OutputAxis: {
        const double axis = RequireNumber<Table>(tokens.NextCalibrationToken(), row.invalid);
        if (!(axis > 0)) {
            Invalid<Table>(row);
        }
        settings.axes[row.slot] = AxisFromText(axis);
        break;
    }
    case Argument::Number:
    case Argument::Distance: {
        settings.givenDoubles.set(row.slot);
        const double number = RequireNumber<Table>(tokens.NextCalibrationToken(), row.invalid);
        if (row.argument == Argument::Distance && std::abs(number) < kEpsilon) {
            Invalid<Table>(row);
        }
        settings.doubles[row.slot] = number;
        break;
    }
    case Argument::Unit: {
        const std::string_view token = tokens.NextCalibrationToken();
        settings.bytes[row.slot] = CalibrationUnitCode(token);
        settings.givenBytes.set(row.slot);
        double scale = 1.0;
        if (const size_t slash = token.find('/'); slash != token.npos) {
            const std::optional<double> number = ParseCalibrationNumber(token.substr(slash + 1));
            scale = number && *number >= kEpsilon ? *number : 0.0;
        }
        if (settings.bytes[row.slot] == 0 || scale == 0.0 || token.size() > kLongestToken) {
            Invalid<Table>(row);
        }
        settings.doubles[row.scaleSlot] = scale;
        break;
    }
    case Argument::Flag:
        settings.bytes[row.slot] = 1;
        settings.givenBytes.set(row.slot);
        break;
    case Argument::Direction: {
        const std::string_view token = tokens.NextCalibrationToken();
        settings.bytes[row.slot] = token == "CW" ? 1 : token == "CCW" ? 2 : 0;
        if (settings.bytes[row.slot] == 0) {
            Invalid<Table>(row);
        }
        settings.givenBytes.set(row.slot);
        break;
    }
    case Argument::Quoted: {
        const std::optional<std::string_view> text = tokens.NextQuotedCalibrationToken();
        if (!text || text->size() >= OptionText{}.size()) {
            Invalid<Table>(row);
        }
        settings.serialNumber = *text;
        break;
    }
    }
    return tokens.NextCalibrationToken();
}

bool IsKept(Keep keep, bool given, double value, double neutral, bool byte) {
    switch (keep) {
    case Keep::Always:
        return true;
    case Keep::WhenGiven:
        return given;
    case Keep::WhenNotNeutral:
        return byte ? value != neutral : std::abs(value - neutral) > kEpsilon;
    }
    return false;
}

/// Whether an option of a table differs from the neutral value of its row.
bool IsNotNeutral(const KeywordRow& row, double value) {
    return row.keep != Keep::WhenNotNeutral || std::abs(value - row.neutral) > kEpsilon;
}

template <CalibrationTable Table>
void AppendUnit(std::string& out, const KeywordRow& row, const Table& table) {
    // 2D tables always name their units; 1D tables leave an absent unit out.
    constexpr bool required = std::same_as<Table, BinaryCalibrationTable2D>;
    const uint8_t code = GetByteOption(table, row.slot).value_or(0);
    if (code == 0 && !required) {
        return;
    }
    if (code < 1 || code > std::size(kUnitNames)) {
        throw CorruptText<Table>();
    }
    out.append(" ").append(row.word).append("=").append(kUnitNames[code - 1]);
    if (const std::optional<double> scale = GetDoubleOption(table, row.scaleSlot);
        scale && std::abs(*scale - 1.0) > kEpsilon) {
        out.append("/");
        AppendNumber(out, *scale);
    }
}

}  // namespace

TextLine CalibrationTextReader::ReadCalibrationTextLine() {
    size_t position = position_;
    // A line end at the very start is the rest of the one before, as the LF of CR LF is.
    if (position < text_.size() && IsLineEnd(text_[position])) {
        ++position;
    }
    const size_t start = position;
    while (position < text_.size() && !IsLineEnd(text_[position])) {
        if (++position - start > kLongestLine) {
            throw ErrorRecord(ErrorCode::CalibrationFileError, "|A line in the file is too long");
        }
    }
    const std::string_view text = text_.substr(start, position - start);
    if (position < text_.size()) {
        ++position;
    }
    position_ = position;
    return {text.substr(0, text.find(';')), position == text_.size()};
}

std::string_view CalibrationTokens::NextCalibrationToken() {
    rest_ = TrimLeft(rest_, " \t\r\n\v\f,=");
    if (rest_.empty() || rest_.front() == ';') {
        return {};
    }
    const std::string_view token = rest_.substr(0, rest_.find_first_of(kTokenEnds));
    rest_.remove_prefix(token.size());
    return token;
}

std::optional<std::string_view> CalibrationTokens::NextQuotedCalibrationToken() {
    rest_ = TrimLeft(rest_, " \t\r\n\v\f=");
    if (!rest_.starts_with('"')) {
        return std::nullopt;
    }
    const size_t close = rest_.find('"', 1);
    if (close == rest_.npos) {
        return std::nullopt;
    }
    const std::string_view text = rest_.substr(1, close - 1);
    rest_.remove_prefix(close + 1);
    return text;
}

std::optional<double> ParseCalibrationNumber(std::string_view text) {
    std::string_view cursor = text;
    const std::optional<double> number = TakeReal(cursor);
    if (number && TrimLeft(cursor, kWhiteSpace).empty()) {
        return number;
    }
    return ParseHexadecimal(Trim(text, kWhiteSpace));
}

uint8_t CalibrationUnitCode(std::string_view token) {
    for (const auto& [word, code] : kUnitWords) {
        if (Contains(token, word)) {
            return code;
        }
    }
    return 0;
}

bool ContainsWord(std::string_view line, std::string_view upperCaseWord) {
    const auto sameLetter = [](char a, char b) { return ToUpper(a) == b; };
    return !upperCaseWord.empty() &&
           std::search(line.begin(), line.end(), upperCaseWord.begin(), upperCaseWord.end(), sameLetter) != line.end();
}

uint32_t AxisFromText(double number) {
    return TruncateReal<uint32_t>(number - 1.0);
}

SectionSettings::SectionSettings(std::span<const KeywordRow> rows) {
    axes.fill(kNoAxis);
    for (const KeywordRow& row : rows) {
        switch (row.argument) {
        case Argument::Unit:
            bytes[row.slot] = static_cast<uint8_t>(row.initial);
            doubles[row.scaleSlot] = 1.0;
            break;
        case Argument::Flag:
        case Argument::Direction:
            bytes[row.slot] = static_cast<uint8_t>(row.initial);
            break;
        case Argument::Number:
        case Argument::Distance:
            doubles[row.slot] = row.initial;
            break;
        default:
            break;
        }
    }
}

template <CalibrationTable Table>
void ParseCalibrationKeywords(std::string_view line, std::span<const KeywordRow> rows, SectionSettings& settings) {
    CalibrationTokens tokens(line);
    for (std::string_view token = tokens.NextCalibrationToken(); !token.empty();) {
        const auto row = std::ranges::find(rows, token, &KeywordRow::word);
        if (row == rows.end() || token.size() > kLongestToken) {
            throw ErrorRecord(ErrorCode::InvalidCalibrationKeyword,
                              fmt::format("{} file | {}", Table::kTextName, token));
        }
        token = ParseArgument<Table>(*row, tokens, settings);
    }
}

template void ParseCalibrationKeywords<BinaryCalibrationTable1D>(std::string_view, std::span<const KeywordRow>,
                                                                 SectionSettings&);
template void ParseCalibrationKeywords<BinaryCalibrationTable2D>(std::string_view, std::span<const KeywordRow>,
                                                                 SectionSettings&);

void StoreOptions(std::span<const KeywordRow> rows, const SectionSettings& settings, CalibrationTableHeader& table) {
    for (const KeywordRow& row : rows) {
        const auto storeByte = [&](unsigned slot) {
            if (IsKept(row.keep, settings.givenBytes[slot], settings.bytes[slot], row.neutral, true)) {
                table.ByteOptions.Set(slot, settings.bytes[slot]);
            }
        };
        switch (row.argument) {
        case Argument::Unit:
            storeByte(row.slot);
            if (std::abs(settings.doubles[row.scaleSlot] - 1.0) > kEpsilon) {
                table.DoubleOptions.Set(row.scaleSlot, settings.doubles[row.scaleSlot]);
            }
            break;
        case Argument::Flag:
        case Argument::Direction:
            storeByte(row.slot);
            break;
        case Argument::Number:
        case Argument::Distance:
            if (IsKept(row.keep, settings.givenDoubles[row.slot], settings.doubles[row.slot], row.neutral, false)) {
                table.DoubleOptions.Set(row.slot, settings.doubles[row.slot]);
            }
            break;
        case Argument::Quoted:
            if (!settings.serialNumber.empty()) {
                OptionText text{};
                std::ranges::copy(settings.serialNumber, text.begin());
                table.StringOptions.Set(row.slot, text);
            }
            break;
        default:
            break;
        }
    }
}

template <CalibrationTable Table>
void WriteOptionKeywords(std::string& out, std::span<const KeywordRow> rows, const Table& table) {
    for (const KeywordRow& row : rows) {
        switch (row.argument) {
        case Argument::Unit:
            AppendUnit(out, row, table);
            break;
        case Argument::Distance:
            // The sample distance of the corrections-only tables, which cannot do without it.
            if (table.TableFormat == 0) {
                const std::optional<double> distance = GetDoubleOption(table, row.slot);
                if (!distance) {
                    throw CorruptText<Table>();
                }
                out.append(" ").append(row.word).append("=");
                AppendNumber(out, *distance);
            }
            break;
        case Argument::Number:
            if (const std::optional<double> value = GetDoubleOption(table, row.slot);
                value && IsNotNeutral(row, *value)) {
                out.append(" ").append(row.word).append("=");
                AppendNumber(out, *value);
            }
            break;
        case Argument::Flag:
        case Argument::Direction: {
            const uint8_t value = GetByteOption(table, row.slot).value_or(0);
            const uint8_t largest = row.argument == Argument::Flag ? 1 : 2;
            if (value > largest) {
                throw CorruptText<Table>();
            }
            if (value != 0) {
                out.append(" ").append(row.word);
                if (row.argument == Argument::Direction) {
                    out.append(value == 1 ? "=CW" : "=CCW");
                }
            }
            break;
        }
        default:
            break;
        }
    }
}

template void WriteOptionKeywords(std::string&, std::span<const KeywordRow>, const BinaryCalibrationTable1D&);
template void WriteOptionKeywords(std::string&, std::span<const KeywordRow>, const BinaryCalibrationTable2D&);

template <CalibrationTable Table>
std::optional<TextLine> ReadHeader(CalibrationTextReader& reader, std::string_view first,
                                   std::span<const KeywordRow> rows, SectionSettings& settings, bool skipEmptyLines) {
    std::string header = ToUpper(first);
    for (;;) {
        ParseCalibrationKeywords<Table>(header, rows, settings);
        TextLine next = reader.ReadCalibrationTextLine();
        while (skipEmptyLines && next.text.empty() && !next.last) {
            next = reader.ReadCalibrationTextLine();
        }
        if (next.last) {
            // A section cut off after its header is a section without ":END".
            if (!ContainsWord(next.text, ":END")) {
                throw ErrorRecord(ErrorCode::EndOfFile);
            }
            return std::nullopt;
        }
        header = ToUpper(next.text);
        if (!Contains(header, ":START")) {
            return next;
        }
    }
}

template std::optional<TextLine> ReadHeader<BinaryCalibrationTable1D>(CalibrationTextReader&, std::string_view,
                                                                      std::span<const KeywordRow>, SectionSettings&,
                                                                      bool);
template std::optional<TextLine> ReadHeader<BinaryCalibrationTable2D>(CalibrationTextReader&, std::string_view,
                                                                      std::span<const KeywordRow>, SectionSettings&,
                                                                      bool);

void AppendNumber(std::string& out, double value) {
    out.append(fmt::sprintf("%.17g", value));
}

void AppendValue(std::string& out, double value) {
    constexpr size_t kWidth = 25;
    char digits[48];
    char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 17).ptr;
    // C writes at least three exponent digits here, {fmt} at least two.
    if (end - digits >= 4 && *(end - 4) == 'e') {
        std::copy_backward(end - 2, end, end + 1);
        *(end - 2) = '0';
        ++end;
    }
    const auto length = static_cast<size_t>(end - digits);
    out.append(length < kWidth ? kWidth - length : 0, ' ').append(digits, length);
}

void AppendCount(std::string& out, uint32_t count) {
    fmt::format_to(std::back_inserter(out), "{}", count);
}

}  // namespace Vantorel::Stratova
