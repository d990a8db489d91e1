
/*
 * Turns 1D calibration text into tables of positions and corrections and writes such tables back,
 * with one keyword list driving both directions. Reading goes section by section: header lines
 * fill the settings, the settings decide how value lines are split, and the collected values move
 * into the table before its options are stored. A bad value is remembered rather than thrown at
 * once, so a text that breaks off before ":END" reports its early end instead. Writing gives
 * position and correction pairs for format 1 and corrections alone otherwise.
 */
#include "Core/calibration/CalibrationText.h"
#include "Core/calibration/CalibrationTextFile.h"

namespace Vantorel::Stratova {
namespace {

using Table = BinaryCalibrationTable1D;

// Places in SectionSettings::axes. The ":START" row names no slot and so relies on the corrected
// axis being slot 0.
constexpr unsigned kAxis = 0;
constexpr unsigned kMaster = 1;

/// In the order in which the writer puts them on the header line.
constexpr KeywordRow kKeywords[] = {
    {":START", Argument::Start},
    {"MASTER", Argument::Master, kMaster, Keep::Always, 0, 0, "An invalid master axis was specified"},
    {"POSUNIT", Argument::Unit, Table::PositionUnit, Keep::Always, 1, 0, "An invalid position unit was specified",
     Table::PositionUnitScale},
    {"CORUNIT", Argument::Unit, Table::CorrectionUnit, Keep::WhenNotNeutral, 0, 0,
     "An invalid correction unit was specified", Table::CorrectionUnitScale},
    {"SAMPLEDIST", Argument::Distance, Table::SampleDistance, Keep::WhenGiven, 1.0, 0,
     "An invalid sample distance was specified"},
    {"OFFSET", Argument::Number, Table::Offset, Keep::WhenNotNeutral, 0, 0, "An invalid offset was specified"},
    {"EXPANDCOEFF", Argument::Number, Table::ExpansionCoefficient, Keep::WhenNotNeutral, kNotGiven, kNotGiven,
     "An invalid expansion coefficient was specified"},
    {"MATERIALTEMP", Argument::Number, Table::MaterialTemperature, Keep::WhenNotNeutral, kNotGiven, kNotGiven,
     "An invalid material temperature was specified"},
    {"NEGPOS", Argument::Flag, Table::NegatePosition},
    {"NEGCOR", Argument::Flag, Table::NegateCorrection},
    {"ROLLOVER", Argument::Number, Table::Rollover, Keep::WhenNotNeutral, kNotGiven, kNotGiven,
     "An invalid rollover was specified"},
    {"HOMEDIRECTION", Argument::Direction, Table::HomeDirection, Keep::WhenNotNeutral, 0, 0,
     "An invalid home direction was specified"},
    {"HOMEOFFSET", Argument::Number, Table::HomeOffset, Keep::WhenNotNeutral, 0, 0,
     "An invalid home offset was specified"},
    {"ABSOLUTEFEEDBACKOFFSET", Argument::Number, Table::AbsoluteFeedbackOffset, Keep::WhenNotNeutral, kNotGiven,
     kNotGiven, "An invalid absolute feedback offset was specified"},
    {"FULLTRAVEL", Argument::Number, Table::FullTravel, Keep::WhenNotNeutral, 0, 0,
     "An invalid full travel was specified"},
    {":GAINSCALE", Argument::Start},
    {"SERIALNUMBER", Argument::Quoted, kSerialNumber, Keep::Always, 0, 0, "An invalid serial number was specified"},
    {":END", Argument::None},
};

/// The values of one section, read as they come: a first fault is kept until the section is known to be whole.
class SectionValues {
public:
    // The sample distance matters only with correctionsOnly; in the other form each line brings
    // its own position.
    explicit SectionValues(bool correctionsOnly, double sampleDistance)
        : correctionsOnly_(correctionsOnly), sampleDistance_(sampleDistance) {}

    // With correctionsOnly a line may hold any number of corrections, and line breaks carry no
    // meaning. Otherwise each line is one point, position first, and further tokens on it are
    // ignored.
    void TakeLine(std::string_view line) {
        CalibrationTokens tokens(line);
        if (correctionsOnly_) {
            for (std::string_view token = tokens.NextCalibrationToken(); !token.empty();
                 token = tokens.NextCalibrationToken()) {
                ++count_;
                TakeCorrection(token);
            }
            return;
        }
        // Counted before anything is checked, so a section whose only line is bad reports that
        // fault and not an empty table.
        ++count_;
        if (fault_) {
            return;
        }
        const std::optional<double> position = ParseCalibrationNumber(Limited(tokens.NextCalibrationToken()));
        if (!position) {
            return Fail("An invalid correction value was specified");
        }
        // The first two positions set the direction and later ones must keep to it strictly. After
        // 0 and 10, a 20 gives (20 - 10) * (10 - 0) = 100 and passes, while a second 10 gives 0
        // and fails. Falling positions work too, since both factors are then negative.
        if (positions_.size() >= 2 && !((*position - positions_.back()) * (positions_[1] - positions_[0]) > 0)) {
            return Fail("An out of order position value was detected");
        }
        const std::optional<double> correction = ParseCalibrationNumber(Limited(tokens.NextCalibrationToken()));
        if (!correction) {
            return Fail("An invalid correction value was specified");
        }
        // Stored only once both numbers have parsed, which keeps the two vectors the same length.
        positions_.push_back(*position);
        corrections_.push_back(*correction);
    }

    /// The table's points, once the section has ended.
    void Finish(Table& table) {
        if (count_ == 0) {
            throw ContentError<Table>("The calibration table does not contain any correction values");
        }
        if (fault_) {
            throw *fault_;
        }
        // The size has to be read before the move below empties the vector.
        table.NumPoints = static_cast<uint32_t>(corrections_.size());
        table.Positions = std::move(positions_);
        table.Corrections = std::move(corrections_);
    }

private:
    // An overlong token becomes empty text, which spells no number, so it fails like any other bad
    // value.
    static std::string_view Limited(std::string_view token) { return token.size() > kLongestToken ? "" : token; }

    void TakeCorrection(std::string_view token) {
        if (fault_) {
            return;
        }
        const std::optional<double> correction = ParseCalibrationNumber(Limited(token));
        if (!correction) {
            return Fail("An invalid correction value was specified");
        }
        // The size before the push is this point's index, so positions start at 0: with a distance
        // of 2.5 the third correction lands at 2 * 2.5 = 5.
        positions_.push_back(static_cast<double>(corrections_.size()) * sampleDistance_);
        corrections_.push_back(*correction);
    }

    // Callers return early once a fault is set, so this never replaces an earlier one.
    void Fail(std::string_view message) { fault_ = ContentError<Table>(message); }

    bool correctionsOnly_;
    double sampleDistance_;
    uint64_t count_ = 0;
    std::vector<double> positions_;
    std::vector<double> corrections_;
    std::optional<ErrorRecord> fault_;
};

// Reads one section and returns its ":END" line, which ReadSections also checks for the start of
// the next section. Nothing is added to the file unless the whole section is good, because every
// failure throws before AddSectionTable.
std::optional<TextLine> ReadSection(CalibrationTextReader& reader, BinaryCalibrationFile1D& file,
                                    std::string_view first) {
    SectionSettings settings(kKeywords);
    const std::optional<TextLine> valuesStart = ReadHeader<Table>(reader, first, kKeywords, settings, false);
    if (!valuesStart) {
        return std::nullopt;
    }
    Table table;
    table.Axis = settings.axes[kAxis];
    if (table.Axis == kNoAxis) {
        throw ContentError<Table>("The calibration table does not have a corrected axis");
    }
    // Without MASTER the axis is its own master. The writer mirrors this by leaving MASTER out
    // when the two are equal.
    table.MasterAxis = settings.axes[kMaster] == kNoAxis ? table.Axis : settings.axes[kMaster];
    // What counts is whether SAMPLEDIST was given, not its value: an explicit 1.0 equals the
    // initial setting but still selects the form without positions.
    const bool correctionsOnly = settings.givenDoubles[Table::SampleDistance];
    SectionValues values(correctionsOnly, settings.doubles[Table::SampleDistance]);
    const TextLine end = ReadValueLines(reader, *valuesStart, [&](std::string_view line) { values.TakeLine(line); });
    values.Finish(table);
    table.TableFormat = correctionsOnly ? 0 : 1;
    AddSectionTable(file, table, kKeywords, settings);
    return end;
}

}  // namespace

template <>
OwnedFile<BinaryCalibrationFile1D> ReadCalibrationText(std::string_view text) {
    return ReadSections<BinaryCalibrationFile1D>(text, ReadSection);
}

std::string WriteCalibrationText(const BinaryCalibrationFile1D& file) {
    return WriteSections(file, [](std::string& out, const Table& table) {
        out.append(":START ");
        AppendAxis(out, table.Axis);
        // A table without a corrected axis is written as ":START 0" and gets no MASTER, whatever
        // its master axis holds.
        if (table.Axis != kNoAxis && table.MasterAxis != table.Axis) {
            out.append(" MASTER=");
            AppendAxis(out, table.MasterAxis);
        }
        WriteOptionKeywords(out, kKeywords, table);
        out.append("\r\n");
        for (uint32_t point = 0; point < table.NumPoints; ++point) {
            // Only format 1 carries positions in its value lines, matching the pairs that
            // SectionValues reads when SAMPLEDIST is absent.
            if (table.TableFormat == 1) {
                AppendValue(out, table.Positions[point]);
                out.append(" ");
            }
            AppendValue(out, table.Corrections[point]);
            out.append("\r\n");
        }
    });
}

}  // namespace Vantorel::Stratova
