/*
 * Checks bulk register transfers and single DSP memory accesses against a simulated controller.
 * Values go in through the library and are then read back or looked up in the simulator's data,
 * while the logged calls show how they were split into packets. Several tests call TakeCalls
 * before the step under test, because the log gathers everything since it was last taken.
 */
#include <gtest/gtest.h>

#include <bit>

#include "Core/operations/MemoryOperations.h"
#include "DriveDataControllers.h"
#include "stratova/controller_memory.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

using ControllerMemory = DriveDataControllers;

// Makes distinct negative values, so a swapped, repeated or unsigned element shows up. Integers
// run -1, -4, -7 and doubles -0.5, -2, -3.5, which have exact binary forms and can be compared
// with equality.
template <class Value>
std::vector<Value> Counting(size_t count) {
    std::vector<Value> values(count);
    for (size_t i = 0; i < count; ++i) {
        values[i] = static_cast<Value>(i * 3 + 1) * (std::is_same_v<Value, double> ? -0.5 : -1);
    }
    return values;
}

TEST_F(ControllerMemory, BulkRegistersOfExactAndRaggedLengthComeBackEqual) {
    // The counts sit on and just past the packet borders: a command packet takes 6 words and a big
    // reply 60. So 61 integers need a second reply for one word, and 121 a third.
    for (const uint32_t count : {1U, 6U, 7U, 60U, 61U, 121U}) {
        const std::vector<int32_t> integers = Counting<int32_t>(count);
        EXPECT_EQ(Call(dllSetBulkIntegerReg, 0, 5, count, integers.data()), kSuccess);
        EXPECT_EQ(ProgressKind(), 0U);
        // One element more than asked for. It must still be 77 afterwards, or the read ran past
        // the caller's count.
        std::vector<int32_t> integersBack(count + 1, 77);
        EXPECT_EQ(Call(dllGetBulkIntegerReg, 0, 5, count, integersBack.data()), kSuccess);
        EXPECT_EQ(std::vector(integersBack.begin(), integersBack.end() - 1), integers) << count;
        EXPECT_EQ(integersBack.back(), 77);

        const std::vector<double> doubles = Counting<double>(count);
        EXPECT_EQ(Call(dllSetBulkDoubleReg, 0, 50, count, doubles.data()), kSuccess);
        std::vector<double> doublesBack(count + 1, 7.5);
        EXPECT_EQ(Call(dllGetBulkDoubleReg, 0, 50, count, doublesBack.data()), kSuccess);
        EXPECT_EQ(ProgressKind(), 0U);
        EXPECT_EQ(std::vector(doublesBack.begin(), doublesBack.end() - 1), doubles) << count;
        EXPECT_EQ(doublesBack.back(), 7.5);
    }
    const auto words = WithData([](Simulator::DriveData& data) { return data.doubleRegisterWords; });
    // Double register 50 starts at word 100, two words to a register, with the low half first. The
    // last pass wrote -0.5 there as its first value.
    EXPECT_EQ(words[100], static_cast<uint32_t>(std::bit_cast<uint64_t>(-0.5)));
    EXPECT_EQ(words[101], static_cast<uint32_t>(std::bit_cast<uint64_t>(-0.5) >> 32));
}

TEST_F(ControllerMemory, BulkRegistersGoOutAsTheControllerExpects) {
    // The packets are counted, and none is lost: a time-out that a loaded machine never reaches keeps a prompt reply
    // from looking lost and a status query from joining them.
    ASSERT_EQ(dllSetEthernetTimeout(5000, nullptr), ErrorCode::NoError);
    // 31 doubles are 62 words: two big replies, of which the second holds the last double; 7 integers go out in two
    // packets, the second padded with zeros.
    const std::vector<double> doubles = Counting<double>(31);
    WithData([&](Simulator::DriveData& data) {
        // Word 20 is the start of double register 10, from which the read below begins.
        std::memcpy(data.doubleRegisterWords.data() + 20, doubles.data(), 31 * sizeof(double));
    });
    TakeCalls();
    std::vector<double> back(31);
    EXPECT_EQ(Call(dllGetBulkDoubleReg, 0, 10, 31, back.data()), kSuccess);
    EXPECT_EQ(back, doubles);
    const std::vector<Simulator::Arrival> arrivals = simulator.Arrivals(0);
    ASSERT_EQ(arrivals.size(), 4U);  // the command, its fetch and two big fetches
    EXPECT_EQ(arrivals[3].code, 0x452U);

    const std::vector<Simulator::Call> opened = TakeCalls();
    // Only the opening command counts as executed; the fetches that bring the data appear among
    // the arrivals alone.
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].command, 53);
    // The third and fourth arguments are the first register and the count, in registers and not in
    // words: 31, although 62 words come back.
    EXPECT_EQ(opened[0].arguments, (std::array<uint32_t, 6>{1, 0, 10, 31, 0, 0}));

    const std::vector<int32_t> integers = {1, -2, 3, -4, 5, -6, 7};
    EXPECT_EQ(Call(dllSetBulkIntegerReg, 0, 0, 7, integers.data()), kSuccess);
    const std::vector<Simulator::Call> calls = TakeCalls();
    // Seven integers make one opening command and two data packets, six values and then the last
    // one.
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].arguments, (std::array<uint32_t, 6>{0, 1, 0, 7, 0, 0}));
    EXPECT_EQ(calls[1].command, 4);
    EXPECT_EQ(calls[1].arguments[5], static_cast<uint32_t>(-6));
    EXPECT_EQ(calls[2].command, 4);
    EXPECT_EQ(calls[2].arguments, (std::array<uint32_t, 6>{7, 0, 0, 0, 0, 0}));
}

TEST_F(ControllerMemory, BulkRegistersOutOfBoundsSendNoData) {
    std::vector<double> values(5, 1.5);
    // The text gives count, type and first register. The first register is printed as signed, so
    // 0xFFFFFFFF reads -1 further down.
    EXPECT_EQ(Call(dllGetBulkDoubleReg, 0, 198, 5, values.data()),
              Failure(ErrorCode::RegisterOutOfBounds, "5 | double | 198"));
    EXPECT_EQ(values, std::vector<double>(5, 1.5));
    EXPECT_EQ(ProgressKind(), 0U);
    EXPECT_EQ(Call(dllSetBulkIntegerReg, 0, 0xFFFFFFFF, 2, std::vector<int32_t>(2).data()),
              Failure(ErrorCode::RegisterOutOfBounds, "2 | integer | -1"));
    // One command 53 for each attempt and no data packet after it: the transfer ends when the
    // opening command is refused.
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{53, 53}));

    EXPECT_EQ(Call(dllGetBulkIntegerReg, 1024, 0, 1, std::vector<int32_t>(1).data()),
              Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllGetBulkIntegerReg, 0, 0, 1, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(ControllerMemory, ABulkReadThatFailsEndsItsProgress) {
    // 70 integers take more than one big reply. They are written before the wrong size is switched
    // on, so that only the read fails.
    const std::vector<int32_t> integers = Counting<int32_t>(70);
    EXPECT_EQ(Call(dllSetBulkIntegerReg, 0, 0, 70, integers.data()), kSuccess);
    WithData([](Simulator::DriveData& data) { data.dataInWrongSize = true; });
    std::vector<int32_t> back(70, 9);
    EXPECT_EQ(Call(dllGetBulkIntegerReg, 0, 0, 70, back.data()).code, ErrorCode::SendTimeout);
    // The progress must return to 0 on failure too, or a caller that watches it would see a
    // transfer that never ends.
    EXPECT_EQ(ProgressKind(), 0U);
}

TEST_F(ControllerMemory, DspValuesOfEachTypeRoundTripIntoTheirOwnField) {
    // Each field starts at -1, so a read that writes into a field other than its own is noticed.
    const DspMemoryValue untouched{-1, -1.0, -1.0F, -1};
    EXPECT_EQ(Call(dllWriteDSPMemInt, 0, 0x100, -123456), kSuccess);
    EXPECT_EQ(Call(dllWriteDSPMemFlt, 0, 0x200, 0.1F), kSuccess);
    EXPECT_EQ(Call(dllWriteDSPMemLng, 0, 0x300, int64_t{-0x123456789A}), kSuccess);
    EXPECT_EQ(Call(dllWriteDSPMemDbl, 0, 0x1000, 1.0 / 3.0), kSuccess);
    const auto memory = WithData([](Simulator::DriveData& data) { return data.dspMemory; });
    // A 64-bit value takes two words with the low half at the lower address. Addresses count
    // bytes, so the high half is 4 further on.
    EXPECT_EQ(memory.at(0x1000), static_cast<uint32_t>(std::bit_cast<uint64_t>(1.0 / 3.0)));
    EXPECT_EQ(memory.at(0x1004), static_cast<uint32_t>(std::bit_cast<uint64_t>(1.0 / 3.0) >> 32));
    // The high word of -0x123456789A: the complement of 0x12 is 0xFFFFFFED, and the low half is
    // not zero, so nothing carries into it.
    EXPECT_EQ(memory.at(0x304), 0xFFFFFFEDU);

    DspMemoryValue value = untouched;
    EXPECT_EQ(Call(dllReadDSPMemInt, 0, 0x100, &value), kSuccess);
    EXPECT_EQ(value.integerValue, -123456);
    EXPECT_EQ(Call(dllReadDSPMemFlt, 0, 0x200, &value), kSuccess);
    EXPECT_EQ(value.floatValue, 0.1F);
    EXPECT_EQ(value.doubleValue, -1.0);
    EXPECT_EQ(value.longValue, -1);

    value = untouched;
    EXPECT_EQ(Call(dllReadDSPMemLng, 0, 0x300, &value), kSuccess);
    EXPECT_EQ(value.longValue, -0x123456789A);
    EXPECT_EQ(Call(dllReadDSPMemDbl, 0, 0x1000, &value), kSuccess);
    EXPECT_EQ(value.doubleValue, 1.0 / 3.0);
    EXPECT_EQ(value.integerValue, -1);
    EXPECT_EQ(value.floatValue, -1.0F);

    TakeCalls();
    EXPECT_EQ(Call(dllReadDSPMemDbl, 0, 0x1000, &value), kSuccess);
    const std::vector<Simulator::Call> calls = TakeCalls();
    // A double takes two reads of one word each, low address first.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].arguments[0], 0x1000U);
    EXPECT_EQ(calls[1].arguments[0], 0x1004U);
}

TEST_F(ControllerMemory, DspIntegerReadsTakeHexOrDecimalOnly) {
    WithData([](Simulator::DriveData& data) { data.dspMemory[8] = 42; });
    DspMemoryValue value{};
    EXPECT_EQ(Attempt([&] { ReadDSPMemInt(0, 8, "hex", value); }), kSuccess);
    EXPECT_EQ(value.integerValue, 42);
    TakeCalls();
    // The text shows the type in capitals whatever the caller wrote. In the next line controller
    // 1024 is wrong as well, yet the type is reported, so that check comes first.
    EXPECT_EQ(Attempt([&] { ReadDSPMemLng(0, 8, "Oct", value); }), Failure(ErrorCode::InvalidReturnType, "OCT"));
    EXPECT_EQ(Attempt([&] { ReadDSPMemInt(1024, 8, "bin", value); }), Failure(ErrorCode::InvalidReturnType, "BIN"));
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ControllerMemory, AFailedDspReadStoresNothing) {
    simulator.SetFaults(0, {.silent = true});
    DspMemoryValue value{5, 5.0, 5.0F, 5};
    EXPECT_EQ(Call(dllReadDSPMemLng, 0, 0, &value).code, ErrorCode::SendTimeout);
    // A value must not be stored until the read has succeeded; the caller keeps the 5 it had.
    EXPECT_EQ(value.longValue, 5);
}

}  // namespace
}  // namespace Vantorel::Stratova
