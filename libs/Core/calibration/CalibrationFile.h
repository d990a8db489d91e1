#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Core/calibration/CalibrationTable.h"

// A calibration file in memory, and the operations of the handle interface that are not conversions.

namespace Vantorel::Stratova {

/// The tables of one file, in the order of adding. The file owns them; each keeps its address while the file grows.
template <CalibrationTable TableType>
class CalibrationFile {
public:
    using Table = TableType;

    /// Every file made in memory is of the current version, whatever it was read from.
    uint16_t FileVersion = 3;

    /// The count as the file's callers see it, in 16 bits.
    uint16_t NumTables() const { return static_cast<uint16_t>(tables_.size()); }
    std::span<const std::unique_ptr<Table>> Tables() const { return tables_; }

    /// InvalidArgument ("Table index is out of bounds") beyond the end.
    Table& TableAt(uint32_t index) const {
        if (index >= tables_.size()) {
            throw ErrorRecord(ErrorCode::InvalidArgument, "Table index is out of bounds");
        }
        return *tables_[index];
    }

    /// Appends a copy of the table, unless it is one of this file's own.
    void AddTable(const Table& table) {
        if (!Holds(&table)) {
            tables_.push_back(std::make_unique<Table>(table));
        }
    }

    /// Appends a table that a reader has just built.
    void Adopt(Table table) { tables_.push_back(std::make_unique<Table>(std::move(table))); }

    /// Frees the table. A table of another file is InvalidArgument, and stays as it is.
    void RemoveTable(const Table* table) {
        const auto found = std::ranges::find(tables_, table, &std::unique_ptr<Table>::get);
        if (found == tables_.end()) {
            throw Unsupported();
        }
        tables_.erase(found);
    }

    /// Removes every table for which `leaves` holds.
    template <class Predicate>
    void RemoveIf(Predicate leaves) {
        std::erase_if(tables_, [&](const std::unique_ptr<Table>& table) { return leaves(*table); });
    }

private:
    bool Holds(const Table* table) const {
        return std::ranges::find(tables_, table, &std::unique_ptr<Table>::get) != tables_.end();
    }

    std::vector<std::unique_ptr<Table>> tables_;
};

}  // namespace Vantorel::Stratova

struct BinaryCalibrationFile1D final : Vantorel::Stratova::CalibrationFile<BinaryCalibrationTable1D> {};
struct BinaryCalibrationFile2D final : Vantorel::Stratova::CalibrationFile<BinaryCalibrationTable2D> {};

namespace Vantorel::Stratova {

template <class File>
concept CalibrationFileHandle =
    std::same_as<File, BinaryCalibrationFile1D> || std::same_as<File, BinaryCalibrationFile2D>;

/// A file that its maker owns until it hands it to a caller.
template <CalibrationFileHandle File>
using OwnedFile = std::unique_ptr<File>;

/// Hands a new file to the caller, who closes it.
template <CalibrationFileHandle File>
void HandOut(OwnedFile<File> file, File** out) {
    *out = file.release();
}

/// Writes a conversion's output into a caller's buffer of room for `*size` items; see the public header for the
/// protocol.
template <class Item>
void DeliverOutput(std::span<const Item> output, void* buffer, uint32_t* size) {
    if (output.size() > UINT32_MAX) {
        throw Unsupported();
    }
    const auto length = static_cast<uint32_t>(output.size());
    if (buffer == nullptr) {
        *size = length;
    } else if (*size < length) {
        std::memcpy(buffer, output.data(), size_t{*size} * sizeof(Item));
    } else {
        std::memcpy(buffer, output.data(), output.size_bytes());
        *size = length;
    }
}

// The operations behind the handle exports, for both dimensions. Null handles and pointers are NullArgument.

template <CalibrationFileHandle File>
void CreateBinaryCalibrationFileEmpty(File** file) {
    RequireNonNull(file);
    *file = nullptr;
    HandOut(std::make_unique<File>(), file);
}

template <CalibrationFileHandle File>
void CloseBinaryCalibrationFile(File* file) {
    RequireNonNull(file);
    delete file;
}

template <CalibrationFileHandle File>
void BinaryCalibrationFileGetFileVersion(File* file, uint16_t* version) {
    RequireNonNull(file, version);
    *version = file->FileVersion;
}

template <CalibrationFileHandle File>
void BinaryCalibrationFileGetNumTables(File* file, uint16_t* numTables) {
    RequireNonNull(file, numTables);
    *numTables = file->NumTables();
}

template <CalibrationFileHandle File>
void BinaryCalibrationFileGetTable(File* file, uint32_t index, typename File::Table** table) {
    RequireNonNull(file, table);
    *table = nullptr;
    *table = &file->TableAt(index);
}

template <CalibrationFileHandle File>
void BinaryCalibrationFileAddTable(File* file, typename File::Table* table) {
    RequireNonNull(file, table);
    file->AddTable(*table);
}

template <CalibrationFileHandle File>
void BinaryCalibrationFileRemoveTable(File* file, typename File::Table* table) {
    RequireNonNull(file, table);
    file->RemoveTable(table);
}

/// One word of a table, such as its format or its point count.
template <CalibrationTable Table>
void BinaryCalibrationTableGetWord(const Table* table, uint32_t* word, std::type_identity_t<uint32_t Table::*> field) {
    RequireNonNull(table, word);
    *word = table->*field;
}

inline void BinaryCalibrationTableGetTableAxes(const BinaryCalibrationTable1D* table, uint32_t* masterAxis,
                                               uint32_t* axis) {
    RequireNonNull(table, masterAxis, axis);
    *masterAxis = table->MasterAxis;
    *axis = table->Axis;
}

inline void BinaryCalibrationTableGetTableAxes(const BinaryCalibrationTable2D* table, uint32_t* rowAxis,
                                               uint32_t* columnAxis, uint32_t* outputAxis1, uint32_t* outputAxis2,
                                               uint32_t* outputAxis3) {
    RequireNonNull(table, rowAxis, columnAxis, outputAxis1, outputAxis2, outputAxis3);
    *rowAxis = table->RowAxis;
    *columnAxis = table->ColumnAxis;
    *outputAxis1 = table->OutputAxis1;
    *outputAxis2 = table->OutputAxis2;
    *outputAxis3 = table->OutputAxis3;
}

/// The share of a table that an axis keeps in its calibration data, or nothing when the table does not concern it.
std::optional<BinaryCalibrationTable1D> AxisShare(const BinaryCalibrationTable1D& table, uint32_t axis);
std::optional<BinaryCalibrationTable2D> AxisShare(const BinaryCalibrationTable2D& table, uint32_t axis);

template <CalibrationFileHandle File>
void BinaryCalibrationFileGetAxisFile(File* file, uint32_t axis, File** axisFile) {
    RequireNonNull(file, axisFile);
    if (axis == kNoAxis) {
        throw Unsupported();
    }
    *axisFile = nullptr;
    auto result = std::make_unique<File>();
    for (const auto& table : file->Tables()) {
        if (auto share = AxisShare(*table, axis)) {
            result->Adopt(*std::move(share));
        }
    }
    HandOut(std::move(result), axisFile);
}

/// A conversion of a whole file into bytes or text, handed out by the buffer protocol.
template <CalibrationFileHandle File, class Output>
void BinaryCalibrationFileConvert(File* file, Output* buffer, uint32_t* size,
                                  std::string (*convert)(const std::type_identity_t<File>&)) {
    RequireNonNull(file, size);
    const std::string output = convert(*file);
    DeliverOutput(std::span<const char>(output), buffer, size);
}

}  // namespace Vantorel::Stratova
