#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Common/LittleEndian.h"
#include "Core/calibration/CalibrationFile.h"

// The controller's binary calibration file of version 3 (.cx1, .cx2), which also reads the older version 2.00, and the
// calibration data of one axis, which has the same layout.

namespace Vantorel::Stratova {

/// Reads binary calibration data of either version. `storageAxis` and `sourceAxis` are those of data read back from
/// an axis (see the public header), and kNoAxis for a plain file. Data that is cut short or damaged is refused whole.
template <CalibrationFileHandle File>
OwnedFile<File> ReadCalibrationFile(std::string_view data, uint32_t storageAxis, uint32_t sourceAxis);

std::string WriteCalibrationFileV3(const BinaryCalibrationFile1D& file);
std::string WriteCalibrationFileV3(const BinaryCalibrationFile2D& file);

std::string WriteCalibrationAxisData(const BinaryCalibrationFile1D& file);
std::string WriteCalibrationAxisData(const BinaryCalibrationFile2D& file);

template <CalibrationFileHandle File>
void CreateBinaryCalibrationFileFromFlashConfigData(File** file, const uint8_t* data, uint32_t size,
                                                    uint32_t storageAxis, uint32_t sourceAxis) {
    RequireNonNull(file, data);
    *file = nullptr;
    HandOut(ReadCalibrationFile<File>({reinterpret_cast<const char*>(data), size}, storageAxis, sourceAxis), file);
}

template <CalibrationFileHandle File>
void CreateBinaryCalibrationFileFromBinaryFileData(File** file, const uint8_t* data, uint32_t size) {
    CreateBinaryCalibrationFileFromFlashConfigData(file, data, size, kNoAxis, kNoAxis);
}

// What the readers of both versions share.

/// Reads `count` values of 4 bytes (floats) or 8 (doubles) as doubles. A count that the data cannot hold is refused
/// before anything is allocated.
std::vector<double> ReadValues(ByteReader& data, uint64_t count, bool doubles);

/// Whether the data still holds `count` items of `width` bytes, free of overflow.
inline bool HasRoomFor(const ByteReader& data, uint64_t count, uint64_t width) {
    return count <= data.Remaining() / width;
}

/// Runs a reader, and turns its running out of data into the corrupt-file failure of its dimension.
template <CalibrationFileHandle File, class Reader>
OwnedFile<File> ReadWhole(Reader read) {
    try {
        return read();
    } catch (const ByteReader::EndOfData&) {
        throw CorruptBinaryFile<typename File::Table>();
    }
}

}  // namespace Vantorel::Stratova
