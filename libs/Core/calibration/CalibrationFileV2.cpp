/*
 * Reads the older layouts, in which a table is a fixed run of header doubles followed by its
 * corrections. The two table readers turn such a run into a current table, taking axes and counts
 * straight from the header and passing the rest through a list of rows to ApplyHeaderRows. The
 * file readers repeat this until the data ends, as no table count is stored. The upgrade works on
 * bytes alone: it rewrites a 1D file of version 1.00 so that the 1D reader here can take it.
 */
#include "Core/calibration/CalibrationFileV2.h"

#include <array>
#include <cmath>

#include "Common/Arithmetic.h"
#include "Common/LittleEndian.h"
#include "Core/calibration/CalibrationFileV3.h"

namespace Vantorel::Stratova {
namespace {

// Header lengths in doubles. A 1D header of version 2.00 is six doubles longer than one of version
// 1.00, and these stand just before the count: 15 + 6 + 1 = 22. The 2D length leaves out the 8
// zero bytes in front of the header.
constexpr size_t kHeaderDoubles1D = 22;
constexpr size_t kHeaderDoubles2D = 16;
constexpr size_t kHeaderDoublesV1 = 16;

/// A header double that stands for an axis, a count or a flag.
uint32_t Integer(double value) {
    return TruncateReal<uint32_t>(value);
}

/// A flag is set when its integer, which is kept in 32 bits as every integer of the header, is not 0.
bool IsSet(double flag) {
    return Integer(flag) != 0;
}

/// How a header double becomes an option.
enum class Rule {
    UnitFlag,       ///< Always present: primary units (3) when set, else counts (1).
    SetFlag,        ///< 1, present only when set.
    NonZero,        ///< The integer, present when it is not 0.
    Always,         ///< The double, always present.
    BeyondEpsilon,  ///< The double, present when its absolute value exceeds the epsilon.
    WhenFlagged,    ///< The double, present when the header double before it is set.
};

// One step from a header double to an option bit. The rule decides where the value goes: UnitFlag,
// SetFlag and NonZero write byte options, the other three write double options.
struct HeaderRow {
    size_t index;
    bool isByte;
    unsigned bit;
    Rule rule;
};

using T1 = BinaryCalibrationTable1D;
using T2 = BinaryCalibrationTable2D;

// The axes (1 and 10), the NEGCPU flag (14) and the count (21) are missing here because
// ReadTable1D handles them itself. Doubles 15 to 20 are zeros in an upgraded file, so such a file
// gets neither Rollover nor AbsoluteFeedbackOffset.
constexpr HeaderRow kHeaderRows1D[] = {
    {2, true, T1::PositionUnit, Rule::UnitFlag},
    {3, true, T1::CorrectionUnit, Rule::UnitFlag},
    {8, true, T1::NegatePosition, Rule::SetFlag},
    {9, true, T1::NegateCorrection, Rule::SetFlag},
    {11, true, T1::HomeDirection, Rule::NonZero},
    {4, false, T1::SampleDistance, Rule::Always},
    {5, false, T1::Offset, Rule::BeyondEpsilon},
    {6, false, T1::ExpansionCoefficient, Rule::BeyondEpsilon},
    {7, false, T1::MaterialTemperature, Rule::BeyondEpsilon},
    {12, false, T1::HomeOffset, Rule::BeyondEpsilon},
    {13, false, T1::FullTravel, Rule::BeyondEpsilon},
    {15, false, T1::Rollover, Rule::BeyondEpsilon},
    {17, false, T1::AbsoluteFeedbackOffset, Rule::WhenFlagged},
};

// Indexes count from behind the 8 zero bytes. ReadTable2D takes the axes (0 to 4), the columns (7)
// and the rows (15) itself.
constexpr HeaderRow kHeaderRows2D[] = {
    {8, true, T2::PositionUnit, Rule::UnitFlag},
    {9, true, T2::CorrectionUnit, Rule::UnitFlag},
    {12, true, T2::NegateCorrection, Rule::SetFlag},
    {13, true, T2::NoCpuSign, Rule::SetFlag},
    {14, true, T2::InTable, Rule::SetFlag},
    {5, false, T2::RowSampleDistance, Rule::Always},
    {6, false, T2::ColumnSampleDistance, Rule::Always},
    {10, false, T2::RowOffset, Rule::BeyondEpsilon},
    {11, false, T2::ColumnOffset, Rule::BeyondEpsilon},
};

// Each row's index must lie inside the header, and a WhenFlagged row needs an index of at least 1,
// because it looks at the double before its own.
void ApplyHeaderRows(std::span<const HeaderRow> rows, std::span<const double> header, CalibrationTableHeader& table) {
    for (const HeaderRow& row : rows) {
        const double value = header[row.index];
        switch (row.rule) {
        case Rule::UnitFlag:
            table.ByteOptions.Set(row.bit, IsSet(value) ? 3 : 1);
            break;
        case Rule::SetFlag:
            if (IsSet(value)) {
                table.ByteOptions.Set(row.bit, 1);
            }
            break;
        case Rule::NonZero:
            if (Integer(value) != 0) {
                // The cast keeps 8 bits. The one row with this rule is HomeDirection, which
                // ReadTable1D has already limited to 2, so nothing is lost.
                table.ByteOptions.Set(row.bit, static_cast<uint8_t>(Integer(value)));
            }
            break;
        case Rule::Always:
            table.DoubleOptions.Set(row.bit, value);
            break;
        case Rule::BeyondEpsilon:
            if (std::abs(value) > kEpsilon) {
                table.DoubleOptions.Set(row.bit, value);
            }
            break;
        case Rule::WhenFlagged:
            // For the row with index 17 the flag is double 16. Presence depends on the flag alone,
            // so a flagged value of 0 is still stored.
            if (IsSet(header[row.index - 1])) {
                table.DoubleOptions.Set(row.bit, value);
            }
            break;
        }
    }
}

// Callers check that Count doubles remain before they call, which lets them report a short header
// with an error of their own.
template <size_t Count>
std::array<double, Count> ReadHeader(ByteReader& data) {
    std::array<double, Count> header;
    for (double& value : header) {
        value = data.Read<double>();
    }
    return header;
}

BinaryCalibrationTable1D ReadTable1D(ByteReader& data) {
    using Table = BinaryCalibrationTable1D;
    if (data.Remaining() < kHeaderDoubles1D * 8) {
        throw CorruptBinaryFile<Table>();
    }
    const auto header = ReadHeader<kHeaderDoubles1D>(data);
    // The upgrade folds a NEGCPU flag of 1 into the two negate flags and clears it, so upgraded
    // headers with that value pass this test.
    if (IsSet(header[14])) {
        throw ContentError<Table>("The binary calibration file contains the obsolete NEGCPU keyword");
    }
    if (const uint32_t direction = Integer(header[11]); direction > 2) {
        throw ContentError<Table>("The binary calibration file contains an invalid HOMEDIRECTION");
    }
    const double distance = header[4];
    // A step this small would put the points at practically the same position. The absolute value
    // is compared, so a negative distance is accepted.
    if (std::abs(distance) < kEpsilon) {
        throw ContentError<Table>("The binary calibration contains an invalid SAMPLEDIST value");
    }
    Table table;
    table.TableFormat = 0;
    table.Axis = Integer(header[1]);
    table.MasterAxis = Integer(header[10]);
    ApplyHeaderRows(kHeaderRows1D, header, table);
    table.NumPoints = Integer(header[21]);
    // Read before the positions are sized: a count larger than the remaining data fails here, and
    // the resize below does not run with it.
    table.Corrections = ReadValues(data, table.NumPoints, true);
    table.Positions.resize(table.NumPoints);
    for (uint32_t point = 0; point < table.NumPoints; ++point) {
        // The positions are not in the file. A distance of 2.5 and 4 points give 0, 2.5, 5 and
        // 7.5; the Offset option is kept apart and not added.
        table.Positions[point] = point * distance;
    }
    return table;
}

BinaryCalibrationTable2D ReadTable2D(ByteReader& data) {
    using Table = BinaryCalibrationTable2D;
    if (data.Remaining() < 8 + kHeaderDoubles2D * 8) {
        throw CorruptBinaryFile<Table>();
    }
    // In 2D the 8 zero bytes stand in front of each table, not once per file, so they are consumed
    // and checked here and the file reader skips nothing.
    if (data.Read<uint64_t>() != 0) {
        throw ContentError<Table>("The binary calibration file contains an invalid version");
    }
    const auto header = ReadHeader<kHeaderDoubles2D>(data);
    if (std::abs(header[5]) < kEpsilon) {
        throw ContentError<Table>("The binary calibration file contains an invalid SAMPLEDISTROW argument");
    }
    if (std::abs(header[6]) < kEpsilon) {
        throw ContentError<Table>("The binary calibration file contains an invalid SAMPLEDISTCOL argument");
    }
    Table table;
    table.RowAxis = Integer(header[0]);
    table.ColumnAxis = Integer(header[1]);
    table.OutputAxis1 = Integer(header[2]);
    table.OutputAxis2 = Integer(header[3]);
    // Tested as a double, before the conversion to an unsigned integer could lose the sign.
    table.OutputAxis3 = header[4] < 0 ? kNoAxis : Integer(header[4]);
    table.NumColumns = Integer(header[7]);
    table.NumRows = Integer(header[15]);
    ApplyHeaderRows(kHeaderRows2D, header, table);

    // The values of a point's output axes stand together.
    const uint64_t cells = uint64_t{table.NumRows} * table.NumColumns;
    const unsigned outputs = table.HasOutputAxis3() ? 3 : 2;
    // With three outputs a cell takes 24 bytes, so 10 by 20 cells need 4800. Testing this first
    // keeps a corrupt size from reaching the allocations below.
    if (!HasRoomFor(data, cells, outputs * 8U)) {
        throw CorruptBinaryFile<Table>();
    }
    table.Corrections1.resize(cells);
    table.Corrections2.resize(cells);
    // Filled with zeros even without a third output axis, so the three arrays have the same
    // length.
    table.Corrections3.assign(cells, 0.0);
    for (uint64_t cell = 0; cell < cells; ++cell) {
        table.Corrections1[cell] = data.Read<double>();
        table.Corrections2[cell] = data.Read<double>();
        if (outputs == 3) {
            table.Corrections3[cell] = data.Read<double>();
        }
    }
    return table;
}

}  // namespace

template <>
OwnedFile<BinaryCalibrationFile1D> ReadCalibrationFileV2Tables<BinaryCalibrationFile1D>(std::string_view bytes) {
    return ReadWhole<BinaryCalibrationFile1D>([&] {
        auto file = std::make_unique<BinaryCalibrationFile1D>();
        ByteReader data(bytes);
        // Skips the marker, which ReadCalibrationFile has compared before calling. A file of
        // nothing but the marker gives a file without tables.
        data.Read<double>();
        while (!data.AtEnd()) {
            file->Adopt(ReadTable1D(data));
        }
        return file;
    });
}

template <>
OwnedFile<BinaryCalibrationFile2D> ReadCalibrationFileV2Tables<BinaryCalibrationFile2D>(std::string_view bytes) {
    return ReadWhole<BinaryCalibrationFile2D>([&] {
        auto file = std::make_unique<BinaryCalibrationFile2D>();
        ByteReader data(bytes);
        while (!data.AtEnd()) {
            file->Adopt(ReadTable2D(data));
        }
        return file;
    });
}

std::optional<std::string> UpgradeCalibrationFileV1(std::string_view file) {
    // The first four bytes of a version 3 file as one little-endian word: the marker 0xFFFF in the
    // low half and the version 3 in the high half.
    constexpr uint32_t kVersion3Start = 0x0003FFFF;
    // Each size test stands before its read, so a file too short for a marker is not read past its
    // end.
    if (file.empty() || (file.size() >= 8 && ByteReader(file).Read<double>() == kVersion2Marker) ||
        (file.size() >= 4 && ByteReader(file).Read<uint32_t>() == kVersion3Start)) {
        return std::nullopt;
    }
    // Version 1.00 has no marker to check, but it consists of doubles throughout, so another
    // length means a cut file.
    if (file.size() % 8 != 0) {
        throw UpgradeRefused();
    }
    ByteReader in(file);
    ByteWriter out;
    out.Write<double>(kVersion2Marker);
    while (!in.AtEnd()) {
        if (in.Remaining() < kHeaderDoublesV1 * 8) {
            throw UpgradeRefused();
        }
        auto header = ReadHeader<kHeaderDoublesV1>(in);
        double& offset = header[5];
        double& negatePosition = header[8];
        double& negateCorrection = header[9];
        double& negateCpu = header[14];
        // The offset follows the negate-position flag as it was before the obsolete NEGCPU flag inverted it.
        if (negatePosition == 1.0) {
            offset = -offset;
        }
        // Inverts both negate flags and clears NEGCPU. Flags of 1 for position and 0 for
        // correction become 0 and 1, while the offset stays negated from the step above.
        if (negateCpu == 1.0) {
            negatePosition = negatePosition == 1.0 ? 0.0 : 1.0;
            negateCorrection = negateCorrection == 1.0 ? 0.0 : 1.0;
            negateCpu = 0.0;
        }
        for (size_t index = 0; index < 15; ++index) {
            out.Write<double>(header[index]);
        }
        // Doubles 15 to 20 do not exist in version 1.00. The zeros move the count from index 15 to
        // 21, where ReadTable1D looks for it.
        out.WriteZeros(6 * 8);
        out.Write<double>(header[15]);
        // A negative count would stand in the new file as a count of some four billion values.
        const int32_t values = TruncateReal<int32_t>(header[15]);
        const auto count = static_cast<uint32_t>(values);
        if (values < 0 || !HasRoomFor(in, count, 8)) {
            throw UpgradeRefused();
        }
        // The corrections are copied unchanged, 8 bytes each, so a count of 3 moves 24 bytes and
        // leaves the reader at the next header.
        out.WriteBytes(in.ReadBytes(count * size_t{8}));
    }
    return std::move(out).Take();
}

}  // namespace Vantorel::Stratova
