#include <gtest/gtest.h>

#include "CalibrationHandles.h"

namespace Vantorel::Testing {
namespace {

constexpr std::string_view kTwoTables = ":START 1\r\n0 0\r\n:END\r\n:START 3 MASTER=2\r\n0 1\r\n:END";

BinaryCalibrationTable1D* TableOf(BinaryCalibrationFile1D* file, uint32_t index) {
    BinaryCalibrationTable1D* table = nullptr;
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DGetTable, file, index, &table), kSuccess);
    return table;
}

uint16_t NumTables(BinaryCalibrationFile1D* file) {
    uint16_t words[2] = {0xAAAA, 0xAAAA};
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DGetNumTables, file, &words[0]), kSuccess);
    EXPECT_EQ(words[1], 0xAAAA) << "the count takes 16 bits";
    return words[0];
}

TEST(CalibrationHandles, GiveTablesByIndex) {
    const auto made = FromText<Exports1D>(kTwoTables);
    BinaryCalibrationTable1D* table = TableOf(made.file.get(), 1);
    uint32_t master = 0;
    uint32_t axis = 0;
    EXPECT_EQ(Call(dllBinaryCalibrationTable1DGetTableAxes, table, &master, &axis), kSuccess);
    EXPECT_EQ(std::pair(master, axis), std::pair(1U, 2U));
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DGetTable, made.file.get(), 2U, &table),
              Failure(ErrorCode::InvalidArgument, "Table index is out of bounds"));
    EXPECT_EQ(table, nullptr);
    uint16_t version = 0;
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DGetFileVersion, made.file.get(), &version), kSuccess);
    EXPECT_EQ(version, 3);
    EXPECT_EQ(Call(dllBinaryCalibrationTable1DGetNumPoints, table, &axis), Failure(ErrorCode::NullArgument));
}

TEST(CalibrationHandles, CopyTablesBetweenFiles) {
    const auto source = FromText<Exports1D>(kTwoTables);
    BinaryCalibrationFile1D* empty = nullptr;
    ASSERT_EQ(Call(dllCreateBinaryCalibrationFile1DEmpty, &empty), kSuccess);
    const File1D target(empty);
    BinaryCalibrationTable1D* first = TableOf(source.file.get(), 0);

    EXPECT_EQ(Call(dllBinaryCalibrationFile1DAddTable, source.file.get(), first), kSuccess);
    EXPECT_EQ(NumTables(source.file.get()), 2);
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DAddTable, target.get(), first), kSuccess);
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DAddTable, target.get(), TableOf(source.file.get(), 1)), kSuccess);
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DRemoveTable, target.get(), first), Failure(ErrorCode::InvalidArgument));

    BinaryCalibrationTable1D* copy = TableOf(target.get(), 0);
    EXPECT_NE(copy, first);
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DRemoveTable, target.get(), copy), kSuccess);
    EXPECT_EQ(NumTables(target.get()), 1);
    EXPECT_EQ(Converted(Exports1D::ToText, target.get()).substr(0, 17), ":START 3 MASTER=2");
    EXPECT_EQ(Converted(Exports1D::ToText, source.file.get()).substr(0, 10), ":START 1 P");
}

TEST(CalibrationHandles, CutOutTheTablesOfAnAxis) {
    const auto made = FromText<Exports1D>(kTwoTables);
    const auto axisFile = [&](uint32_t axis, Outcome expected = kSuccess) {
        BinaryCalibrationFile1D* file = nullptr;
        EXPECT_EQ(Call(dllBinaryCalibrationFile1DGetAxisFile, made.file.get(), axis, &file), expected);
        return File1D(file);
    };
    const File1D own = axisFile(0);
    const File1D master = axisFile(1);
    EXPECT_EQ(NumTables(axisFile(5).get()), 0);
    axisFile(UINT32_MAX, Failure(ErrorCode::InvalidArgument));

    uint32_t storage = 9;
    EXPECT_EQ(Call(dllBinaryCalibrationTable1DGetStorageFormat, TableOf(own.get(), 0), &storage), kSuccess);
    EXPECT_EQ(storage, 0U);
    EXPECT_EQ(Call(dllBinaryCalibrationTable1DGetStorageFormat, TableOf(master.get(), 0), &storage), kSuccess);
    EXPECT_EQ(storage, 1U);
    // A share has no text or file form, and is no whole table to cut again.
    Outcome outcome;
    Converted(Exports1D::ToText, master.get(), &outcome);
    EXPECT_EQ(outcome, Failure(ErrorCode::InvalidArgument));
    Converted(Exports1D::ToBinary, master.get(), &outcome);
    EXPECT_EQ(outcome, Failure(ErrorCode::InvalidArgument));
    BinaryCalibrationFile1D* again = nullptr;
    EXPECT_EQ(Call(dllBinaryCalibrationFile1DGetAxisFile, master.get(), 1U, &again),
              Failure(ErrorCode::InvalidArgument));
    EXPECT_EQ(again, nullptr);
}

}  // namespace
}  // namespace Vantorel::Testing
