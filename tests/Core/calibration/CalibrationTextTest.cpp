/*
 * Converts calibration data between .cal text and binary, for 1D and 2D files, and compares bytes,
 * text and error outcomes exactly. FromText or FromBinary yields an outcome and a file handle, and
 * Converted passes that handle to an export and gives its output as a string. Fixtures, hand-built
 * bytes or tables of cases supply what the output has to equal. Identifiers differ between
 * imports, so a test that compares a whole binary file reads them out of the result and puts them
 * into the expected bytes. Axes count from 1 in the text, but from 0 in the binary data and the
 * getters.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "CalibrationHandles.h"

namespace Vantorel::Testing {
namespace {

// The .cx1 of continued1D.cal, apart from the two table identifiers at offsets 8 and 136.
std::string ExpectedContinued1D(uint32_t firstId, uint32_t secondId) {
    // The two offsets follow from the field widths. Four bytes open the file and four single bytes
    // open each table, so the first identifier is at 4 + 4 = 8. Its table goes on with 4 + 4 + 4 +
    // 8 + 8 bytes up to 36, then four doubles, a serial number of 32 bytes and four doubles, which
    // ends it at 132. Four more bytes put the second identifier at 136. A field added to the first
    // table or resized moves that offset, and the IdAt calls have to follow.
    return Bytes()
        .U16(0xFFFF)
        .U16(3)
        // Axis 2 mastered by axis 1, corrections every 0.25.
        .U8(0)
        .U8(1)
        .U8(0)
        .U8(0)
        .U32(firstId)
        .U8(1)
        .U8(0)
        .Zeros(2)
        .U32(4)
        .U16(0x1F)
        .U16(0x0F)
        .U16(0x01)
        .Zeros(2)
        .U8(3)
        .U8(6)
        .U8(0)
        .U8(1)
        .U8(2)
        .Zeros(3)
        .F64s({0.25, 2.5, 0.5, 1.5})
        .Text32("SN 42")
        .F64s({1, 2, 3, 4.5})
        // Axis 3 on its own, with positions.
        .U8(1)
        .U8(1)
        .U8(0)
        .U8(0)
        .U32(secondId)
        .U8(2)
        .U8(2)
        .Zeros(2)
        .U32(2)
        .U16(0x0D)
        .U16(0x30)
        .U16(0)
        .Zeros(2)
        .U8(1)
        .U8(0)
        .U8(0)
        .Zeros(1)
        .F64s({0.0000117, 20})
        .F64s({0, 1, 0.1, -0.2})
        .Get();
}

// Gives the bytes expected for continued2D.cal, with the identifier at offset 8 left to the
// caller. The counts 2 and 3 in the header make the 2 * 3 = 6 points of the loop at the end, so
// these numbers have to change together.
std::string ExpectedContinued2D(uint32_t id) {
    Bytes bytes;
    bytes.U16(0xFFFF)
        .U16(3)
        .U8(0)
        .U8(1)
        .U8(0)
        .U8(0)
        .U32(id)
        .U8(0)
        .U8(1)
        .U8(2)
        .U8(3)
        .U8(5)
        .Zeros(3)
        .U32(2)
        .U32(3)
        .U16(0x1B)
        .U16(0x17)
        .U16(0x01)
        .Zeros(2)
        .U8(4)
        .U8(5)
        .U8(1)
        .U8(1)
        .F64s({0.5, -2, 4, 0.125})
        .Text32("2D-7");
    // Binary data keeps all points of one output together, while the numbers run on point by
    // point: point 0 has 1, 2, 3 and point 1 has 4, 5, 6. The first run is therefore 1, 4, 7, 10,
    // 13, 16, the second starts 2, 5, 8 and the third 3, 6, 9. Swapping the two loops would give
    // the order of the text instead.
    for (unsigned output = 0; output < 3; ++output) {
        for (unsigned point = 0; point < 6; ++point) {
            bytes.F64(point * 3 + output + 1);
        }
    }
    return bytes.Get();
}

// Each identifier is taken from the result and handed to the expected bytes, so the comparison
// covers every other byte and leaves the identifiers open. The two tables of the 1D file must
// still differ in theirs, which needs a check of its own.
TEST(CalibrationText, ContinuedHeadersScalesAndSerialNumbersGiveTheExactFiles) {
    const auto one = FromText<Exports1D>(ReadFixture("continued1D.cal"));
    ASSERT_EQ(one.outcome, kSuccess);
    const std::string cx1 = Converted(Exports1D::ToBinary, one.file.get());
    // An identifier is four bytes wide, so the one at 136 ends at 140. This check stops the test
    // before IdAt would read beyond a result that is too short.
    ASSERT_GT(cx1.size(), 144U);
    EXPECT_EQ(cx1, ExpectedContinued1D(IdAt(cx1, 8), IdAt(cx1, 136)));
    EXPECT_NE(IdAt(cx1, 8), IdAt(cx1, 136));

    const auto two = FromText<Exports2D>(ReadFixture("continued2D.cal"));
    ASSERT_EQ(two.outcome, kSuccess);
    const std::string cx2 = Converted(Exports2D::ToBinary, two.file.get());
    ASSERT_GT(cx2.size(), 12U);
    EXPECT_EQ(cx2, ExpectedContinued2D(IdAt(cx2, 8)));
}

// Text goes to binary, the binary is loaded into a second handle, and that handle is written as
// text, so whatever arrives has passed through the bytes. The result is held against separate
// expected fixtures, because the writer has a layout of its own, with 17 decimals and CR LF,
// whatever the source looked like.
TEST(CalibrationText, BinaryGoesBackToTheExactText) {
    for (const auto& [source, expected] : {std::pair{"continued1D.cal", "continued1D.expected.cal"}}) {
        const auto text = FromText<Exports1D>(ReadFixture(source));
        const auto binary = FromBinary<Exports1D>(Converted(Exports1D::ToBinary, text.file.get()));
        ASSERT_EQ(binary.outcome, kSuccess);
        EXPECT_EQ(Converted(Exports1D::ToText, binary.file.get()), ReadFixture(expected));
    }
    const auto text = FromText<Exports2D>(ReadFixture("continued2D.cal"));
    const auto binary = FromBinary<Exports2D>(Converted(Exports2D::ToBinary, text.file.get()));
    ASSERT_EQ(binary.outcome, kSuccess);
    EXPECT_EQ(Converted(Exports2D::ToText, binary.file.get()), ReadFixture("continued2D.expected.cal"));
}

// Imports every prefix of both fixtures, from length 0 to one byte short of the whole. A cut may
// fall behind a complete section and leave a readable text, so NoError is allowed beside the four
// refusals. Any other code fails the test.
TEST(CalibrationText, ReadsOrRefusesEveryCutOfAText) {
    // The length goes into the message, since the outcome alone would not tell which of the many
    // cuts failed.
    const auto expectReadOrRefused = [](const Outcome& outcome, size_t length) {
        EXPECT_TRUE(outcome.code == ErrorCode::NoError || outcome.code == ErrorCode::FileCorrupt ||
                    outcome.code == ErrorCode::EndOfFile || outcome.code == ErrorCode::CalibrationFileError ||
                    outcome.code == ErrorCode::InvalidCalibrationKeyword)
            << outcome << " at " << length;
    };
    const std::string one = ReadFixture("continued1D.cal");
    const std::string two = ReadFixture("continued2D.cal");
    for (size_t length = 0; length < one.size(); ++length) {
        expectReadOrRefused(FromText<Exports1D>(one.substr(0, length)).outcome, length);
    }
    for (size_t length = 0; length < two.size(); ++length) {
        expectReadOrRefused(FromText<Exports2D>(two.substr(0, length)).outcome, length);
    }
    // Cut inside the values of its only table, a text is refused as a whole.
    EXPECT_EQ(FromText<Exports2D>(two.substr(0, two.size() - 10)).outcome, Failure(ErrorCode::EndOfFile));
}

// MASTER and the correction unit are left out of the header, while POSUNIT=COUNTS is written
// although the input does not name it. Numbers have 17 digits after the point, enough to read back
// the same double. That is why 1e300 comes out as 1.00000000000000005e+300: these are the digits
// of the double nearest to it.
TEST(CalibrationText, WritesOnlyWhatDiffersFromTheDefaults) {
    const auto made = FromText<Exports1D>(":START 1\r\n0 0\r\n1 1e300\r\n:END\r\n");
    EXPECT_EQ(Converted(Exports1D::ToText, made.file.get()),
              ":START 1 POSUNIT=COUNTS\r\n"
              " 0.00000000000000000e+000  0.00000000000000000e+000\r\n"
              " 1.00000000000000000e+000  1.00000000000000005e+300\r\n"
              ":END\r\n");
}

TEST(CalibrationText, Refuses1DFaultsWithTheirMessages) {
    // Must outlive the cases below, because its entry there is a string_view, which points into
    // this string and owns no characters.
    const std::string tooLong = ":START 1\r\n" + std::string(30000, '1') + "\r\n:END\r\n";
    // Several entries mark a border. A header with nothing behind it is FileCorrupt, but with a
    // value line and no :END the result is EndOfFile. An empty section is refused when another
    // :START follows it, while Reads1DSectionsAsTheyAreLaidOut shows one at the end of the text
    // being dropped. A serial number of 32 characters is refused, although its binary field is 32
    // bytes wide.
    const struct {
        std::string_view text;
        Outcome outcome;
    } cases[] = {
        {"", Failure(ErrorCode::FileCorrupt, "The 1D calibration")},
        {"0 0\r\n:END\r\n", Failure(ErrorCode::FileCorrupt, "The 1D calibration")},
        {":START 1", Failure(ErrorCode::FileCorrupt, "The 1D calibration")},
        // A text cut off right after a header lost its table.
        {":START 1\r\n0 0", Failure(ErrorCode::EndOfFile)},
        {":START 1\r\n0 0\r\n1 1\r\n", Failure(ErrorCode::EndOfFile)},
        {":START 1 FOO=2\r\n:END", Failure(ErrorCode::InvalidCalibrationKeyword, "The 1D calibration file | FOO")},
        {":START2D 1 2 3 4 1 1 2\r\n1 2\r\n:END",
         Failure(ErrorCode::InvalidCalibrationKeyword, "The 1D calibration file | :START2D")},
        {"MASTER=1 :START\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |The calibration table does not have a corrected axis")},
        {":START 0\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |The calibration table does not have a corrected axis")},
        {":START 1\r\n:END\r\n:START 1\r\n",
         Failure(ErrorCode::CalibrationFileError, "1D |The calibration table does not contain any correction values")},
        {":START 1 SAMPLEDIST=0\r\n1\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid sample distance was specified")},
        {":START 1 SAMPLEDIST=1\r\n1 x\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid correction value was specified")},
        {":START 1\r\n0 0\r\n1 1\r\n0.5 1\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An out of order position value was detected")},
        {":START 1\r\n0 0\r\n0 1\r\n1 1\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An out of order position value was detected")},
        // CR LF keeps an empty line, which has no value; a comment line has none in any text.
        {":START 1\r\n0 0\r\n\r\n1 1\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid correction value was specified")},
        {":START 1\n0 0\n;\n1 1\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid correction value was specified")},
        {":START 1\n0 0\n\n\n1 1\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid correction value was specified")},
        {":START 1 POSUNIT=INCHES\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid position unit was specified")},
        {":START 1 CORUNIT=COUNTS/0\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid correction unit was specified")},
        {":START 1 MASTER=0x80000000\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid master axis was specified")},
        {":START 1 OFFSET=nan\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid offset was specified")},
        {":START 1 HOMEDIRECTION=UP\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid home direction was specified")},
        {":START 1 SERIALNUMBER=\"12345678901234567890123456789012\"\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid serial number was specified")},
        {":START 1 SERIALNUMBER=,\"A\"\r\n0 0\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "1D |An invalid serial number was specified")},
        {tooLong, Failure(ErrorCode::CalibrationFileError, "|A line in the file is too long")},
    };
    // All cases share this one expectation, so the text is printed to show which of them failed.
    for (const auto& [text, outcome] : cases) {
        EXPECT_EQ(FromText<Exports1D>(text).outcome, outcome) << text;
    }
}

/// The points of the first table as text, and the table's header words.
std::string Describe1D(std::string_view text) {
    // There are three kinds of answer: "failed" for a refused text, "none" for a text that is read
    // but has no table, and otherwise a line of counts and header values. The positions and
    // corrections themselves are not part of it, only the number of points.
    const auto made = FromText<Exports1D>(text);
    if (made.outcome != kSuccess) {
        return "failed";
    }
    uint16_t tables = 0;
    dllBinaryCalibrationFile1DGetNumTables(made.file.get(), &tables, nullptr);
    BinaryCalibrationTable1D* table = nullptr;
    // The count is tested first, so index 0 is asked for only when there is a first table.
    if (tables == 0 || Call(dllBinaryCalibrationFile1DGetTable, made.file.get(), 0U, &table) != kSuccess) {
        return "none";
    }
    // The start value 9 would show up in the description if a getter wrote nothing.
    uint32_t format = 9;
    uint32_t master = 9;
    uint32_t axis = 9;
    uint32_t points = 9;
    dllBinaryCalibrationTable1DGetTableFormat(table, &format, nullptr);
    dllBinaryCalibrationTable1DGetTableAxes(table, &master, &axis, nullptr);
    dllBinaryCalibrationTable1DGetNumPoints(table, &points, nullptr);
    // The casts print an axis of none, which is UINT32_MAX, as -1 instead of 4294967295.
    return fmt::format("{} tables, format {}, axis {} master {}, {} points", tables, format, static_cast<int>(axis),
                       static_cast<int>(master), points);
}

// The descriptions show how header values are taken. Axis 2 of the text is axis 1 here. MASTER=0
// makes the axis its own master, so axis 3 gives "axis 2 master 2". MASTER=1.9 counts as 1, and
// 010 is ten, not octal eight, which gives axis 9. With SAMPLEDIST the format is 0 and each value
// is a point, so "1 2,3=4" holds four. Without it the format is 1 and a line holds a position and
// its correction.
TEST(CalibrationText, Reads1DSectionsAsTheyAreLaidOut) {
    // The case with the zero byte states its length, because a string_view made from the literal
    // alone would end at that byte, and the text behind it would not reach the import.
    const struct {
        std::string_view text;
        std::string_view description;
    } cases[] = {
        {":start 2 master=1 posunit=counts/2 sampledist=0.5\r\n1 2 3\r\n4\r\n:end",
         "1 tables, format 0, axis 1 master 0, 4 points"},
        {":START :GAINSCALE 3 MASTER=0\r\n0 0\r\n1 1\r\n:END", "1 tables, format 1, axis 2 master 2, 2 points"},
        {":START 1 MASTER=1.9\r\n0 0\r\n0 0\r\n:END", "1 tables, format 1, axis 0 master 0, 2 points"},
        // A single empty line vanishes in LF text.
        {":START 1\n0 0\n\n1 1\n:END\n", "1 tables, format 1, axis 0 master 0, 2 points"},
        // The end of a section may open the next, and a zero byte ends the text.
        {":START 1\r\n0 0\r\n:END :START 2\r\n5 5\r\n:END", "2 tables, format 1, axis 0 master 0, 1 points"},
        {std::string_view(":START 1\r\n0 0\r\n:END\r\n\0:START 2 garbage", 36),
         "1 tables, format 1, axis 0 master 0, 1 points"},
        // A section that ends where its values would begin is dropped.
        {":START 1\r\n0 0\r\n:END\r\n:START 2\r\n:END", "1 tables, format 1, axis 0 master 0, 1 points"},
        {":START 1\r\n:END", "none"},
        {":START 1 SAMPLEDIST=-0x10\r\n1 2,3=4\r\n:END", "1 tables, format 0, axis 0 master 0, 4 points"},
        {":START 010\r\n0 0\r\n:END", "1 tables, format 1, axis 9 master 9, 1 points"},
    };
    for (const auto& [text, description] : cases) {
        EXPECT_EQ(Describe1D(text), description) << text;
    }
}

// The header takes seven numbers: row and column axis, two output axes, row and column sample
// distance, and the number of columns. Two columns of two outputs need 2 * 2 = 4 values for a row,
// so the seven values of the first case do not fill whole rows.
TEST(CalibrationText, Refuses2DFaultsWithTheirMessages) {
    const std::string corrupt = "The 2D calibration";
    // Some entries break more than one rule, and their message also fixes which one is found
    // first. In ":START2D 1 1 3 4 1 1 2" the two values fill only half a row, yet the equal axes
    // are reported. A change in the order of the checks shows up here.
    const struct {
        std::string_view text;
        Outcome outcome;
    } cases[] = {
        {":START2D 1 2 3 4 0.5 0.5 2\r\n1 2 3 4 5 6 7\r\n:END",
         Failure(ErrorCode::CalibrationFileError,
                 "2D |An invalid number of points was specified in the calibration table")},
        {":START2D 1 2 3 4 0.5 0.5 2\r\n1 2 3 x\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |An invalid correction value was specified")},
        {":START2D 1 2 3 4 0.5 0.5 2\r\n\r\n:END\r\n",
         Failure(ErrorCode::CalibrationFileError, "2D |The calibration table does not contain any correction values")},
        {":START2D 1 1 3 4 1 1 2\r\n1 2\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |The row axis and column axis are not unique")},
        {":START2D 1 2 3 3 1 1 2\r\n1 2\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |The output axes are not unique")},
        {":START2D 1 2 3 4 1 1 2 OUTAXIS3=3\r\n1 2 3\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |The output axes are not unique")},
        {":START2D 1 2 3 4 1 1 2 OUTAXIS3=0\r\n1 2 3\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |An invalid output axis 3 was specified")},
        {":START2D 1 2 3 4 0 1 2\r\n1 2\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |An invalid row sample distance was specified")},
        {":START2D 1 2 3 4 1 1e-300 2\r\n1 2\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |An invalid column sample distance was specified")},
        {":START2D 1 2 3 4 1 1 0\r\n1 2\r\n:END", Failure(ErrorCode::FileCorrupt, corrupt)},
        {":START2D 1 2 3 4 1 1 0.5\r\n1 2\r\n:END", Failure(ErrorCode::FileCorrupt, corrupt)},
        {":START2D 1 2 3 4 1 X 2\r\n1 2\r\n:END", Failure(ErrorCode::FileCorrupt, corrupt)},
        {":START2D 1 2\r\n1 2\r\n:END",
         Failure(ErrorCode::CalibrationFileError, "2D |An invalid output axis 1 was specified")},
        {":START2D\r\n1 2\r\n:END", Failure(ErrorCode::CalibrationFileError, "2D |The row axis was not specified")},
        {":START2D 1 2 3 4 1 1 1 :END\r\n1 2\r\n:END",
         Failure(ErrorCode::InvalidCalibrationKeyword, "The 2D calibration file | :END")},
        {":START2D 1 2 3 4 1 1 1 CORSCALE\r\n1 2\r\n:END",
         Failure(ErrorCode::InvalidCalibrationKeyword, "The 2D calibration file | CORSCALE")},
        {":START2D 1 2 3 4 1 1 1\r\n\r\n", Failure(ErrorCode::EndOfFile)},
        {"1 2\r\n", Failure(ErrorCode::FileCorrupt, corrupt)},
    };
    for (const auto& [text, outcome] : cases) {
        EXPECT_EQ(FromText<Exports2D>(text).outcome, outcome) << text;
    }
}

// Eight values at four to a row make two rows. The empty line between them is passed over, whereas
// a 1D text with CR LF is refused for one.
TEST(CalibrationText, Reads2DPointsRowAfterRow) {
    const auto made = FromText<Exports2D>(":START2D 1 2 3 4 0.5 0.5 2\r\n1 2 3 4\r\n\r\n5 6 7 8\r\n:END\r\n");
    ASSERT_EQ(made.outcome, kSuccess);
    BinaryCalibrationTable2D* table = nullptr;
    ASSERT_EQ(Call(dllBinaryCalibrationFile2DGetTable, made.file.get(), 0U, &table), kSuccess);
    uint32_t axes[5] = {};
    uint32_t rows = 0;
    uint32_t columns = 0;
    dllBinaryCalibrationTable2DGetTableAxes(table, &axes[0], &axes[1], &axes[2], &axes[3], &axes[4], nullptr);
    dllBinaryCalibrationTable2DGetNumRows(table, &rows, nullptr);
    dllBinaryCalibrationTable2DGetNumColumns(table, &columns, nullptr);
    // Axes 1 to 4 of the text come back as 0 to 3. The third output axis, which the header does
    // not name, comes back as UINT32_MAX.
    EXPECT_THAT(axes, ::testing::ElementsAre(0, 1, 2, 3, UINT32_MAX));
    EXPECT_EQ(rows, 2U);
    EXPECT_EQ(columns, 2U);
    const std::string cx2 = Converted(Exports2D::ToBinary, made.file.get());
    // The values begin at offset 56, behind 4 bytes for the file, 32 for the table, 4 single bytes
    // and two sample distances as doubles. The points are (1, 2), (3, 4), (5, 6) and (7, 8), so
    // the first output is stored as 1, 3, 5, 7 and the second follows as 2, 4, 6, 8.
    EXPECT_EQ(cx2.substr(4 + 32 + 4 + 16), Bytes().F64s({1, 3, 5, 7, 2, 4, 6, 8}).Get());
}

TEST(CalibrationText, RefusesA2DTableWithoutColumns) {
    // A version 2.00 table of no points may still count any number of rows, each of which the text would give a line:
    // axes 1 to 4, sample distances of 0.5, no columns and a million rows.
    const auto binary =
        FromBinary<Exports2D>(Bytes().Zeros(8).F64s({0, 1, 2, 3, -1, 0.5, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 1e6}).Get());
    // The binary import accepts such a table, and the refusal tested below comes from writing it
    // as text.
    ASSERT_EQ(binary.outcome, kSuccess);
    Outcome outcome;
    Converted(Exports2D::ToText, binary.file.get(), &outcome);
    EXPECT_EQ(outcome, Failure(ErrorCode::FileCorrupt, "The 2D calibration"));
}

// The seed 17 fixes the sequence of std::rand, so its first number is known before the imports. An
// import that drew from this generator or seeded it would shift the sequence, and the draw
// afterwards would no longer be that first number.
TEST(CalibrationText, IdentifiesTablesWithoutTouchingTheHostsGenerator) {
    std::srand(17);
    const int expected = std::rand();
    std::srand(17);
    std::vector<uint32_t> ids;
    for (int import = 0; import < 4; ++import) {
        const auto made = FromText<Exports1D>(":START 1\r\n0 0\r\n:END");
        ids.push_back(IdAt(Converted(Exports1D::ToBinary, made.file.get()), 8));
    }
    EXPECT_EQ(std::rand(), expected);
    // adjacent_find compares neighbours only, so equal identifiers of, say, the first and the
    // fourth import are found only once the list is sorted.
    std::ranges::sort(ids);
    EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end()) << "imports in quick succession draw new identifiers";
}

// On entry the size is the room in the buffer, on return the number of bytes written. Too little
// room is no error: the export fills what it was given and reports success, so the outcome does
// not tell a caller that the text was cut.
TEST(CalibrationText, FollowsTheSizeProtocol) {
    const auto made = FromText<Exports1D>(":START 1\r\n0 0\r\n:END");
    const std::string text = Converted(Exports1D::ToText, made.file.get());
    // The buffer is one byte longer than the size passed in. Its last byte must still be '#' after
    // the call, so a write one byte too far is noticed while it stays inside the test's own
    // memory.
    std::string buffer(text.size(), '#');
    uint32_t size = static_cast<uint32_t>(text.size() - 1);
    EXPECT_EQ(Call(Exports1D::ToText, made.file.get(), buffer.data(), &size), kSuccess);
    EXPECT_EQ(size, text.size() - 1);
    EXPECT_EQ(buffer, text.substr(0, text.size() - 1) + "#");
    EXPECT_EQ(Call(Exports1D::ToText, made.file.get(), buffer.data(), nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(Exports1D::FromText, nullptr, "", 0U), Failure(ErrorCode::NullArgument));
}

}  // namespace
}  // namespace Vantorel::Testing
