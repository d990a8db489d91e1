#include <gtest/gtest.h>

#include "CalibrationHandles.h"

namespace Vantorel::Testing {
namespace {

const Outcome kCorrupt1D = Failure(ErrorCode::CalibrationFileError, "1D |The binary calibration file is corrupt");
const Outcome kCorrupt2D = Failure(ErrorCode::CalibrationFileError, "2D |The binary calibration file is corrupt");

/// The data of the text fixture, and the lengths at which it holds whole tables.
template <class Dimension>
std::string FixtureData(std::string_view fixture) {
    const auto made = FromText<Dimension>(ReadFixture(fixture));
    return Converted(Dimension::ToBinary, made.file.get());
}

TEST(BinaryCalibrationFile, RefusesEveryCutInsideATable) {
    const std::string one = FixtureData<Exports1D>("continued1D.cal");
    const std::string two = FixtureData<Exports2D>("continued2D.cal");
    for (size_t length = 0; length < one.size(); ++length) {
        const Outcome expected = length == 4 || length == 132 ? kSuccess
                                 : length < 4                 ? Failure(ErrorCode::CalibrationFileError,
                                                                        "1D |The binary calibration file contains an invalid version")
                                                              : kCorrupt1D;
        ASSERT_EQ(FromBinary<Exports1D>(one.substr(0, length)).outcome, expected) << length;
    }
    for (size_t length = 5; length < two.size(); ++length) {
        ASSERT_EQ(FromBinary<Exports2D>(two.substr(0, length)).outcome, kCorrupt2D) << length;
    }
    EXPECT_EQ(FromBinary<Exports2D>(two.substr(0, 4)).outcome, kSuccess);
    EXPECT_EQ(FromBinary<Exports2D>(one).outcome.code, ErrorCode::CalibrationFileError);
}

TEST(BinaryCalibrationFile, ReadsOrRefusesEveryDamagedByte) {
    const auto expectReadOrRefused = [](const Outcome& outcome) {
        EXPECT_TRUE(outcome.code == ErrorCode::NoError || outcome.code == ErrorCode::CalibrationFileError ||
                    outcome.code == ErrorCode::InvalidArgument)
            << outcome;
    };
    const std::string one = FixtureData<Exports1D>("continued1D.cal");
    const std::string two = FixtureData<Exports2D>("continued2D.cal");
    for (const char damage : {'\x00', '\x01', '\xFF'}) {
        for (size_t at = 0; at < one.size(); ++at) {
            std::string damaged = one;
            damaged[at] = damage;
            expectReadOrRefused(FromBinary<Exports1D>(damaged, 1, 7).outcome);
        }
        for (size_t at = 0; at < two.size(); ++at) {
            std::string damaged = two;
            damaged[at] = damage;
            expectReadOrRefused(FromBinary<Exports2D>(damaged).outcome);
        }
    }
}

TEST(BinaryCalibrationFile, RefusesCountsThatTheDataCannotHold) {
    const std::string huge1D = Bytes()
                                   .U16(0xFFFF)
                                   .U16(3)
                                   .U8(1)
                                   .U8(1)
                                   .U8(0)
                                   .U8(0)
                                   .U32(7)
                                   .U8(0)
                                   .U8(0)
                                   .Zeros(2)
                                   .U32(0xFFFFFFFF)
                                   .U16(0)
                                   .U16(0)
                                   .U16(0)
                                   .Zeros(2)
                                   .F64s({1, 2})
                                   .Get();
    EXPECT_EQ(FromBinary<Exports1D>(huge1D).outcome, kCorrupt1D);
    // Rows times columns times the value size is beyond 64 bits.
    const std::string huge2D = Bytes()
                                   .U16(0xFFFF)
                                   .U16(3)
                                   .U8(0)
                                   .U8(1)
                                   .U8(0)
                                   .U8(0)
                                   .U32(7)
                                   .U8(0)
                                   .U8(1)
                                   .U8(2)
                                   .U8(3)
                                   .U8(4)
                                   .Zeros(3)
                                   .U32(0xFFFFFFFF)
                                   .U32(0xFFFFFFFF)
                                   .U16(0)
                                   .U16(0)
                                   .U16(0)
                                   .Zeros(2)
                                   .F64s({1, 2})
                                   .Get();
    EXPECT_EQ(FromBinary<Exports2D>(huge2D).outcome, kCorrupt2D);
    const std::string badOptions = Bytes()
                                       .U16(0xFFFF)
                                       .U16(3)
                                       .U8(1)
                                       .U8(1)
                                       .U8(0)
                                       .U8(0)
                                       .U32(7)
                                       .U8(0)
                                       .U8(0)
                                       .Zeros(2)
                                       .U32(0)
                                       .U16(0)
                                       .U16(0)
                                       .U16(0xFFFF)
                                       .Zeros(2)
                                       .Zeros(100)
                                       .Get();
    EXPECT_EQ(FromBinary<Exports1D>(badOptions).outcome, kCorrupt1D);
}

TEST(BinaryCalibrationFile, KeepsEveryOptionAndWidensFloats) {
    // Byte option 6 and double option 12 are unknown to this library, yet go through untouched; the values are
    // floats, and the master axis byte 255 stands for the corrected axis.
    const auto table = [](uint8_t precision, uint8_t master) {
        Bytes bytes;
        bytes.U8(1)
            .U8(precision)
            .U8(0)
            .U8(0)
            .U32(0xABCD)
            .U8(3)
            .U8(master)
            .Zeros(2)
            .U32(2)
            .U16(0x0041)
            .U16(0x1000)
            .U16(0)
            .Zeros(2)
            .U8(1)
            .U8(9)
            .Zeros(2)
            .F64(-7.5);
        if (precision == 0) {
            bytes.F32(0.5F).F32(1.5F).F32(0.1F).F32(-2.0F);
        } else {
            bytes.F64s({0.5, 1.5, static_cast<double>(0.1F), -2.0});
        }
        return bytes.Get();
    };
    const auto made = FromBinary<Exports1D>(Bytes().U16(0xFFFF).U16(3).Raw(table(0, 255)));
    ASSERT_EQ(made.outcome, kSuccess);
    EXPECT_EQ(Converted(Exports1D::ToBinary, made.file.get()), Bytes().U16(0xFFFF).U16(3).Raw(table(1, 3)).Get());
    BinaryCalibrationTable1D* read = nullptr;
    uint32_t precision = 9;
    ASSERT_EQ(Call(dllBinaryCalibrationFile1DGetTable, made.file.get(), 0U, &read), kSuccess);
    EXPECT_EQ(Call(dllBinaryCalibrationTable1DGetTablePrecision, read, &precision), kSuccess);
    EXPECT_EQ(precision, 0U);
}

TEST(BinaryCalibrationFile, RefusesWhatTheFileCannotHold) {
    // A whole table read back from axis 300 has axis 300 itself.
    const std::string data = Bytes()
                                 .U16(0xFFFF)
                                 .U16(3)
                                 .U8(1)
                                 .U8(1)
                                 .U8(0)
                                 .U8(0)
                                 .U32(7)
                                 .U8(0)
                                 .U8(0)
                                 .Zeros(2)
                                 .U32(1)
                                 .U16(0)
                                 .U16(0)
                                 .U16(0)
                                 .Zeros(2)
                                 .F64s({0, 1})
                                 .Get();
    const auto far = FromBinary<Exports1D>(data, 0, 300);
    ASSERT_EQ(far.outcome, kSuccess);
    Outcome outcome;
    Converted(Exports1D::ToBinary, far.file.get(), &outcome);
    EXPECT_EQ(outcome, Failure(ErrorCode::InvalidArgument));
    Converted(Exports1D::ToAxisData, far.file.get(), &outcome);
    EXPECT_EQ(outcome, Failure(ErrorCode::InvalidArgument));
    EXPECT_EQ(
        FromBinary<Exports2D>(std::string(8, '\x01')).outcome,
        Failure(ErrorCode::CalibrationFileError, "2D |The binary calibration file contains an invalid binary version"));
}

/// A version 2.00 1D table: the 22 header doubles and the corrections.
std::string Version2Table(std::initializer_list<std::pair<size_t, double>> header,
                          std::initializer_list<double> values) {
    return DoublesTable(22, header, values);
}

TEST(BinaryCalibrationFile, ReadsVersion2AsVersion3) {
    // The negate-correction flag 2^32 is clear, since the header's integers keep their low 32 bits.
    const std::string table = Version2Table({{1, 4},
                                             {2, 1},
                                             {4, 0.5},
                                             {5, -1.25},
                                             {8, 1},
                                             {9, 0x1p32},
                                             {10, -1},
                                             {11, 2},
                                             {13, 100},
                                             {16, 1},
                                             {17, 0},
                                             {21, 3}},
                                            {1, 2, 3});
    const auto one = FromBinary<Exports1D>(Bytes().F64(200000.0).Raw(table));
    ASSERT_EQ(one.outcome, kSuccess);
    EXPECT_EQ(Converted(Exports1D::ToBinary, one.file.get()), Bytes()
                                                                  .U16(0xFFFF)
                                                                  .U16(3)
                                                                  .U8(0)
                                                                  .U8(1)
                                                                  .U8(0)
                                                                  .U8(0)
                                                                  .U32(0)
                                                                  .U8(4)
                                                                  .U8(255)
                                                                  .Zeros(2)
                                                                  .U32(3)
                                                                  .U16(0x17)
                                                                  .U16(0x289)
                                                                  .U16(0)
                                                                  .Zeros(2)
                                                                  .U8(3)
                                                                  .U8(1)
                                                                  .U8(1)
                                                                  .U8(2)
                                                                  .F64s({0.5, -1.25, 100, 0})
                                                                  .F64s({1, 2, 3})
                                                                  .Get());
    EXPECT_EQ(FromBinary<Exports1D>(Bytes().F64(200000.0)).outcome, kSuccess);

    const struct {
        std::string data;
        Outcome outcome;
    } faults[] = {
        {Version2Table({{4, 1}, {14, 1}}, {}),
         Failure(ErrorCode::CalibrationFileError,
                 "1D |The binary calibration file contains the obsolete NEGCPU keyword")},
        {Version2Table({{4, 1}, {11, 3}}, {}),
         Failure(ErrorCode::CalibrationFileError, "1D |The binary calibration file contains an invalid HOMEDIRECTION")},
        {Version2Table({}, {}),
         Failure(ErrorCode::CalibrationFileError, "1D |The binary calibration contains an invalid SAMPLEDIST value")},
        {Version2Table({{4, 1}, {21, 2}}, {1}), kCorrupt1D},
        {Version2Table({{4, 1}}, {}) + "1234567", kCorrupt1D},
    };
    for (const auto& [data, outcome] : faults) {
        EXPECT_EQ(FromBinary<Exports1D>(Bytes().F64(200000.0).Raw(data)).outcome, outcome);
    }
}

TEST(BinaryCalibrationFile, UnpacksTheInterleavedValuesOfVersion2) {
    Bytes data;
    data.Zeros(8).F64s({0, 1, 2, 3, -1, 0.5, 0.25, 3, 0, 1, 0, 2, 1, 0, 1, 2});
    for (unsigned point = 0; point < 6; ++point) {
        data.F64(10 + point).F64(20 + point);
    }
    const auto two = FromBinary<Exports2D>(data);
    ASSERT_EQ(two.outcome, kSuccess);
    EXPECT_EQ(Converted(Exports2D::ToBinary, two.file.get()),
              Bytes()
                  .U16(0xFFFF)
                  .U16(3)
                  .U8(0)
                  .U8(1)
                  .U8(0)
                  .U8(0)
                  .U32(0)
                  .U8(0)
                  .U8(1)
                  .U8(2)
                  .U8(3)
                  .U8(255)
                  .Zeros(3)
                  .U32(2)
                  .U32(3)
                  .U16(0x17)
                  .U16(0x23)
                  .U16(0)
                  .Zeros(2)
                  .U8(1)
                  .U8(3)
                  .U8(1)
                  .U8(1)
                  .F64s({0.5, 0.25, 2})
                  .F64s({10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25})
                  .Get());
    const std::string cut = data.Get().substr(0, data.Get().size() - 8);
    EXPECT_EQ(FromBinary<Exports2D>(cut).outcome, kCorrupt2D);
    std::string noDistance = data.Get();
    std::memset(noDistance.data() + 8 + 6 * 8, 0, 8);
    EXPECT_EQ(FromBinary<Exports2D>(noDistance).outcome,
              Failure(ErrorCode::CalibrationFileError,
                      "2D |The binary calibration file contains an invalid SAMPLEDISTCOL argument"));
}

}  // namespace
}  // namespace Vantorel::Testing
