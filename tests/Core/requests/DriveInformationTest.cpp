/*
 * Checks that raw reply words end up in the right fields of the diagnostic packet and the drive
 * information record. Nearly every field gets a value of its own, so swapped positions or halves
 * show up.
 */
#include "Core/requests/DriveInformation.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

namespace Vantorel::Stratova {
namespace {

TEST(DriveInformation, DecodesThePacketFromTheFrontOfItsReply) {
    std::array<uint32_t, kBigReplyWords> words{};
    words[0] = 0;  // position command 2.0: low word, then high word
    words[1] = 0x40000000;
    words[10] = 0xBBBBAAAA;  // digital output 0, then digital input 0
    // Read from the low byte up: outputs 1 and 2 are 0x11 and 0x22, then inputs 1 and 2 are 0x33
    // and 0x44.
    words[11] = 0x44332211;  // the four ports of a byte each
    words[23] = 0xFFFFFFF0;
    // This is -7 when read as signed, while word 23 has to stay unsigned.
    words[26] = 0xFFFFFFF9;
    words[27] = 0x04030201;
    words[40] = 0;
    words[41] = 0x40590000;  // 100.0
    words[45] = 0xCCCCCCCC;
    words[46] = 0xEEEEEEEE;  // beyond the packet
    const DriveDiagPacket packet = DecodeDriveDiagPacket(words);
    EXPECT_EQ(packet.positionCommand, 2.0);
    EXPECT_EQ(packet.digitalOutput0, 0xAAAA);
    EXPECT_EQ(packet.digitalInput0, 0xBBBB);
    EXPECT_EQ(packet.digitalOutput1, 0x11);
    EXPECT_EQ(packet.digitalOutput2, 0x22);
    EXPECT_EQ(packet.digitalInput1, 0x33);
    EXPECT_EQ(packet.digitalInput2, 0x44);
    EXPECT_EQ(packet.packetTime, 0xFFFFFFF0);
    EXPECT_EQ(packet.absolutePosition, -7);
    EXPECT_EQ(packet.planeStatus[0], 1);
    EXPECT_EQ(packet.planeStatus[3], 4);
    EXPECT_EQ(packet.countsPerUnit, 100.0);
    // Word 45 is the packet's last; the different pattern in word 46 would show a decoder that is
    // one word off.
    EXPECT_EQ(std::bit_cast<uint32_t>(packet.unused), 0xCCCCCCCC);
}

// The order differs between the two: word 0 goes to amplifierSpecifics, and the amplifier size
// comes from word 5, whose bits are a float.
TEST(DriveInformation, PlacesTheQueryWordsInTheRecord) {
    const std::array<uint32_t, 6> words = {7, 0x123456, 0x20001, 0x8007, 0x203, std::bit_cast<uint32_t>(12.5F)};
    const DriveInfoRecord record = MakeDriveInfoRecord(words);
    EXPECT_EQ(record.amplifierSize, 12.5F);
    EXPECT_EQ(record.firmwareVersion, 0x123456U);
    EXPECT_EQ(record.fpgaVersion, 0x20001U);
    EXPECT_EQ(record.driveType, 0x8007U);
    EXPECT_EQ(record.amplifierSpecifics, 7U);
    EXPECT_EQ(record.boardWord, 0x203U);
}

}  // namespace
}  // namespace Vantorel::Stratova
