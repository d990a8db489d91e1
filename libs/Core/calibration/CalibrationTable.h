#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Core/state/ErrorRecord.h"
#include "stratova/calibration.h"

// The tables of calibration files as every form of them is read into and written from.

namespace Vantorel::Stratova {

/// An axis that is not given. As a master axis it stands for the corrected axis itself.
inline constexpr uint32_t kNoAxis = 0xFFFFFFFF;

/// The largest axis number that the controller's files have room for; their byte 255 means "none".
inline constexpr uint32_t kLargestFileAxis = 254;

/// How close two settings may be and still count as the same.
inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

/// The value that stands for a setting that was not given.
inline constexpr double kNotGiven = std::numeric_limits<double>::lowest();

/// The value of a string option: a text of up to 31 characters and its terminator.
using OptionText = std::array<char, 32>;

/// One family of optional settings. Bit n of the mask tells whether option n is present, and the values of the
/// present options are packed in the order of their bits.
template <class Value>
struct OptionFamily {
    static constexpr unsigned kCapacity = 16;

    uint16_t mask = 0;
    std::array<Value, kCapacity> slots{};

    bool Has(unsigned bit) const { return (mask >> bit & 1U) != 0; }
    size_t Count() const { return static_cast<size_t>(std::popcount(mask)); }
    std::span<const Value> Values() const { return {slots.data(), Count()}; }

    std::optional<Value> Get(unsigned bit) const {
        return Has(bit) ? std::optional<Value>(slots[SlotOf(bit)]) : std::nullopt;
    }

    /// Adds the option, or replaces its value.
    void Set(unsigned bit, Value value) {
        const size_t slot = SlotOf(bit);
        if (!Has(bit)) {
            std::copy_backward(slots.begin() + slot, slots.begin() + Count(), slots.begin() + Count() + 1);
            mask = static_cast<uint16_t>(mask | 1U << bit);
        }
        slots[slot] = value;
    }

    /// Masks and packed values alike, bit for bit.
    bool operator==(const OptionFamily& other) const {
        return mask == other.mask && std::memcmp(slots.data(), other.slots.data(), Count() * sizeof(Value)) == 0;
    }

private:
    size_t SlotOf(unsigned bit) const { return static_cast<size_t>(std::popcount(mask & ((1U << bit) - 1))); }
};

/// What 1D and 2D tables have in common.
struct CalibrationTableHeader {
    uint32_t TableFormat = 0;        ///< 2D tables and corrections-only 1D tables: 0. 1D tables with positions: 1.
    uint32_t TablePrecision = 1;     ///< The values' width in a binary form: 0 floats, 1 doubles. In memory: doubles.
    uint32_t StorageFormat = 0;      ///< 0 a whole table, 1 one axis's share of a split table.
    uint32_t TableId = 0;            ///< The same in every share of one split table.
    uint32_t StorageAxis = kNoAxis;  ///< For a share: the axis, in the table's own numbering, whose share it is.
    uint32_t SourceAxis = kNoAxis;   ///< For a share: the axis whose calibration data it came from or is meant for.
    OptionFamily<uint8_t> ByteOptions;
    OptionFamily<double> DoubleOptions;
    OptionFamily<OptionText> StringOptions;

    bool operator==(const CalibrationTableHeader&) const = default;
};

/// The string option that both dimensions have.
inline constexpr unsigned kSerialNumber = 0;

}  // namespace Vantorel::Stratova

struct BinaryCalibrationTable1D : Vantorel::Stratova::CalibrationTableHeader {
    using File = BinaryCalibrationFile1D;
    static constexpr std::string_view kDimension = "1D ";
    static constexpr std::string_view kTextName = "The 1D calibration";
    static constexpr uint32_t kTableType = 0;

    enum ByteOption : unsigned { PositionUnit, CorrectionUnit, NegatePosition, NegateCorrection, HomeDirection };
    enum DoubleOption : unsigned {
        SampleDistance,
        PositionUnitScale,
        CorrectionUnitScale,
        Offset,
        ExpansionCoefficient,
        MaterialTemperature,
        HomeOffset,
        FullTravel,
        Rollover,
        AbsoluteFeedbackOffset,
    };
    static constexpr unsigned kByteOptionCount = 5;
    static constexpr unsigned kDoubleOptionCount = 10;

    uint32_t Axis = Vantorel::Stratova::kNoAxis;        ///< The corrected axis.
    uint32_t MasterAxis = Vantorel::Stratova::kNoAxis;  ///< The axis whose position indexes the table.
    uint32_t NumPoints = 0;
    std::vector<double> Positions;    ///< NumPoints values.
    std::vector<double> Corrections;  ///< NumPoints values.

    /// The master axis, with "none" meaning the corrected axis.
    uint32_t EffectiveMaster() const { return MasterAxis == Vantorel::Stratova::kNoAxis ? Axis : MasterAxis; }

    /// The axes that the table concerns, each once: the corrected axis, then a master axis of its own.
    std::vector<uint32_t> Axes() const;
};

struct BinaryCalibrationTable2D : Vantorel::Stratova::CalibrationTableHeader {
    using File = BinaryCalibrationFile2D;
    static constexpr std::string_view kDimension = "2D ";
    static constexpr std::string_view kTextName = "The 2D calibration";
    static constexpr uint32_t kTableType = 1;

    enum ByteOption : unsigned { PositionUnit, CorrectionUnit, NegateCorrection, NoCpuSign, InTable };
    enum DoubleOption : unsigned {
        RowSampleDistance,
        ColumnSampleDistance,
        PositionUnitScale,
        CorrectionUnitScale,
        RowOffset,
        ColumnOffset,
    };
    static constexpr unsigned kByteOptionCount = 5;
    static constexpr unsigned kDoubleOptionCount = 6;

    uint32_t RowAxis = Vantorel::Stratova::kNoAxis;
    uint32_t ColumnAxis = Vantorel::Stratova::kNoAxis;
    uint32_t OutputAxis1 = Vantorel::Stratova::kNoAxis;
    uint32_t OutputAxis2 = Vantorel::Stratova::kNoAxis;
    uint32_t OutputAxis3 = Vantorel::Stratova::kNoAxis;  ///< None for a table with two output axes.
    uint32_t NumRows = 0;
    uint32_t NumColumns = 0;  ///< The grid points in a row.
    /// The corrections of the output axes, row after row: row r, column c at r * NumColumns + c. Corrections3 holds
    /// zeros when there is no third output axis.
    std::vector<double> Corrections1;
    std::vector<double> Corrections2;
    std::vector<double> Corrections3;

    bool HasOutputAxis3() const { return OutputAxis3 != Vantorel::Stratova::kNoAxis; }
    /// The row, column and output axes, each once and in ascending order.
    std::vector<uint32_t> Axes() const;
    /// The axes as the table names them, in the order of the fields; the third output axis may be none.
    std::array<uint32_t, 5> NamedAxes() const { return {RowAxis, ColumnAxis, OutputAxis1, OutputAxis2, OutputAxis3}; }
};

namespace Vantorel::Stratova {

template <class Table>
concept CalibrationTable =
    std::same_as<Table, BinaryCalibrationTable1D> || std::same_as<Table, BinaryCalibrationTable2D>;

/// A failure in the content of a file or table: CalibrationFileError with the dimension and the message.
template <CalibrationTable Table>
ErrorRecord ContentError(std::string_view message) {
    return ErrorRecord(ErrorCode::CalibrationFileError, std::string(Table::kDimension) + "|" + std::string(message));
}

template <CalibrationTable Table>
ErrorRecord CorruptBinaryFile() {
    return ContentError<Table>("The binary calibration file is corrupt");
}

/// A table or an argument that the operation cannot take.
inline ErrorRecord Unsupported() {
    return ErrorRecord(ErrorCode::InvalidArgument);
}

/// A table that the text form cannot express, or a text without a complete table.
template <CalibrationTable Table>
ErrorRecord CorruptText() {
    return ErrorRecord(ErrorCode::FileCorrupt, Table::kTextName);
}

/// A new table identifier, from a generator of the library's own that is seeded once per process.
uint32_t RandomTableId();

/// The value of an option, if present. `mask` names the option by its bit, and must name one of the first `known`
/// options of the family, else InvalidArgument ("Invalid internal argument.").
template <class Value>
std::optional<Value> GetOption(const OptionFamily<Value>& family, uint32_t mask, unsigned known) {
    if (!std::has_single_bit(mask) || mask >= 1U << known) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Invalid internal argument.");
    }
    return family.Get(static_cast<unsigned>(std::countr_zero(mask)));
}

/// The option of that bit, one of those the dimension knows.
template <CalibrationTable Table>
std::optional<uint8_t> GetByteOption(const Table& table, unsigned bit) {
    return GetOption(table.ByteOptions, 1U << bit, Table::kByteOptionCount);
}

template <CalibrationTable Table>
std::optional<double> GetDoubleOption(const Table& table, unsigned bit) {
    return GetOption(table.DoubleOptions, 1U << bit, Table::kDoubleOptionCount);
}

}  // namespace Vantorel::Stratova
