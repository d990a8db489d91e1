#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "stratova/calibration.h"
#include "support/Outcome.h"

// What the calibration tests share: files in memory that close themselves, their conversions, and expected bytes.

namespace Vantorel::Testing {

struct CloseFile1D {
    void operator()(BinaryCalibrationFile1D* file) const { dllCloseBinaryCalibrationFile1D(file, nullptr); }
};
struct CloseFile2D {
    void operator()(BinaryCalibrationFile2D* file) const { dllCloseBinaryCalibrationFile2D(file, nullptr); }
};
using File1D = std::unique_ptr<BinaryCalibrationFile1D, CloseFile1D>;
using File2D = std::unique_ptr<BinaryCalibrationFile2D, CloseFile2D>;

/// Both dimensions' exports, so that one test can serve both.
struct Exports1D {
    using File = File1D;
    using Handle = BinaryCalibrationFile1D;
    using Table = BinaryCalibrationTable1D;
    static constexpr auto FromText = dllCreateBinaryCalibrationFile1DFromTextData;
    static constexpr auto FromBinary = dllCreateBinaryCalibrationFile1DFromBinaryFileData;
    static constexpr auto FromFlashConfig = dllCreateBinaryCalibrationFile1DFromFlashConfigData;
    static constexpr auto ToText = dllBinaryCalibrationFile1DConvertToTextData;
    static constexpr auto ToBinary = dllBinaryCalibrationFile1DConvertToBinaryFileData;
    static constexpr auto ToAxisData = dllBinaryCalibrationFile1DConvertToBinaryAxisData;
    static constexpr auto GetAxisFile = dllBinaryCalibrationFile1DGetAxisFile;
    static constexpr auto GetTable = dllBinaryCalibrationFile1DGetTable;
    static constexpr auto GetNumTables = dllBinaryCalibrationFile1DGetNumTables;
    static constexpr auto Resolve = dllBinaryCalibration1DResolveConflicts;
};
struct Exports2D {
    using File = File2D;
    using Handle = BinaryCalibrationFile2D;
    using Table = BinaryCalibrationTable2D;
    static constexpr auto FromText = dllCreateBinaryCalibrationFile2DFromTextData;
    static constexpr auto FromBinary = dllCreateBinaryCalibrationFile2DFromBinaryFileData;
    static constexpr auto FromFlashConfig = dllCreateBinaryCalibrationFile2DFromFlashConfigData;
    static constexpr auto ToText = dllBinaryCalibrationFile2DConvertToTextData;
    static constexpr auto ToBinary = dllBinaryCalibrationFile2DConvertToBinaryFileData;
    static constexpr auto ToAxisData = dllBinaryCalibrationFile2DConvertToBinaryAxisData;
    static constexpr auto GetAxisFile = dllBinaryCalibrationFile2DGetAxisFile;
    static constexpr auto GetTable = dllBinaryCalibrationFile2DGetTable;
    static constexpr auto GetNumTables = dllBinaryCalibrationFile2DGetNumTables;
    static constexpr auto Resolve = dllBinaryCalibration2DResolveConflicts;
};

/// A made file, or how the making failed. A failure must leave no file.
template <class Dimension>
struct Made {
    Outcome outcome;
    typename Dimension::File file;
};

template <class Dimension>
Made<Dimension> FromText(std::string_view text) {
    typename Dimension::Handle* file = nullptr;
    Outcome outcome = Call(Dimension::FromText, &file, text.data(), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(outcome.code != ErrorCode::NoError, file == nullptr) << outcome;
    return {std::move(outcome), typename Dimension::File(file)};
}

template <class Dimension>
Made<Dimension> FromBinary(std::string_view bytes, uint32_t storageAxis = UINT32_MAX,
                           uint32_t sourceAxis = UINT32_MAX) {
    typename Dimension::Handle* file = nullptr;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto size = static_cast<uint32_t>(bytes.size());
    Outcome outcome = storageAxis == UINT32_MAX && sourceAxis == UINT32_MAX
                          ? Call(Dimension::FromBinary, &file, data, size)
                          : Call(Dimension::FromFlashConfig, &file, data, size, storageAxis, sourceAxis);
    EXPECT_EQ(outcome.code != ErrorCode::NoError, file == nullptr) << outcome;
    return {std::move(outcome), typename Dimension::File(file)};
}

/// A conversion's whole output, taken by the size protocol; empty after a failure, which is reported.
template <class Convert, class Handle>
std::string Converted(Convert convert, Handle* file, Outcome* outcome = nullptr) {
    uint32_t size = 0;
    Outcome result = Call(convert, file, nullptr, &size);
    std::string output(size, '\0');
    if (result.code == ErrorCode::NoError) {
        using Buffer =
            std::conditional_t<std::is_invocable_v<Convert, Handle*, char*, uint32_t*, char*>, char, uint8_t>;
        result = Call(convert, file, reinterpret_cast<Buffer*>(output.data()), &size);
        EXPECT_EQ(size, output.size());
    }
    if (outcome != nullptr) {
        *outcome = result;
    } else {
        EXPECT_EQ(result, kSuccess);
    }
    return result.code == ErrorCode::NoError ? output : std::string();
}

inline std::string ReadFixture(std::string_view name) {
    std::ifstream file(std::string(CALIBRATION_FIXTURES "/").append(name), std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

/// Expected bytes, written field by field.
class Bytes {
public:
    template <class T>
    Bytes& Add(std::type_identity_t<T> value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    Bytes& U8(uint8_t value) { return Add<uint8_t>(value); }
    Bytes& U16(uint16_t value) { return Add<uint16_t>(value); }
    Bytes& U32(uint32_t value) { return Add<uint32_t>(value); }
    Bytes& F32(float value) { return Add<float>(value); }
    Bytes& F64(double value) { return Add<double>(value); }
    Bytes& F64s(std::initializer_list<double> values) {
        for (const double value : values) {
            F64(value);
        }
        return *this;
    }
    Bytes& Zeros(size_t count) {
        bytes_.append(count, '\0');
        return *this;
    }
    /// A string option: the text and zeros up to 32 bytes.
    Bytes& Text32(std::string_view text) {
        bytes_.append(text);
        return Zeros(32 - text.size());
    }
    Bytes& Raw(std::string_view bytes) {
        bytes_.append(bytes);
        return *this;
    }
    const std::string& Get() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

private:
    std::string bytes_;
};

/// A table of the older binary forms, which hold doubles alone: a header of `headerSize` words, zero but for those
/// that `header` sets, then the values.
inline std::string DoublesTable(size_t headerSize, std::initializer_list<std::pair<size_t, double>> header,
                                std::initializer_list<double> values) {
    std::vector<double> words(headerSize);
    for (const auto& [index, value] : header) {
        words.at(index) = value;
    }
    Bytes bytes;
    for (const double word : words) {
        bytes.F64(word);
    }
    return bytes.F64s(values).Get();
}

/// The identifier of a table in version 3 data, whose offset is given.
inline uint32_t IdAt(std::string_view data, size_t offset) {
    uint32_t id;
    std::memcpy(&id, data.data() + offset, 4);
    return id;
}

/// The data with the identifier at `offset` replaced, for comparing data apart from the identifiers.
inline std::string WithId(std::string data, size_t offset, uint32_t id) {
    std::memcpy(data.data() + offset, &id, 4);
    return data;
}

}  // namespace Vantorel::Testing
