/*
 * Checks the conversion of diagnostic packets into status values, chosen by item code. Some items
 * are copied from the newest packet, some are divided by its counts per unit, and rates are formed
 * from the differences between two or three packets. ComputeStatusItems fills one value per code,
 * while StatusPacketsNeeded tells beforehand how many packets the chosen codes require. The
 * expected values are compared to the last bit, so the order of the arithmetic is part of what is
 * tested.
 */
#include "Core/operations/StatusItems.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace Vantorel::Stratova {
namespace {

/// Three packets 32 and 16 ticks apart, across a wrap of the tick counter, with counts per unit that make every
/// quotient inexact, so that a value computed in another order comes out different.
DiagPackets ThreePackets() {
    // The unsigned difference of the tick counts survives the wrap: 0x10 minus 0xFFFFFFF0 is 32,
    // and 0xFFFFFFF0 minus 0xFFFFFFE0 is 16.
    DiagPackets p{};
    p.oldest.positionCommand = 1000.0;
    p.oldest.positionFeedback = 990.0;
    p.oldest.packetTime = 0xFFFFFFE0;
    p.before.positionCommand = 1300.0;
    p.before.positionFeedback = 1250.0;
    p.before.packetTime = 0xFFFFFFF0;
    DriveDiagPacket& n = p.newest;
    n.positionCommand = 1700.0;
    n.positionFeedback = 1600.5;
    n.packetTime = 0x10;
    n.countsPerUnit = 3.0;
    n.positionFeedbackAuxiliary = -12.25;
    n.axisStatus = 0xFFFFFFFF;
    n.faultStatus = 0x80000001;
    n.analogInput0 = 0.1F;
    n.analogInput1 = -2.5F;
    n.analogInput2 = 3.5F;
    n.analogInput3 = 4.5F;
    n.analogOutput0 = 5.5F;
    n.analogOutput1 = 6.5F;
    n.analogOutput2 = 7.5F;
    n.analogOutput3 = 8.5F;
    n.digitalInput0 = 0xFFFF;
    n.digitalInput1 = 0x81;
    n.digitalInput2 = 0x82;
    n.digitalOutput0 = 0x8001;
    n.digitalOutput1 = 0x83;
    n.digitalOutput2 = 0xFF;
    n.currentCommand = 1.0F;  // minus a feedback that a single cannot tell from nothing beside 1
    n.currentFeedback = 0x1p-30F;
    n.amplifierTemperature = 41.5F;
    n.debugFlags = 0xFEDCBA98;
    n.programPositionCommand = 10.0;
    n.programPositionFeedback = 11.0;
    n.programCounters[0] = -5;
    n.programCounters[4] = 2147483647;
    n.absolutePosition = -7;
    n.planeStatus[0] = 0xFF;
    n.planeStatus[3] = 3;
    n.taskStates[0] = 99;  // task 0 has no item
    n.taskStates[1] = 3;
    n.taskStates[4] = -1;
    n.taskStates[5] = 98;  // nor has task 5
    n.furtherValues[0] = 0.25F;
    n.furtherValues[2] = -0.75F;
    return p;
}

TEST(StatusItems, ComeOutBitExactFromThePackets) {
    // Item 0 is 1700 / 3. Item 42 is the change of the command, (1700 - 1300) / 3 units in 32
    // ticks, times 20000, about 83333.33; item 43 does the same with the feedback, about 73020.83,
    // and item 45 is their difference, 10312.5 but for the last bits. Item 44 takes the rate
    // before, 125000, from that of item 42 and divides by the newer interval. Status words such as
    // items 3 and 4 widen as unsigned numbers.
    const std::pair<int32_t, double> cases[] = {
        {0, 0x1.1b55555555555p+9},
        {1, 533.5},
        {2, -12.25},
        {3, 4294967295.0},
        {4, 2147483649.0},
        {5, static_cast<double>(0.1F)},
        {6, -2.5},
        {7, 5.5},
        {8, 6.5},
        {9, 65535.0},
        {10, 129.0},
        {11, 130.0},
        {12, 32769.0},
        {13, 131.0},
        {14, 255.0},
        {15, 1.0},
        {16, 0x1p-30},
        {17, 41.5},
        {18, 4275878552.0},
        {19, 0x1.aaaaaaaaaaaabp+1},
        {20, -5.0},
        {21, 0.0},
        {24, 2147483647.0},
        {25, 0x1.999999999999ap-1},
        {26, 0x1.d555555555555p+1},
        {27, -7.0},
        {28, 255.0},
        {31, 3.0},
        {33, 3.0},
        {36, -1.0},
        {38, 3.5},
        {39, 4.5},
        {40, 7.5},
        {41, 8.5},
        {42, 0x1.4585555555556p+16},
        {43, 0x1.1d3cd55555555p+16},
        {44, -0x1.8d5d42aaaaaa9p+24},
        {45, 0x1.4244000000008p+13},
        {46, 0x1.0955555555555p+5},
        {47, 1.0},
        {48, -0x1.50c4288000002p+24},
        {49, -0x1.e4c8d15555557p+21},
        {50, 0.25},
        {51, 0.0},
        {52, -0.75},
    };
    const DiagPackets packets = ThreePackets();
    for (const auto& [code, expected] : cases) {
        // An arbitrary start value that no row expects, so an item that is never written cannot
        // pass.
        double value = 1234.5;
        ComputeStatusItems(packets, std::span(&code, 1), std::span(&value, 1));
        // Comparing the bits admits no tolerance and also tells 0.0 from -0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected))
            << "code " << code << ": " << value << " is not " << expected;
    }
}

TEST(StatusItems, LeaveValuesWithoutARowAsTheyAre) {
    // Codes 32 and 37 are gaps inside the table, 53 and -1 lie outside it. The known code 1 comes
    // last to show that the skipped ones do not stop the loop or shift its place.
    const std::vector<int32_t> items = {32, 37, 53, -1, 1};
    std::vector<double> values = {1.0, 2.0, 3.0, 4.0, 5.0};
    ComputeStatusItems(ThreePackets(), items, values);
    EXPECT_EQ(values, (std::vector<double>{1.0, 2.0, 3.0, 4.0, 533.5}));
}

TEST(StatusItems, GiveInfinityAndNotANumberRatherThanFail) {
    DiagPackets packets = ThreePackets();
    packets.newest.countsPerUnit = 0.0;
    // Copied after the counts per unit were zeroed. Item 0 becomes 1700 / 0, an infinity, and item
    // 42 has neither movement nor elapsed ticks, which leaves no number at all.
    packets.before = packets.newest;
    const std::vector<int32_t> items = {0, 42};
    std::vector<double> values(2);
    ComputeStatusItems(packets, items, values);
    EXPECT_EQ(values[0], std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(values[1]));
}

TEST(StatusItems, NeedAsManyPacketsAsTheirMostDemandingItem) {
    // Positions need one packet, rates two and changes of a rate three; the largest need decides,
    // wherever its code stands in the list. An empty list and codes without a row still ask for
    // one.
    const std::pair<std::vector<int32_t>, uint32_t> cases[] = {
        {{}, 1},      {{1, 46}, 1}, {{42}, 2},     {{43}, 2},         {{45, 0}, 2},
        {{0, 49}, 3}, {{44}, 3},    {{48, 42}, 3}, {{32, 37, 99}, 1}, {{-42}, 1},
    };
    for (const auto& [items, packets] : cases) {
        EXPECT_EQ(StatusPacketsNeeded(items), packets) << testing::PrintToString(items);
    }
}

}  // namespace
}  // namespace Vantorel::Stratova
