
/*
 * Reads 2D calibration text into grids with two or three corrections per point, and writes such
 * grids as text with one row per line. On reading, the header gives axes, distances and row
 * length, and the axes are checked before the values because a third output axis changes how many
 * values make a point. The values form one stream that is dealt out to the output arrays in turn,
 * and the number of rows follows from how many came. The two sample distances have no keyword row
 * of their own, so reader and writer handle them separately.
 */
#include "Core/calibration/CalibrationText.h"
#include "Core/calibration/CalibrationTextFile.h"

namespace Vantorel::Stratova {
namespace {

using Table = BinaryCalibrationTable2D;

// The order is that of SectionSettings::axes, which the header parser shares, so these cannot be
// rearranged here alone.
enum AxisSlot : unsigned { kRow, kColumn, kOutput1, kOutput2, kOutput3 };

/// In the order in which the writer puts them on the header line. ":END", ":GALVO2D", ":GALVOPOWER2D",
/// "ANALOGOUTPUT" and "CORSCALE" belong to the form too, but are refused in a header line like any unknown word.
constexpr KeywordRow kKeywords[] = {
    {":START", Argument::StartGrid},
    {"OUTAXIS3", Argument::OutputAxis, kOutput3, Keep::Always, 0, 0, "An invalid output axis 3 was specified"},
    {"POSUNIT", Argument::Unit, Table::PositionUnit, Keep::Always, 1, 0, "An invalid position unit was specified",
     Table::PositionUnitScale},
    {"CORUNIT", Argument::Unit, Table::CorrectionUnit, Keep::Always, 1, 0, "An invalid correction unit was specified",
     Table::CorrectionUnitScale},
    {"OFFSETROW", Argument::Number, Table::RowOffset, Keep::WhenNotNeutral, 0, 0,
     "An invalid row offset was specified"},
    {"OFFSETCOL", Argument::Number, Table::ColumnOffset, Keep::WhenNotNeutral, 0, 0,
     "An invalid column offset was specified"},
    {"NEGCOR", Argument::Flag, Table::NegateCorrection, Keep::WhenGiven},
    {"INTABLE", Argument::Flag, Table::InTable, Keep::WhenGiven},
    {"NOCPUSIGN", Argument::Flag, Table::NoCpuSign, Keep::WhenGiven},
    {":START2D", Argument::StartGrid},
    {"SERIALNUMBER", Argument::Quoted, kSerialNumber, Keep::Always, 0, 0, "An invalid serial number was specified"},
};

// The first rule broken decides the message. Row and column are compared with each other and the
// outputs among themselves, but a row or column axis may also be an output axis. Output axis 3 is
// optional and is compared only when given.
void CheckAxes(const SectionSettings& settings) {
    const auto& axes = settings.axes;
    const auto require = [](bool holds, std::string_view message) {
        if (!holds) {
            throw ContentError<Table>(message);
        }
    };
    require(axes[kRow] != kNoAxis, "The row axis was not specified");
    require(axes[kColumn] != kNoAxis, "The column axis was not specified");
    require(axes[kRow] != axes[kColumn], "The row axis and column axis are not unique");
    require(axes[kOutput1] != kNoAxis, "The output axis 1 was not specified");
    require(axes[kOutput2] != kNoAxis, "The output axis 2 was not specified");
    require(axes[kOutput1] != axes[kOutput2], "The output axes are not unique");
    require(axes[kOutput3] == kNoAxis || (axes[kOutput3] != axes[kOutput1] && axes[kOutput3] != axes[kOutput2]),
            "The output axes are not unique");
}

/// The values of one section, read as they come into the arrays of the output axes in turn.
class GridValues {
public:
    // Takes 2 or 3: the number is a divisor and must not exceed the three arrays.
    explicit GridValues(unsigned outputs) : outputs_(outputs) {}

    // The count runs on from line to line, so a row, or even a point, may be spread over several
    // lines.
    void TakeLine(std::string_view line) {
        CalibrationTokens tokens(line);
        for (std::string_view token = tokens.NextCalibrationToken(); !token.empty();
             token = tokens.NextCalibrationToken()) {
            const std::optional<double> value =
                token.size() > kLongestToken ? std::nullopt : ParseCalibrationNumber(token);
            if (fault_) {
                // The first fault is the one reported; the rest of the values are only counted.
            } else if (value) {
                // With three outputs, the value that finds a count of 4 goes to array 4 % 3 = 1,
                // the second output of the second point.
                arrays_[count_ % outputs_].push_back(*value);
            } else {
                fault_ = ContentError<Table>("An invalid correction value was specified");
            }
            // Bad values count as well, because Finish judges the number of points before it
            // reports a bad value.
            ++count_;
        }
    }

    // NumColumns must be set and above zero by now, since it divides the count. A wrong number of
    // values takes precedence over an invalid one.
    void Finish(Table& table) {
        if (count_ == 0) {
            throw ContentError<Table>("The calibration table does not contain any correction values");
        }
        const uint64_t pointsPerRow = table.NumColumns;
        // With two outputs and 3 columns, 12 values make 6 points and 2 rows. 8 values make 4
        // points, which leaves a row unfinished, and 13 values leave half a point; both are
        // refused.
        if ((count_ / outputs_) % pointsPerRow != 0 || count_ % outputs_ != 0) {
            throw ContentError<Table>("An invalid number of points was specified in the calibration table");
        }
        if (fault_) {
            throw *fault_;
        }
        const uint64_t points = count_ / outputs_;
        table.NumRows = static_cast<uint32_t>(points / pointsPerRow);
        table.Corrections1 = std::move(arrays_[0]);
        table.Corrections2 = std::move(arrays_[1]);
        // Without a third output the array is still filled, with one zero per point, so the three
        // arrays have equal length.
        table.Corrections3 = outputs_ == 3 ? std::move(arrays_[2]) : std::vector<double>(points, 0.0);
    }

private:
    unsigned outputs_;
    uint64_t count_ = 0;
    std::array<std::vector<double>, 3> arrays_;
    std::optional<ErrorRecord> fault_;
};

std::optional<TextLine> ReadSection(CalibrationTextReader& reader, BinaryCalibrationFile2D& file,
                                    std::string_view first) {
    SectionSettings settings(kKeywords);
    // The keyword rows give these two no initial value, so it is set here. This has to come before
    // ReadHeader, or it would overwrite distances given on the header line.
    settings.doubles[Table::RowSampleDistance] = 1.0;
    settings.doubles[Table::ColumnSampleDistance] = 1.0;
    const std::optional<TextLine> valuesStart = ReadHeader<Table>(reader, first, kKeywords, settings, true);
    if (!valuesStart) {
        return std::nullopt;
    }
    CheckAxes(settings);
    Table table;
    table.RowAxis = settings.axes[kRow];
    table.ColumnAxis = settings.axes[kColumn];
    table.OutputAxis1 = settings.axes[kOutput1];
    table.OutputAxis2 = settings.axes[kOutput2];
    table.OutputAxis3 = settings.axes[kOutput3];
    table.NumColumns = settings.numColumns;
    // Needs OutputAxis3 to be in the table already, as it fixes the size of a point for the whole
    // section.
    GridValues values(table.HasOutputAxis3() ? 3 : 2);
    const TextLine end = ReadValueLines(reader, *valuesStart, [&](std::string_view line) { values.TakeLine(line); });
    values.Finish(table);
    // StoreOptions goes by the keyword rows and would pass over these two, yet the writer refuses
    // a table that lacks either.
    table.DoubleOptions.Set(Table::RowSampleDistance, settings.doubles[Table::RowSampleDistance]);
    table.DoubleOptions.Set(Table::ColumnSampleDistance, settings.doubles[Table::ColumnSampleDistance]);
    AddSectionTable(file, table, kKeywords, settings);
    return end;
}

}  // namespace

template <>
OwnedFile<BinaryCalibrationFile2D> ReadCalibrationText(std::string_view text) {
    return ReadSections<BinaryCalibrationFile2D>(text, ReadSection);
}

std::string WriteCalibrationText(const BinaryCalibrationFile2D& file) {
    return WriteSections(file, [](std::string& out, const Table& table) {
        out.append(":START2D");
        // These values go by position and not by keyword: four axes, two distances, then the
        // points in a row.
        for (const uint32_t axis : {table.RowAxis, table.ColumnAxis, table.OutputAxis1, table.OutputAxis2}) {
            out.append(" ");
            AppendAxis(out, axis);
        }
        for (const unsigned slot : {Table::RowSampleDistance, Table::ColumnSampleDistance}) {
            const std::optional<double> distance = table.DoubleOptions.Get(slot);
            // A distance cannot simply be left out, because the values after it would move up into
            // its place.
            if (!distance) {
                throw CorruptText<Table>();
            }
            out.append(" ");
            AppendNumber(out, *distance);
        }
        // The text has no row without points, and a count of rows from a binary file may be any number.
        if (table.NumColumns == 0) {
            throw CorruptText<Table>();
        }
        out.append(" ");
        AppendCount(out, table.NumColumns);
        if (table.HasOutputAxis3()) {
            out.append(" OUTAXIS3=");
            AppendAxis(out, table.OutputAxis3);
        }
        WriteOptionKeywords(out, kKeywords, table);
        out.append("\r\n");
        for (uint32_t row = 0; row < table.NumRows; ++row) {
            for (uint32_t column = 0; column < table.NumColumns; ++column) {
                // Points are stored row by row: with 4 columns, row 2 and column 1 is point 2 * 4
                // + 1 = 9. Widening row first makes the product size_t arithmetic instead of
                // 32-bit.
                const size_t point = size_t{row} * table.NumColumns + column;
                if (column > 0) {
                    // The wider gap only sets points apart for the eye; the token reader passes
                    // over any run of white space.
                    out.append("     ");
                }
                AppendValue(out, table.Corrections1[point]);
                out.append(" ");
                AppendValue(out, table.Corrections2[point]);
                if (table.HasOutputAxis3()) {
                    out.append(" ");
                    AppendValue(out, table.Corrections3[point]);
                }
            }
            out.append("\r\n");
        }
    });
}

}  // namespace Vantorel::Stratova
