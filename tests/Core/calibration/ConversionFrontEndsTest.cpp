#include <gtest/gtest.h>

#include "CalibrationHandles.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Testing {
namespace {

class ConversionFrontEnds : public ::testing::Test {
protected:
    TemporaryFolder folder_;
};

TEST_F(ConversionFrontEnds, TellTheKindOfCalibrationText) {
    const struct {
        std::string_view text;
        Outcome outcome;
        uint32_t dimensions;
    } cases[] = {
        {";:START2D\r\n  :START 1\r\n", kSuccess, 1},
        {"\t:START2D 1 2 3 4 1 1 1\n", kSuccess, 2},
        {":START 1\n:START2D 1\n", Failure(ErrorCode::MixedCalibrationFormats, "x.cal"), 0},
        {":start 1\nSTART2D\n", Failure(ErrorCode::InvalidCalibrationFile, "x.cal"), 0},
    };
    const std::string name = folder_.PathOf("x.cal");
    for (const auto& [text, outcome, dimensions] : cases) {
        folder_.Write("x.cal", text);
        uint32_t found = 9;
        Outcome expected = outcome;
        if (expected.code != ErrorCode::NoError) {
            expected.text = name;
        }
        EXPECT_EQ(Call(dllCheckCalFile, name.c_str(), &found), expected) << text;
        EXPECT_EQ(found, dimensions) << text;
    }
    const std::string missing = folder_.PathOf("missing.cal");
    EXPECT_EQ(Call(dllCheckCalFile, missing.c_str(), nullptr), Failure(ErrorCode::NullArgument));
    uint32_t found = 9;
    EXPECT_EQ(Call(dllCheckCalFile, missing.c_str(), &found), Failure(ErrorCode::FileOpenFailed, missing));
}

TEST_F(ConversionFrontEnds, ConvertCalibrationTextBesideIt) {
    const std::string one = folder_.Write("cal/axis.old.cal", ReadFixture("continued1D.cal"));
    const std::string two = folder_.Write("cal/grid", ReadFixture("continued2D.cal"));
    EXPECT_EQ(Call(dllProcessAxisCalFile, one.c_str()), kSuccess);
    EXPECT_EQ(Call(dllProcessAxisCalFile2D, two.c_str()), kSuccess);
    const auto readBack1D = FromBinary<Exports1D>(folder_.Read("cal/axis.old.cx1"));
    EXPECT_EQ(Converted(Exports1D::ToText, readBack1D.file.get()), ReadFixture("continued1D.expected.cal"));
    const auto readBack2D = FromBinary<Exports2D>(folder_.Read("cal/grid.cx2"));
    EXPECT_EQ(Converted(Exports2D::ToText, readBack2D.file.get()), ReadFixture("continued2D.expected.cal"));

    const std::string faulty = folder_.Write("bad.cal", ":START 1 FOO\r\n0 0\r\n:END\r\n");
    EXPECT_EQ(Call(dllProcessAxisCalFile, faulty.c_str()),
              Failure(ErrorCode::InvalidCalibrationKeyword, "The 1D calibration file | FOO"));
    EXPECT_FALSE(folder_.Has("bad.cx1"));
    const std::string missing = folder_.PathOf("missing.cal");
    EXPECT_EQ(Call(dllProcessAxisCalFile2D, missing.c_str()), Failure(ErrorCode::FileOpenFailed, missing));
    EXPECT_EQ(Call(dllProcessAxisCalFile, nullptr), Failure(ErrorCode::NullArgument));
    const std::string unwritable = folder_.Write("locked.cal", ":START 1\r\n0 0\r\n:END\r\n");
    folder_.Write("locked.cx1/inside", "");
    EXPECT_EQ(Call(dllProcessAxisCalFile, unwritable.c_str()),
              Failure(ErrorCode::FileCreateFailed, folder_.PathOf("locked.cx1")));
}

/// A version 1.00 table: its 16 header doubles and its values.
std::string Version1Table(std::initializer_list<std::pair<size_t, double>> header,
                          std::initializer_list<double> values) {
    return DoublesTable(16, header, values);
}

TEST_F(ConversionFrontEnds, UpgradeVersion1Files) {
    const std::string table =
        Version1Table({{1, 2}, {4, 0.5}, {5, 2.5}, {8, 1}, {10, 2}, {14, 1}, {15, 3}}, {0.25, 0.5, 0.75});
    const std::string input = folder_.Write("axis1.cx1", table);
    ASSERT_EQ(Call(dllUpgradeAxisCalFile, input.c_str()), kSuccess);
    const std::string upgraded = folder_.Read("axis1U.cx1");
    EXPECT_EQ(upgraded, Bytes()
                            .F64(200000.0)
                            .F64s({0, 2, 0, 0, 0.5, -2.5, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3})
                            .F64s({0.25, 0.5, 0.75})
                            .Get());
    const auto read = FromBinary<Exports1D>(upgraded);
    ASSERT_EQ(read.outcome, kSuccess);
    EXPECT_EQ(Converted(Exports1D::ToBinary, read.file.get()), Bytes()
                                                                   .U16(0xFFFF)
                                                                   .U16(3)
                                                                   .U8(0)
                                                                   .U8(1)
                                                                   .U8(0)
                                                                   .U8(0)
                                                                   .U32(0)
                                                                   .U8(2)
                                                                   .U8(2)
                                                                   .Zeros(2)
                                                                   .U32(3)
                                                                   .U16(0x0B)
                                                                   .U16(0x09)
                                                                   .U16(0)
                                                                   .Zeros(2)
                                                                   .U8(1)
                                                                   .U8(1)
                                                                   .U8(1)
                                                                   .Zeros(1)
                                                                   .F64s({0.5, -2.5})
                                                                   .F64s({0.25, 0.5, 0.75})
                                                                   .Get());

    // Files that need no upgrade are left alone; files that are cut short are refused whole.
    const std::pair<std::string, Outcome> cases[] = {
        {"", kSuccess},
        {Bytes().F64(200000.0).Get(), kSuccess},
        {Bytes().U16(0xFFFF).U16(3).Get(), kSuccess},
        {table.substr(0, 15 * 8), Failure(ErrorCode::InvalidCalibrationFile)},
        {table.substr(0, 17 * 8), Failure(ErrorCode::InvalidCalibrationFile)},
        {table + "1234", Failure(ErrorCode::InvalidCalibrationFile)},
        // A count below zero would be read back as one of four billion values.
        {Version1Table({{4, 0.5}, {15, -1}}, {}), Failure(ErrorCode::InvalidCalibrationFile)},
    };
    for (const auto& [content, outcome] : cases) {
        const std::string other = folder_.Write("other.cx1", content);
        Outcome expected = outcome;
        if (expected.code != ErrorCode::NoError) {
            expected.text = other;
        }
        EXPECT_EQ(Call(dllUpgradeAxisCalFile, other.c_str()), expected) << content.size();
        EXPECT_FALSE(folder_.Has("otherU.cx1")) << content.size();
    }
}

TEST_F(ConversionFrontEnds, ConvertCamTextToItsImage) {
    const std::string input =
        folder_.Write("cams/axis.profile.cam",
                      "; a rising cam\r\nNumPoints 2 points\r\nMasterUnit UNIT\r\nSlaveUnit STEP\r\n"
                      "1 1.5 10\r\n\r\n2 3.0 20 LINEAR OUTPUT=0x10 ; the last\r\n");
    ASSERT_EQ(Call(dllProcessCamFile, input.c_str()), kSuccess);
    EXPECT_EQ(folder_.Read("cams/axis.cmx"), Bytes()
                                                 .U32(2)
                                                 .U32(1)
                                                 .U32(0)
                                                 .F64(1.5)
                                                 .F64(10)
                                                 .U32(0)
                                                 .Add<int32_t>(-1)
                                                 .F64(3)
                                                 .F64(20)
                                                 .U32(1)
                                                 .Add<int32_t>(16)
                                                 .Get());
    const std::string falling =
        folder_.Write("falling",
                      "NumPoints 4\nMasterUnit STEP\nSlaveUnit UNIT\n1 -1 0 CUBIC OUTPUT=5\n2 -2 0 OUTPUT=010\n"
                      "3 -2 1e3x OUTPUT\n4 -5 0 OUTPUT=1 OUTPUT=2\n");
    ASSERT_EQ(Call(dllProcessCamFile, falling.c_str()), kSuccess);
    EXPECT_EQ(folder_.Read("falling.cmx"), Bytes()
                                               .U32(4)
                                               .U32(0)
                                               .U32(1)
                                               .F64(-1)
                                               .F64(0)
                                               .U32(0)
                                               .Add<int32_t>(5)
                                               .F64(-2)
                                               .F64(0)
                                               .U32(0)
                                               .Add<int32_t>(8)
                                               .F64(-2)
                                               .F64(1000)
                                               .U32(0)
                                               .Add<int32_t>(0)
                                               .F64(-5)
                                               .F64(0)
                                               .U32(0)
                                               .Add<int32_t>(2)
                                               .Get());
}

TEST_F(ConversionFrontEnds, RefuseFaultyCamTextsAndWriteNothing) {
    const std::string header = "NumPoints 1\nMasterUnit STEP\nSlaveUnit STEP\n";
    const std::string two = "NumPoints 3\nMasterUnit STEP\nSlaveUnit STEP\n1 1 1\n2 2 2\n";
    const struct {
        std::string text;
        ErrorCode code;
        std::string_view word;
    } cases[] = {
        {"NumPoints 0\n", ErrorCode::CamPointCountMismatch, ""},
        {two, ErrorCode::CamPointCountMismatch, ""},
        {"; nothing but a comment\n\n", ErrorCode::CamPointCountMismatch, ""},
        {header + "1 2.0\n", ErrorCode::CamSlaveValueMissing, ""},
        {header + "1 2.0 LINEAR\n", ErrorCode::CamSlaveValueMissing, ""},
        {header + "1 ;2.0 3.0\n", ErrorCode::CamMasterValueMissing, ""},
        {header + "3 1 1\n", ErrorCode::CamPointsOutOfSequence, ""},
        {header + "one 1 1\n", ErrorCode::CamPointsOutOfSequence, ""},
        {"MasterUnit STEP\n", ErrorCode::CamInvalidMasterUnit, ""},
        {header + "1 0 5\n", ErrorCode::CamInvalidMasterValues, ""},
        {two + "3 1 1\n", ErrorCode::CamInvalidMasterValues, ""},
        {"numpoints 3\n", ErrorCode::CamPointBeforeNumPoints, ""},
        {"NumPoints 1\n1 1 1\n", ErrorCode::CamPointBeforeMasterUnit, ""},
        {"NumPoints 1\nMasterUnit UNIT\n1 1 1\n", ErrorCode::CamPointBeforeSlaveUnit, ""},
        {"NumPoints 1\nSlaveUnit UNIT\n", ErrorCode::CamSlaveUnitBeforeMasterUnit, ""},
        {"SlaveUnit UNIT\n", ErrorCode::CamSlaveUnitBeforeNumPoints, ""},
        {"NumPoints 1\nMasterUnit METERS\n", ErrorCode::InvalidCamKeyword, "METERS"},
        {header + "1 1 1 OUTPUT=7 LINEAR\n", ErrorCode::InvalidCamKeyword, "LINEAR"},
        {header + "1 1 1 OUT=7\n", ErrorCode::InvalidCamKeyword, "OUT"},
        {header + "SlaveUnit STEP\n", ErrorCode::InvalidCamKeyword, "SlaveUnit"},
    };
    const std::string name = folder_.PathOf("cam.cam");
    for (const auto& [text, code, word] : cases) {
        folder_.Write("cam.cam", text);
        const std::string argument = word.empty() ? name : name + " | " + std::string(word);
        EXPECT_EQ(Call(dllProcessCamFile, name.c_str()), Failure(code, argument)) << text;
        EXPECT_FALSE(folder_.Has("cam.cmx")) << text;
    }
    EXPECT_EQ(Call(dllProcessCamFile, nullptr), Failure(ErrorCode::NullArgument));
}

}  // namespace
}  // namespace Vantorel::Testing
