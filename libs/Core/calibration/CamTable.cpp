/*
 * Converts the text of a cam table into its binary image in one pass, checking each line as it
 * comes. NumPoints, MasterUnit and SlaveUnit must come in that order before the first point,
 * because each accepted line is appended to the image at once and nothing is moved later. Points
 * are numbered from 1 without gaps, and the end of the text must agree with the promised count.
 * The first fault throws an error that carries the given name, and no partial image is returned.
 */
#include "Core/calibration/CamTable.h"

#include <fmt/format.h>

#include <optional>

#include "Common/LineScanner.h"
#include "Common/LittleEndian.h"
#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

// The numbers go into the image as they stand, so changing them changes the file format.
enum class Interpolation : uint32_t { Cubic = 0, Linear = 1 };

constexpr int32_t kNoOutput = -1;

/// The whole state of one conversion. The image grows as the lines come: a keyword line adds its word, a point line
/// its record.
class CamTextReader {
public:
    explicit CamTextReader(std::string_view name) : name_(name) {}

    // Keywords match only in this exact case. Blank lines and lines whose first token starts with
    // ";" are skipped, and any other first word is taken as a point's index.
    void TakeLine(std::string_view line) {
        if (line.starts_with(';')) {
            return;
        }
        LineScanner scanner(line);
        const std::string_view first = scanner.NextScanToken();
        if (first == "NumPoints") {
            TakeNumPoints(first, scanner.NextScanToken());
        } else if (first == "MasterUnit") {
            // Zero can stand for "not given" because TakeNumPoints refuses a count of 0.
            Require(numPoints_ != 0, ErrorCode::CamInvalidMasterUnit);
            TakeUnit(masterUnit_, first, scanner.NextScanToken());
        } else if (first == "SlaveUnit") {
            Require(numPoints_ != 0, ErrorCode::CamSlaveUnitBeforeNumPoints);
            Require(masterUnit_.has_value(), ErrorCode::CamSlaveUnitBeforeMasterUnit);
            TakeUnit(slaveUnit_, first, scanner.NextScanToken());
        } else if (!first.empty() && !first.starts_with(';')) {
            TakePoint(first, scanner);
        }
    }

    // Surplus points are caught here and not in TakePoint: with NumPoints 3, a fourth point is
    // read but the final 4 != 3 fails. Text without NumPoints fails with the same code. The image
    // is moved out, so the reader is spent afterwards.
    std::string Finish() && {
        Require(numPoints_ != 0 && lastIndex_ == numPoints_, ErrorCode::CamPointCountMismatch);
        return std::move(image_).Take();
    }

private:
    static bool IsPresent(std::string_view token) { return !token.empty() && !token.starts_with(';'); }

    void Require(bool holds, ErrorCode code) const {
        if (!holds) {
            throw ErrorRecord(code, name_);
        }
    }

    [[noreturn]] void InvalidWord(std::string_view word) const {
        throw ErrorRecord(ErrorCode::InvalidCamKeyword, fmt::format("{} | {}", name_, word));
    }

    /// The file's layout has room for each keyword once, ahead of the points.
    void RequireFirst(bool seen, std::string_view keyword) const {
        if (seen) {
            InvalidWord(keyword);
        }
    }

    void TakeNumPoints(std::string_view keyword, std::string_view value) {
        RequireFirst(numPoints_ != 0, keyword);
        const std::optional<int64_t> count = LeadingInteger(value);
        // The range is checked in 64 bits before the cast, so a count too large for 32 bits is
        // refused rather than cut down.
        Require(count && *count >= 1 && *count <= UINT32_MAX, ErrorCode::CamPointCountMismatch);
        numPoints_ = static_cast<uint32_t>(*count);
        image_.Write<uint32_t>(numPoints_);
    }

    void TakeUnit(std::optional<uint32_t>& unit, std::string_view keyword, std::string_view word) {
        RequireFirst(unit.has_value(), keyword);
        if (word != "STEP" && word != "UNIT") {
            InvalidWord(word);
        }
        unit = word == "UNIT" ? 1 : 0;
        image_.Write<uint32_t>(*unit);
    }

    /// "OUTPUT=n", n in C notation; "OUTPUT" alone is output 0.
    int32_t OutputAssignment(std::string_view token) const {
        const std::string_view word = token.substr(0, token.find('='));
        if (word != "OUTPUT") {
            InvalidWord(word);
        }
        // "OUTPUT=3" skips 6 + 1 characters and reads "3". For plain "OUTPUT" that start would be
        // 7 in a text of 6, where substr throws, so it is held to the end. Text that gives no
        // number counts as 0.
        return LeadingInteger32(token.substr(std::min(word.size() + 1, token.size())), Radix::AsInC).value_or(0);
    }

    // The record is written last, after every check on the line has passed.
    void TakePoint(std::string_view indexToken, LineScanner& scanner) {
        Require(numPoints_ != 0, ErrorCode::CamPointBeforeNumPoints);
        Require(masterUnit_.has_value(), ErrorCode::CamPointBeforeMasterUnit);
        Require(slaveUnit_.has_value(), ErrorCode::CamPointBeforeSlaveUnit);
        const std::optional<int64_t> index = LeadingInteger(indexToken);
        // An unknown word that begins with no integer also ends here. The sum is made in 64 bits
        // so that it cannot wrap.
        Require(index && *index == int64_t{lastIndex_} + 1, ErrorCode::CamPointsOutOfSequence);
        // Must happen before TakeMasterValue, which knows the first point by lastIndex_ being 1.
        ++lastIndex_;

        const std::string_view masterToken = scanner.NextScanToken();
        Require(IsPresent(masterToken), ErrorCode::CamMasterValueMissing);
        // An unreadable master value becomes 0, which TakeMasterValue then refuses; a missing one
        // has its own error above.
        const double master = LeadingReal(masterToken).value_or(0.0);
        TakeMasterValue(master);

        const std::string_view slaveToken = scanner.NextScanToken();
        const std::optional<double> slave = IsPresent(slaveToken) ? LeadingReal(slaveToken) : std::nullopt;
        Require(slave.has_value(), ErrorCode::CamSlaveValueMissing);

        Interpolation interpolation = Interpolation::Cubic;
        int32_t output = kNoOutput;
        // The third token is either the interpolation or an output, and a fourth can only be an
        // output. "LINEAR OUTPUT=2" gives both, "OUTPUT=2" alone stays cubic, and of two outputs
        // the later one wins.
        if (const std::string_view third = scanner.NextScanToken(); IsPresent(third)) {
            if (third == "LINEAR") {
                interpolation = Interpolation::Linear;
            } else if (third != "CUBIC") {
                output = OutputAssignment(third);
            }
            if (const std::string_view fourth = scanner.NextScanToken(); IsPresent(fourth)) {
                output = OutputAssignment(fourth);
            }
        }
        image_.Write<double>(master);
        image_.Write<double>(*slave);
        image_.Write<uint32_t>(static_cast<uint32_t>(interpolation));
        image_.Write<int32_t>(output);
    }

    /// Master values are never zero and run one way: up from above zero, or down from below it. Equal ones pass.
    void TakeMasterValue(double master) {
        Require(master != 0.0, ErrorCode::CamInvalidMasterValues);
        // The sign of the first value settles the direction. After 5, another 5 or a 7 passes and
        // a 4 fails; after -5, a -7 passes and a -4 fails.
        if (lastIndex_ == 1) {
            ascending_ = master > 0.0;
        } else {
            Require(ascending_ ? master >= previousMaster_ : master <= previousMaster_,
                    ErrorCode::CamInvalidMasterValues);
        }
        previousMaster_ = master;
    }

    // A view, so the caller's name must outlive the reader.
    std::string_view name_;
    ByteWriter image_;
    uint32_t numPoints_ = 0;
    std::optional<uint32_t> masterUnit_;
    std::optional<uint32_t> slaveUnit_;
    uint32_t lastIndex_ = 0;
    bool ascending_ = true;
    double previousMaster_ = 0.0;
};

}  // namespace

std::string ConvertCamText(std::string_view text, std::string_view name) {
    CamTextReader reader(name);
    while (!text.empty()) {
        // The free TakeLine cuts the next line off the front of text, which is what brings the
        // loop to its end.
        reader.TakeLine(TakeLine(text));
    }
    return std::move(reader).Finish();
}

}  // namespace Vantorel::Stratova
