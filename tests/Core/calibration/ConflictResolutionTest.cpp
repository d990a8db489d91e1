/*
 * Splits calibration tables into the shares of single axes and joins them again, for 1D and 2D
 * files. GetAxisFile picks what one axis keeps, ToAxisData turns it into bytes, and FromBinary
 * reads these back under a new axis number. Resolve then merges such shares with a file for the
 * axes in a bit mask, and reports by axis which tables were dropped, taken or left incomplete. The
 * tests compare these records and the text of the joined file. Axes count from 1 in the text but
 * from 0 in masks and records, so axis 8 of a record is 9 in the text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "CalibrationHandles.h"

// Found by argument-dependent lookup, so beside the record itself.
static bool operator==(const CalibrationConflict& a, const CalibrationConflict& b) {
    // EXPECT_EQ and ElementsAre compare records through this operator, so a field left out here
    // would go unchecked in every expected report below.
    return a.Axis == b.Axis && a.TableType == b.TableType && a.ConflictKind == b.ConflictKind;
}

// GoogleTest prints a record with this operator when an expectation fails, and would otherwise
// show its raw bytes. The kind appears as its number.
static std::ostream& operator<<(std::ostream& out, const CalibrationConflict& record) {
    return out << "(" << record.Axis << ", " << record.TableType << ", " << static_cast<uint32_t>(record.ConflictKind)
               << ")";
}

namespace Vantorel::Testing {
namespace {

using Kind = CalibrationConflictKind;

// What a call of Resolve gives. The other two members count only when outcome is kSuccess: if the
// export refuses its first call, the report stays empty and resolved stays null.
template <class Dimension>
struct Resolution {
    Outcome outcome;
    std::vector<CalibrationConflict> report;
    typename Dimension::File resolved;
};

// Calls the export twice. The first call passes null for the records and for the result, and so
// only learns how many records there are. The second fills an array of that size and makes the
// resolved file. Bit n of the mask stands for axis n, counted from 0. The vector of axis files
// comes by value because its capacity is changed here.
template <class Dimension>
Resolution<Dimension> Resolve(typename Dimension::Handle* file, std::vector<typename Dimension::Handle*> axisFiles,
                              uint32_t mask) {
    uint32_t count = 0;
    Resolution<Dimension> result;
    // The array must be there, also when it is empty.
    axisFiles.reserve(1);
    result.outcome = Call(Dimension::Resolve, file, axisFiles.data(), static_cast<uint32_t>(axisFiles.size()), mask,
                          nullptr, &count, nullptr);
    if (result.outcome == kSuccess) {
        // Without records the vector stays empty and its data() may be null. The second call is
        // needed even then, as it makes the resolved file.
        result.report.resize(count);
        typename Dimension::Handle* resolved = nullptr;
        result.outcome = Call(Dimension::Resolve, file, axisFiles.data(), static_cast<uint32_t>(axisFiles.size()), mask,
                              result.report.data(), &count, &resolved);
        result.resolved.reset(resolved);
    }
    return result;
}

/// The calibration data that each axis of a file keeps, read back as if each came from another axis.
template <class Dimension>
std::map<uint32_t, typename Dimension::File> ReadBackOnOtherAxes(typename Dimension::Handle* file,
                                                                 const std::map<uint32_t, uint32_t>& newAxes) {
    // Keyed by the new axis: with {{2, 7}, {5, 8}} the share of axis 5 is found at 8.
    std::map<uint32_t, typename Dimension::File> files;
    for (const auto& [axis, newAxis] : newAxes) {
        typename Dimension::Handle* axisFile = nullptr;
        EXPECT_EQ(Call(Dimension::GetAxisFile, file, axis, &axisFile), kSuccess);
        // Takes the handle over at once, so that it is released at the end of each round. The file
        // read back is made from the converted bytes and has a handle of its own.
        const typename Dimension::File owned(axisFile);
        auto readBack = FromBinary<Dimension>(Converted(Dimension::ToAxisData, axisFile), axis, newAxis);
        EXPECT_EQ(readBack.outcome, kSuccess);
        files.emplace(newAxis, std::move(readBack.file));
    }
    return files;
}

// The table is axis 5 with master 2 when counted from 0. The share of the master moves to axis 7
// and that of the corrected axis to 8, so the joined table has to read ":START 9 MASTER=8".
TEST(ConflictResolution, JoinsTheSharesOfA1DTableUnderTheirNewAxes) {
    // Axis 6 corrected by the position of axis 3, counted from 1 in the text.
    const auto made = FromText<Exports1D>(":START 6 MASTER=3 SAMPLEDIST=0.5\r\n1 2 3\r\n:END");
    const auto shares = ReadBackOnOtherAxes<Exports1D>(made.file.get(), {{2, 7}, {5, 8}});

    BinaryCalibrationFile1D* masterFile = nullptr;
    ASSERT_EQ(Call(Exports1D::GetAxisFile, made.file.get(), 2U, &masterFile), kSuccess);
    const File1D owned(masterFile);
    const std::string masterData = Converted(Exports1D::ToAxisData, masterFile);
    // The master's share describes the same table, with corrected axis 5, master 2, three points
    // and a distance of 0.5. In place of the corrections 1, 2 and 3 it holds a four-byte zero for
    // each point. The byte at offset 6 is 1 for this share, while a whole table has 0 there.
    const Bytes expectedMaster = Bytes()
                                     .U16(0xFFFF)
                                     .U16(3)
                                     .U8(0)
                                     .U8(0)
                                     .U8(1)
                                     .U8(0)
                                     .U32(IdAt(masterData, 8))
                                     .U8(5)
                                     .U8(2)
                                     .Zeros(2)
                                     .U32(3)
                                     .U16(0x0D)
                                     .U16(0x01)
                                     .U16(0)
                                     .Zeros(2)
                                     .U8(1)
                                     .U8(0)
                                     .U8(0)
                                     .Zeros(1)
                                     .F64(0.5)
                                     .F32(0)
                                     .F32(0)
                                     .F32(0);
    EXPECT_EQ(masterData, expectedMaster.Get());

    // Bit 2 alone is enough to drop the file's own table: its corrected axis 5 is not in the mask,
    // yet both of its axes are reported. Bits 7 and 8 take the two shares.
    const auto result =
        Resolve<Exports1D>(made.file.get(), {shares.at(7).get(), shares.at(8).get()}, 1U << 2 | 1U << 7 | 1U << 8);
    ASSERT_EQ(result.outcome, kSuccess);
    EXPECT_THAT(result.report, ::testing::ElementsAre(CalibrationConflict{5, 0, Kind::FileTableDropped},
                                                      CalibrationConflict{2, 0, Kind::FileTableDropped},
                                                      CalibrationConflict{7, 0, Kind::AxisTableTaken},
                                                      CalibrationConflict{8, 0, Kind::AxisTableTaken}));
    EXPECT_EQ(Converted(Exports1D::ToText, result.resolved.get()),
              ":START 9 MASTER=8 POSUNIT=COUNTS SAMPLEDIST=0.5\r\n"
              " 1.00000000000000000e+000\r\n"
              " 2.00000000000000000e+000\r\n"
              " 3.00000000000000000e+000\r\n"
              ":END\r\n");

    // One share of two cannot be joined, but the call still succeeds and tells of it in the
    // report.
    const auto missing = Resolve<Exports1D>(made.file.get(), {shares.at(8).get()}, 1U << 8);
    ASSERT_EQ(missing.outcome, kSuccess);
    EXPECT_THAT(missing.report, ::testing::ElementsAre(CalibrationConflict{2, 0, Kind::SplitTableIncomplete},
                                                       CalibrationConflict{5, 0, Kind::SplitTableIncomplete}));
    // Starts at 9, so a getter that writes nothing cannot pass for a count of one.
    uint16_t tables = 9;
    dllBinaryCalibrationFile1DGetNumTables(missing.resolved.get(), &tables, nullptr);
    EXPECT_EQ(tables, 1) << "the given table concerns no masked axis, and stays";
}

TEST(ConflictResolution, JoinsTheSharesOfA2DTableUnderTheirNewAxes) {
    const auto made = FromText<Exports2D>(":START2D 1 2 3 4 1 1 2\r\n1 2 3 4\r\n5 6 7 8\r\n:END");
    const auto shares = ReadBackOnOtherAxes<Exports2D>(made.file.get(), {{0, 10}, {1, 11}, {2, 12}, {3, 13}});
    // Bits 10 to 13, the new axes of the four shares.
    const uint32_t mask = 0xF << 10;
    // The file may be null, and the joined table then comes from the shares alone. They are given
    // in the order 13, 10, 11, 12, yet the records run from 10 to 13 and each axis keeps its role
    // in the header, 11 12 13 14 in the text.
    const auto result = Resolve<Exports2D>(
        nullptr, {shares.at(13).get(), shares.at(10).get(), shares.at(11).get(), shares.at(12).get()}, mask);
    ASSERT_EQ(result.outcome, kSuccess);
    EXPECT_THAT(result.report, ::testing::ElementsAre(CalibrationConflict{10, 1, Kind::AxisTableTaken},
                                                      CalibrationConflict{11, 1, Kind::AxisTableTaken},
                                                      CalibrationConflict{12, 1, Kind::AxisTableTaken},
                                                      CalibrationConflict{13, 1, Kind::AxisTableTaken}));
    EXPECT_EQ(Converted(Exports2D::ToText, result.resolved.get()),
              ":START2D 11 12 13 14 1 1 2 POSUNIT=COUNTS CORUNIT=COUNTS\r\n"
              " 1.00000000000000000e+000  2.00000000000000000e+000      3.00000000000000000e+000  "
              "4.00000000000000000e+000\r\n"
              " 5.00000000000000000e+000  6.00000000000000000e+000      7.00000000000000000e+000  "
              "8.00000000000000000e+000\r\n"
              ":END\r\n");

    // The share of axis 11 is left out. The three that are given are each reported as incomplete,
    // and no record names the absent one.
    const auto missing =
        Resolve<Exports2D>(made.file.get(), {shares.at(10).get(), shares.at(12).get(), shares.at(13).get()}, mask);
    ASSERT_EQ(missing.outcome, kSuccess);
    EXPECT_THAT(missing.report, ::testing::ElementsAre(CalibrationConflict{10, 1, Kind::SplitTableIncomplete},
                                                       CalibrationConflict{12, 1, Kind::SplitTableIncomplete},
                                                       CalibrationConflict{13, 1, Kind::SplitTableIncomplete}));
    // Every 2D table in axis data is a share, so a whole table there is refused, with a third output axis or not.
    const auto three = FromText<Exports2D>(":START2D 1 2 3 4 1 1 1 OUTAXIS3=5\r\n1 2 3\r\n:END");
    for (BinaryCalibrationFile2D* whole : {made.file.get(), three.file.get()}) {
        EXPECT_EQ(Resolve<Exports2D>(nullptr, {whole}, 1).outcome, Failure(ErrorCode::InvalidArgument));
        Outcome outcome;
        Converted(Exports2D::ToAxisData, whole, &outcome);
        EXPECT_EQ(outcome, Failure(ErrorCode::InvalidArgument));
    }
}

// A table that is its own master belongs to one axis only. It needs no split, so ToAxisData
// accepts it as it is, unlike the whole 2D tables above.
TEST(ConflictResolution, CountsAMasterOfNoneAsTheCorrectedAxis) {
    // A version 2.00 table of axis 4 with master axis -1.
    Bytes data;
    data.F64(200000.0).F64s({0, 4, 0, 0, 1, 0, 0, 0, 0, 0, -1}).Zeros(10 * 8).F64(1).F64(7);
    const auto made = FromBinary<Exports1D>(data);
    ASSERT_EQ(made.outcome, kSuccess);
    const std::string axisData = Converted(Exports1D::ToAxisData, made.file.get());
    ASSERT_GT(axisData.size(), 13U);
    EXPECT_EQ(axisData[6], 0) << "a whole table";
    // Cut to its low five bits, -1 is 31, so a master of -1 used as an axis number could match
    // this mask. No record means that it was not counted as an axis.
    EXPECT_EQ(Resolve<Exports1D>(made.file.get(), {}, 1U << 31).report.size(), 0U);
    // One record and not two, because the corrected axis and the master are the same.
    EXPECT_THAT(Resolve<Exports1D>(made.file.get(), {}, 1U << 4).report,
                ::testing::ElementsAre(CalibrationConflict{4, 0, Kind::FileTableDropped}));
}

TEST(ConflictResolution, ReportsByTheSizeProtocol) {
    const auto made = FromText<Exports1D>(":START 6 MASTER=3\r\n0 1\r\n:END\r\n:START 1\r\n0 1\r\n:END");
    // The array exists but its entry is null. With a count of 0 the call succeeds all the same,
    // and with a count of 1 the null entry is refused.
    BinaryCalibrationFile1D* none[1] = {nullptr};
    CalibrationConflict records[3] = {};
    uint32_t count = 1;
    // 0x25 has bits 0, 2 and 5, the axes of both tables, while count leaves room for one record.
    // The call succeeds, writes the first record and leaves the second as it was.
    EXPECT_EQ(Call(Exports1D::Resolve, made.file.get(), none, 0U, 0x25U, records, &count, nullptr), kSuccess);
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(records[0], (CalibrationConflict{5, 0, Kind::FileTableDropped}));
    EXPECT_EQ(records[1], (CalibrationConflict{}));
    EXPECT_EQ(Call(Exports1D::Resolve, made.file.get(), none, 1U, 0x25U, records, &count, nullptr),
              Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(Exports1D::Resolve, made.file.get(), nullptr, 0U, 0U, records, &count, nullptr),
              Failure(ErrorCode::NullArgument));
    // A mask of 0 concerns no axis, so nothing is reported and the resolved file gives the same
    // text as the one passed in.
    const auto copy = Resolve<Exports1D>(made.file.get(), {}, 0);
    EXPECT_EQ(copy.report.size(), 0U);
    EXPECT_EQ(Converted(Exports1D::ToText, copy.resolved.get()), Converted(Exports1D::ToText, made.file.get()));
}

}  // namespace
}  // namespace Vantorel::Testing
