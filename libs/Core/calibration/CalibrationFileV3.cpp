/*
 * Converts calibration files to and from the version 3 layout: four bytes of marker and version,
 * then tables of a fixed header, option blocks and values until the data ends. ReadCalibrationFile
 * picks the reader by the first bytes and passes version 2.00 on to its own reader. A table is
 * either whole or, with storage format 1, the share of one axis; a share does not name that axis,
 * so the caller supplies it. WriteCalibrationFileV3 writes whole tables as doubles, and
 * WriteCalibrationAxisData writes floats for a single axis. Readers and writers must step through
 * the header fields in the same order.
 */
#include "Core/calibration/CalibrationFileV3.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Common/Arithmetic.h"
#include "Core/calibration/CalibrationFileV2.h"

namespace Vantorel::Stratova {
namespace {

constexpr uint16_t kFileMarker = 0xFFFF;
constexpr uint16_t kFileVersion = 3;
constexpr uint8_t kNoFileAxis = 255;

// The numbers are the precision byte of the file: 0 for values of 4 bytes, 1 for values of 8.
enum class Precision : uint8_t { Floats = 0, Doubles = 1 };

/// The two axis arguments of data read back from an axis.
struct AxisArguments {
    // Needed for a table of storage format 1; with kNoAxis such a table is Unsupported.
    uint32_t storageAxis;
    // Also needed for a share. For a whole 1D table it replaces both axes unless it is kNoAxis; a
    // whole 2D table ignores it.
    uint32_t sourceAxis;
};

/// A format, precision or storage byte, which is 0 or 1.
uint32_t ReadChoice(ByteReader& data, uint8_t largest, auto corrupt) {
    const auto value = data.Read<uint8_t>();
    if (value > largest) {
        // `corrupt` builds the error for the table's own dimension, so the readers shared by 1D
        // and 2D report the right one.
        throw corrupt();
    }
    return value;
}

/// An axis byte of a table. 255 is "none", which only some axes may be.
uint32_t ReadAxis(ByteReader& data, bool mayBeNone, auto corrupt) {
    const auto axis = data.Read<uint8_t>();
    if (axis == kNoFileAxis && !mayBeNone) {
        throw corrupt();
    }
    return axis == kNoFileAxis ? kNoAxis : axis;
}

// The mask must be set before the call, as Count() decides how many values are taken from the
// data.
template <class Value>
void ReadFamily(ByteReader& data, OptionFamily<Value>& family) {
    for (size_t slot = 0; slot < family.Count(); ++slot) {
        // Copied as bytes, because a position in the data need not be aligned for Value.
        std::memcpy(&family.slots[slot], data.ReadBytes(sizeof(Value)).data(), sizeof(Value));
    }
}

/// The option blocks behind a table header, whose masks have been read: a value for every set bit.
void ReadOptions(ByteReader& data, CalibrationTableHeader& table) {
    ReadFamily(data, table.ByteOptions);
    // Pads the byte options to a multiple of 4: five options are followed by three spare bytes.
    // The outer remainder turns a padding of 4 into 0 when the count already fits.
    data.ReadBytes((4 - table.ByteOptions.Count() % 4) % 4);
    ReadFamily(data, table.DoubleOptions);
    ReadFamily(data, table.StringOptions);
}

/// The first eight bytes of a table header, which are alike in both dimensions: format, precision, storage format, a
/// spare byte and the identifier. The whole header of `headerSize` bytes must be there.
void ReadTableStart(ByteReader& data, CalibrationTableHeader& table, size_t headerSize, uint8_t largestFormat,
                    auto corrupt) {
    // Covers the fixed header only, which is 24 bytes in 1D and 32 in 2D. Options and values are
    // checked as they are read.
    if (data.Remaining() < headerSize) {
        throw corrupt();
    }
    table.TableFormat = ReadChoice(data, largestFormat, corrupt);
    table.TablePrecision = ReadChoice(data, 1, corrupt);
    table.StorageFormat = ReadChoice(data, 1, corrupt);
    data.ReadBytes(1);
    table.TableId = data.Read<uint32_t>();
}

// The two spare bytes behind the masks are left to the caller, whereas WriteMasks writes them
// itself.
void ReadMasks(ByteReader& data, CalibrationTableHeader& table) {
    table.ByteOptions.mask = data.Read<uint16_t>();
    table.DoubleOptions.mask = data.Read<uint16_t>();
    table.StringOptions.mask = data.Read<uint16_t>();
}

// The table comes in empty; its type selects between this overload and the 2D one.
BinaryCalibrationTable1D ReadTable(ByteReader& data, AxisArguments arguments, BinaryCalibrationTable1D table) {
    const auto corrupt = CorruptBinaryFile<BinaryCalibrationTable1D>;
    ReadTableStart(data, table, 24, 1, corrupt);
    table.Axis = ReadAxis(data, false, corrupt);
    table.MasterAxis = ReadAxis(data, true, corrupt);
    // Settled before the comparison with the axis below, which tells whether the table can be
    // split at all.
    table.MasterAxis = table.EffectiveMaster();
    if (table.StorageFormat == 0) {
        // With a source axis of 5 the table becomes one of axis 5 alone, whatever axis bytes it
        // carries.
        if (arguments.sourceAxis != kNoAxis) {
            table.Axis = table.MasterAxis = arguments.sourceAxis;
        }
    } else {
        // AxisShare marks a table as a share only when its axis and master differ, so equal axes
        // contradict the storage format.
        if (table.MasterAxis == table.Axis) {
            throw corrupt();
        }
        if (arguments.storageAxis == kNoAxis || arguments.sourceAxis == kNoAxis ||
            (table.TableFormat == 1 && arguments.storageAxis != table.Axis &&
             arguments.storageAxis != table.MasterAxis)) {
            throw Unsupported();
        }
        table.StorageAxis = arguments.storageAxis;
        table.SourceAxis = arguments.sourceAxis;
    }
    data.ReadBytes(2);
    table.NumPoints = data.Read<uint32_t>();
    ReadMasks(data, table);
    data.ReadBytes(2);
    ReadOptions(data, table);

    const bool doubles = table.TablePrecision == 1;
    const uint32_t count = table.NumPoints;
    if (table.StorageFormat == 1) {
        // A share holds a single column. With axis 2 and master 0, storage axis 2 fills the
        // corrections and storage axis 0 the positions; the other column stays at zero but has the
        // full length. Reading comes first, so an impossible count fails before the two columns
        // are allocated.
        std::vector<double> values = ReadValues(data, count, doubles);
        table.Positions.assign(count, 0.0);
        table.Corrections.assign(count, 0.0);
        (arguments.storageAxis == table.Axis ? table.Corrections : table.Positions) = std::move(values);
    } else if (table.TableFormat == 1) {
        // Tests both columns together, so a file that ends within the second is refused before the
        // first is read. The 64-bit product keeps twice a large count from wrapping around.
        if (!HasRoomFor(data, 2 * uint64_t{count}, doubles ? 8 : 4)) {
            throw corrupt();
        }
        table.Positions = ReadValues(data, count, doubles);
        table.Corrections = ReadValues(data, count, doubles);
    } else {
        table.Corrections = ReadValues(data, count, doubles);
        // Table format 0 stores no positions. They are computed from this option, which makes it
        // mandatory here: a distance of 0.5 and three points give 0, 0.5 and 1.
        const std::optional<double> distance = table.DoubleOptions.Get(BinaryCalibrationTable1D::SampleDistance);
        if (!distance) {
            throw corrupt();
        }
        if (std::abs(*distance) < kEpsilon) {
            throw ContentError<BinaryCalibrationTable1D>(
                "The binary calibration file contains an invalid SAMPLEDIST argument");
        }
        table.Positions.resize(count);
        for (uint32_t point = 0; point < count; ++point) {
            table.Positions[point] = point * *distance;
        }
    }
    return table;
}

// Differs from the 1D reader in accepting table format 0 only and in keeping the axes of a whole
// table as the file has them.
BinaryCalibrationTable2D ReadTable(ByteReader& data, AxisArguments arguments, BinaryCalibrationTable2D table) {
    const auto corrupt = CorruptBinaryFile<BinaryCalibrationTable2D>;
    ReadTableStart(data, table, 32, 0, corrupt);
    table.RowAxis = ReadAxis(data, false, corrupt);
    table.ColumnAxis = ReadAxis(data, false, corrupt);
    table.OutputAxis1 = ReadAxis(data, false, corrupt);
    table.OutputAxis2 = ReadAxis(data, false, corrupt);
    table.OutputAxis3 = ReadAxis(data, true, corrupt);
    if (table.StorageFormat == 1) {
        const auto axes = table.NamedAxes();
        // The storage axis selects the array that the values go into, so it must be one that the
        // table names.
        if (arguments.storageAxis == kNoAxis || arguments.sourceAxis == kNoAxis ||
            std::ranges::find(axes, arguments.storageAxis) == axes.end()) {
            throw Unsupported();
        }
        table.StorageAxis = arguments.storageAxis;
        table.SourceAxis = arguments.sourceAxis;
    }
    data.ReadBytes(3);
    table.NumRows = data.Read<uint32_t>();
    table.NumColumns = data.Read<uint32_t>();
    ReadMasks(data, table);
    data.ReadBytes(2);
    ReadOptions(data, table);

    const bool doubles = table.TablePrecision == 1;
    const uint64_t cells = uint64_t{table.NumRows} * table.NumColumns;
    // A share stores one array. For 100 by 50 cells that is 20000 bytes of floats, while a whole
    // table with three output axes takes 120000 bytes of doubles.
    const unsigned arrays = table.StorageFormat == 1 ? 1 : table.HasOutputAxis3() ? 3 : 2;
    if (!HasRoomFor(data, cells, arrays * (doubles ? 8U : 4U))) {
        throw corrupt();
    }
    // Sized for all cells even where the file has no values, so the arrays match the rows and
    // columns in each case.
    table.Corrections1.assign(cells, 0.0);
    table.Corrections2.assign(cells, 0.0);
    table.Corrections3.assign(cells, 0.0);
    if (table.StorageFormat == 1) {
        std::vector<double> values = ReadValues(data, cells, doubles);
        // The first matching output axis receives the values. If the storage axis is only the row
        // or column axis, no branch applies: the values have been read past and the three arrays
        // stay at zero.
        const uint32_t axis = table.StorageAxis;
        if (axis == table.OutputAxis1) {
            table.Corrections1 = std::move(values);
        } else if (axis == table.OutputAxis2) {
            table.Corrections2 = std::move(values);
        } else if (axis == table.OutputAxis3) {
            table.Corrections3 = std::move(values);
        }
    } else {
        table.Corrections1 = ReadValues(data, cells, doubles);
        table.Corrections2 = ReadValues(data, cells, doubles);
        if (table.HasOutputAxis3()) {
            table.Corrections3 = ReadValues(data, cells, doubles);
        }
    }
    return table;
}

template <CalibrationFileHandle File>
OwnedFile<File> ReadCalibrationFileV3Tables(std::string_view bytes, AxisArguments arguments) {
    return ReadWhole<File>([&] {
        auto file = std::make_unique<File>();
        ByteReader data(bytes);
        // Skips the marker and version that IsVersion3 has already matched.
        data.ReadBytes(4);
        while (!data.AtEnd()) {
            file->Adopt(ReadTable(data, arguments, typename File::Table{}));
        }
        return file;
    });
}

bool IsVersion3(std::string_view data) {
    ByteReader header(data);
    // The size test guards the reads, and && evaluates from left to right, so the marker is taken
    // before the version.
    return data.size() >= 4 && header.Read<uint16_t>() == kFileMarker && header.Read<uint16_t>() == kFileVersion;
}

// The writers.

/// An axis as a byte of the file. Only the third output axis and the master axis may be none.
uint8_t FileAxis(uint32_t axis, bool mayBeNone = false) {
    if (axis == kNoAxis && mayBeNone) {
        return kNoFileAxis;
    }
    // Without this test the cast would turn axis 258 into axis 2.
    if (axis > kLargestFileAxis) {
        throw Unsupported();
    }
    return static_cast<uint8_t>(axis);
}

template <class Value>
void WriteFamily(ByteWriter& out, const OptionFamily<Value>& family) {
    // The values of the set bits fill the first Count() slots, as ReadFamily leaves them, so one
    // block holds them all.
    out.WriteBytes({reinterpret_cast<const char*>(family.slots.data()), family.Count() * sizeof(Value)});
}

void WriteMasks(ByteWriter& out, const CalibrationTableHeader& table) {
    out.Write<uint16_t>(table.ByteOptions.mask);
    out.Write<uint16_t>(table.DoubleOptions.mask);
    out.Write<uint16_t>(table.StringOptions.mask);
    // With these two bytes the masks take 8, which completes the fixed header at 24 or 32 bytes.
    out.WriteZeros(2);
}

/// A value for every set bit, so that the masks and the values always agree.
void WriteOptions(ByteWriter& out, const CalibrationTableHeader& table) {
    WriteFamily(out, table.ByteOptions);
    // The same padding that ReadOptions skips; a change to one needs the same change to the other,
    // or the double options shift.
    out.WriteZeros((4 - table.ByteOptions.Count() % 4) % 4);
    WriteFamily(out, table.DoubleOptions);
    WriteFamily(out, table.StringOptions);
}

void WriteDoubles(ByteWriter& out, std::span<const double> values) {
    out.WriteBytes({reinterpret_cast<const char*>(values.data()), values.size_bytes()});
}

/// The values as floats, or as zeros when they belong to another axis's share.
void WriteFloats(ByteWriter& out, std::span<const double> values, bool zeros = false) {
    for (const double value : values) {
        // A column of another axis keeps its length, 4 bytes for each value, so whatever follows
        // stays in place.
        out.Write<float>(zeros ? 0.0F : NarrowToFloat(value));
    }
}

ByteWriter StartFile(uint16_t version) {
    ByteWriter out;
    out.Write<uint16_t>(kFileMarker);
    out.Write<uint16_t>(version);
    return out;
}

// Precision and storage format are parameters and not taken from the table, because the writer
// decides them: a table read as floats is still written to a file as doubles.
void WriteTableStart(ByteWriter& out, const CalibrationTableHeader& table, Precision precision, uint8_t storage) {
    out.Write<uint8_t>(static_cast<uint8_t>(table.TableFormat));
    out.Write<uint8_t>(static_cast<uint8_t>(precision));
    out.Write<uint8_t>(storage);
    out.WriteZeros(1);
    out.Write<uint32_t>(table.TableId);
}

/// A 1D table header and its options.
void WriteHeader(ByteWriter& out, const BinaryCalibrationTable1D& table, Precision precision, uint8_t storage) {
    WriteTableStart(out, table, precision, storage);
    out.Write<uint8_t>(FileAxis(table.Axis));
    out.Write<uint8_t>(FileAxis(table.MasterAxis, true));
    out.WriteZeros(2);
    out.Write<uint32_t>(table.NumPoints);
    WriteMasks(out, table);
    WriteOptions(out, table);
}

void WriteHeader(ByteWriter& out, const BinaryCalibrationTable2D& table, Precision precision, uint8_t storage) {
    WriteTableStart(out, table, precision, storage);
    // The order of the bytes is the order in which ReadTable assigns them.
    for (const uint32_t axis : {table.RowAxis, table.ColumnAxis, table.OutputAxis1, table.OutputAxis2}) {
        out.Write<uint8_t>(FileAxis(axis));
    }
    out.Write<uint8_t>(FileAxis(table.OutputAxis3, true));
    out.WriteZeros(3);
    out.Write<uint32_t>(table.NumRows);
    out.Write<uint32_t>(table.NumColumns);
    WriteMasks(out, table);
    WriteOptions(out, table);
}

// A share has zeros where it lacks values, and a whole file would present them as real
// corrections.
void RequireWholeTable(const CalibrationTableHeader& table) {
    if (table.StorageFormat != 0) {
        throw Unsupported();
    }
}

}  // namespace

std::vector<double> ReadValues(ByteReader& data, uint64_t count, bool doubles) {
    // The room is checked before the vector is made, so a count from a damaged header cannot ask
    // for more memory than the data justifies. Floats are widened to double below.
    if (!HasRoomFor(data, count, doubles ? 8 : 4)) {
        throw ByteReader::EndOfData();
    }
    std::vector<double> values(count);
    for (double& value : values) {
        value = doubles ? data.Read<double>() : data.Read<float>();
    }
    return values;
}

template <CalibrationFileHandle File>
OwnedFile<File> ReadCalibrationFile(std::string_view data, uint32_t storageAxis, uint32_t sourceAxis) {
    using Table = typename File::Table;
    if (IsVersion3(data)) {
        return ReadCalibrationFileV3Tables<File>(data, {storageAxis, sourceAxis});
    }
    // A version 2.00 marker takes 8 bytes: the double 200000 in 1D, zeros in 2D. Shorter data goes
    // straight to the error.
    if (data.size() >= 8) {
        const bool version2 = std::same_as<Table, BinaryCalibrationTable1D>
                                  ? ByteReader(data).Read<double>() == kVersion2Marker
                                  : ByteReader(data).Read<uint64_t>() == 0;
        if (version2) {
            // The axis arguments are not passed on, since the older layout has no shares.
            return ReadCalibrationFileV2Tables<File>(data);
        }
    }
    // Empty data ends here, as does a 1D file of version 1.00 that has not gone through
    // UpgradeCalibrationFileV1.
    throw ContentError<Table>(std::same_as<Table, BinaryCalibrationTable1D>
                                  ? "The binary calibration file contains an invalid version"
                                  : "The binary calibration file contains an invalid binary version");
}

// The template's body is in this source file, so other sources can link only against the
// instantiations made here.
template OwnedFile<BinaryCalibrationFile1D> ReadCalibrationFile(std::string_view, uint32_t, uint32_t);
template OwnedFile<BinaryCalibrationFile2D> ReadCalibrationFile(std::string_view, uint32_t, uint32_t);

std::string WriteCalibrationFileV3(const BinaryCalibrationFile1D& file) {
    ByteWriter out = StartFile(file.FileVersion);
    for (const auto& table : file.Tables()) {
        // A refused table ends the whole conversion. The bytes written so far are dropped with
        // `out`, so the caller gets no partial file.
        RequireWholeTable(*table);
        WriteHeader(out, *table, Precision::Doubles, 0);
        // Format 0 goes out without positions, which ReadTable computes again from the
        // SampleDistance option.
        if (table->TableFormat == 1) {
            WriteDoubles(out, table->Positions);
        }
        WriteDoubles(out, table->Corrections);
    }
    return std::move(out).Take();
}

std::string WriteCalibrationFileV3(const BinaryCalibrationFile2D& file) {
    ByteWriter out = StartFile(file.FileVersion);
    for (const auto& table : file.Tables()) {
        RequireWholeTable(*table);
        WriteHeader(out, *table, Precision::Doubles, 0);
        // Each array is written in full before the next, unlike version 2.00, where the values of
        // a cell stand together.
        WriteDoubles(out, table->Corrections1);
        WriteDoubles(out, table->Corrections2);
        // ReadTable counts the arrays by the same condition, so both sides agree on where the next
        // table starts.
        if (table->HasOutputAxis3()) {
            WriteDoubles(out, table->Corrections3);
        }
    }
    return std::move(out).Take();
}

std::string WriteCalibrationAxisData(const BinaryCalibrationFile1D& file) {
    ByteWriter out = StartFile(file.FileVersion);
    for (const auto& table : file.Tables()) {
        // The storage byte follows from the axes and not from the table's StorageFormat, so a
        // whole table with two different axes is also marked 1.
        const bool split = table->EffectiveMaster() != table->Axis;
        WriteHeader(out, *table, Precision::Floats, split ? 1 : 0);
        const bool share = table->StorageFormat != 0;
        if (table->TableFormat == 1) {
            // In a share, the positions belong to the master axis and the corrections to the
            // table's axis. With axis 2, master 0 and storage axis 2, the positions become zeros
            // and the corrections keep their values; a table that is not a share keeps both.
            WriteFloats(out, table->Positions, share && table->MasterAxis != table->StorageAxis);
        }
        if (table->TableFormat <= 1) {
            WriteFloats(out, table->Corrections, share && table->Axis != table->StorageAxis);
        }
    }
    return std::move(out).Take();
}

std::string WriteCalibrationAxisData(const BinaryCalibrationFile2D& file) {
    ByteWriter out = StartFile(file.FileVersion);
    for (const auto& table : file.Tables()) {
        if (table->StorageFormat != 1) {
            throw Unsupported();
        }
        const uint32_t axis = table->StorageAxis;
        const auto axes = table->NamedAxes();
        // A share whose storage axis the table does not name is left out. This precedes the format
        // test, so a table that is left out cannot fail it.
        if (std::ranges::find(axes, axis) == axes.end()) {
            continue;
        }
        if (table->TableFormat != 0) {
            throw Unsupported();
        }
        WriteHeader(out, *table, Precision::Floats, 1);
        // The last choice also catches an axis that is only the row or column axis. Just the
        // length matters then, because WriteFloats is told to write zeros: 3 by 4 cells give 48
        // zero bytes.
        const std::vector<double>& values = axis == table->OutputAxis1   ? table->Corrections1
                                            : axis == table->OutputAxis2 ? table->Corrections2
                                                                         : table->Corrections3;
        WriteFloats(out, values,
                    axis != table->OutputAxis1 && axis != table->OutputAxis2 && axis != table->OutputAxis3);
    }
    return std::move(out).Take();
}

}  // namespace Vantorel::Stratova
