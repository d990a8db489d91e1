/*
 * Checks how position captures, drive items, versions, drive counts and diagnostic packets are
 * read from a simulated controller. Each test plants values in the simulator's devices, calls the
 * library, then compares the outcome, the output arguments and the commands that the simulator
 * recorded. Reading that record empties it, so earlier traffic has to be taken out before a step
 * whose commands are counted. Several tests also check that routing is back on the controller
 * itself afterwards, since a command sent later would otherwise reach an axis.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "Core/link/CommandChannel.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/DriveInfoOperations.h"
#include "DriveDataControllers.h"
#include "stratova/controller_memory.h"
#include "stratova/drive_info.h"
#include "stratova/network.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

using DriveInfo = DriveDataControllers;

TEST_F(DriveInfo, PositionCaptureOfOneAxisAndOfAll) {
    for (uint16_t axis = 0; axis < 10; ++axis) {
        SetDevice(axis, [&](Simulator::DeviceData& device) {
            // Every axis gets its own position and status, so an answer from the wrong axis shows.
            // Axis 2 holds 2 * 1.5 - 4 = -1 and status 0x102. The values are exact in binary,
            // which is why plain equality works on them.
            device.capturedPosition = axis * 1.5 - 4;
            device.captureStatus = 0x100U + axis;
        });
    }
    double position = 0;
    uint32_t status = 0;
    EXPECT_EQ(Call(dllGetPoscap, 0, 2, 1, &position, &status), kSuccess);
    EXPECT_EQ(position, -1.0);
    EXPECT_EQ(status, 0x102U);
    EXPECT_EQ(Device(2).rearms, 1U);

    double* positions = nullptr;
    uint32_t* statuses = nullptr;
    // The chain has axes 0 to 2 only, yet the arrays cover ten axes and the simulator's values are
    // expected in all ten.
    EXPECT_EQ(Call(dllGetPoscapAllAxis, 0, 0, &positions, &statuses), kSuccess);
    for (size_t axis = 0; axis < 10; ++axis) {
        EXPECT_EQ(positions[axis], axis * 1.5 - 4);
        EXPECT_EQ(statuses[axis], 0x100U + axis);
    }
    EXPECT_EQ(Call(dllFreePoscapAllAxis, &positions, &statuses), kSuccess);
    // Freeing accepts null for both arguments, so a caller may run its cleanup without having read
    // anything.
    EXPECT_EQ(Call(dllFreePoscapAllAxis, nullptr, nullptr), kSuccess);
    EXPECT_EQ(Call(dllGetPoscap, 0, 2, 1, nullptr, &status), Failure(ErrorCode::NullArgument));
}

TEST_F(DriveInfo, ArraysAreHandedOutZeroedEvenWhenTheCallFails) {
    // Closing the network first makes the reads below fail. The caller still receives arrays of
    // ten zeros and still has to free them, so a failed outcome is no reason to skip the free
    // call.
    ASSERT_EQ(dllCloseNetwork(nullptr), ErrorCode::NoError);
    double* positions = nullptr;
    uint32_t* statuses = nullptr;
    EXPECT_EQ(Call(dllGetPoscapAllAxis, 0, 0, &positions, &statuses), Failure(ErrorCode::NetworkNotOpen));
    ASSERT_NE(positions, nullptr);
    ASSERT_NE(statuses, nullptr);
    EXPECT_EQ(std::vector(positions, positions + 10), std::vector<double>(10));
    EXPECT_EQ(std::vector(statuses, statuses + 10), std::vector<uint32_t>(10));
    EXPECT_EQ(Call(dllFreePoscapAllAxis, &positions, &statuses), kSuccess);

    double* values = nullptr;
    EXPECT_EQ(Call(dllGetDriveInfoAll, 0, 1, 0, &values), Failure(ErrorCode::NetworkNotOpen));
    EXPECT_EQ(std::vector(values, values + 10), std::vector<double>(10));
    EXPECT_EQ(Call(dllFreeDriveInfoAll, &values), kSuccess);
}

TEST_F(DriveInfo, ItemsOfOneAxisOfAllAndOfAList) {
    for (uint16_t axis = 0; axis < 10; ++axis) {
        SetDevice(axis, [&](Simulator::DeviceData& device) {
            // Item 3 is positive with a fraction and item 150 is zero or negative, so a mix-up of
            // items shows as well as a mix-up of axes.
            device.infoItems[3] = axis + 0.25;
            device.infoItems[150] = -1.0 * axis;
        });
    }
    double value = 0;
    EXPECT_EQ(Call(dllGetDriveInfo, 0, 1, 150, 7, &value), kSuccess);  // any item goes to the drive
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(TakeCalls().at(0).arguments, (std::array<uint32_t, 6>{150, 7, 0, 0, 0, 0}));

    double* values = nullptr;
    EXPECT_EQ(Call(dllGetDriveInfoAll, 0, 3, 0, &values), kSuccess);
    for (size_t axis = 0; axis < 10; ++axis) {
        EXPECT_EQ(values[axis], axis + 0.25);
    }
    EXPECT_EQ(Call(dllFreeDriveInfoAll, &values), kSuccess);

    // The three lists are read in parallel: entry 0 is item 3 of axis 2, which gives 2.25, and
    // entry 1 is item 3 of axis 0, which gives 0.25. Item 99 stops the call at entry 2, so entry 3
    // is not reached although its item is valid.
    const uint32_t items[] = {3, 3, 99, 3};
    const uint32_t axes[] = {2, 0, 1, 1};
    const uint32_t extras[] = {0, 0, 0, 0};
    // The nines mark entries that were not written; the last two must survive the failure.
    double read[4] = {9, 9, 9, 9};
    // Drops the commands of the reads above, so that the count of two below covers the list alone.
    TakeCalls();
    EXPECT_EQ(Call(dllGetDriveItems, 0, items, axes, extras, read, 4),
              Failure(ErrorCode::InvalidArgument, "Item codes to retrieve"));
    EXPECT_EQ(std::vector(read, read + 4), (std::vector<double>{2.25, 0.25, 9, 9}));
    const std::vector<Simulator::Call> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].routingTarget, 2);
    EXPECT_EQ(calls[1].routingTarget, 0);

    // Neither axis is in the mask 0b111. The error names 7, the first in the list, and no command
    // is sent for either.
    const uint32_t offChain[] = {7, 5};
    EXPECT_EQ(Call(dllGetDriveItems, 0, items, offChain, extras, read, 2), Failure(ErrorCode::AxisNotOnChain, "7"));
    EXPECT_EQ(Call(dllGetDriveItems, 0, items, axes, extras, read, 0), kSuccess);
    EXPECT_EQ(Call(dllGetDriveItems, 0, items, axes, extras, read, -1), kSuccess);
    EXPECT_TRUE(TakeCalls().empty());
    // Null lists are refused even with a count of 0, which otherwise succeeds without traffic.
    EXPECT_EQ(Call(dllGetDriveItems, 0, items, nullptr, extras, read, 0), Failure(ErrorCode::NullArgument));
}

TEST_F(DriveInfo, FullVersionsOfOneDriveAndOfTheChain) {
    SetDevice(1, [](Simulator::DeviceData& device) { device.fullVersion = {4, 3, 2, 1}; });
    SetDevice(9, [](Simulator::DeviceData& device) { device.fullVersion = {9, 8, 7, 6}; });
    // GetFullDriveVersion is given the controller but no axis; the routing object picks axis 1.
    // The lock and the routing live only inside this lambda, so both are gone before the read of
    // all axes.
    const FullDriveVersion one = [&] {
        const SharedSpaceLock lock;
        const AxisRouting routing(0, 1);
        return GetFullDriveVersion(0);
    }();
    EXPECT_EQ(std::tie(one.major, one.minor, one.patch, one.build), std::make_tuple(4U, 3U, 2U, 1U));
    const EveryAxis<FullDriveVersion> all = GetFullDriveVersionAll(0);
    EXPECT_EQ(all[1].major, 4U);
    EXPECT_EQ(all[9].build, 6U);
    // Axis 0 was given no version and reads as zero, while axis 9 is filled although it lies
    // outside the chain's mask.
    EXPECT_EQ(all[0].major, 0U);

    {
        const SharedSpaceLock lock;
        Drive(0).familyFlag = 0;
    }
    TakeCalls();
    EXPECT_EQ(Attempt([] { GetFullDriveVersionAll(0); }), Failure(ErrorCode::NoInterDriveInterface));
    EXPECT_TRUE(TakeCalls().empty());
}

/// The six words of the drive-information query for a drive of this type; word 0 tells the drives apart.
std::array<uint32_t, 6> InfoWords(uint32_t driveType, uint32_t tag) {
    // The tests read word 0 back as amplifierSpecifics, word 1 as firmwareVersion and the last
    // word, the bits of the float 2.5, as amplifierSize. The order of the words therefore matters.
    return {tag, 0x040102, 0x20001, driveType, 0x203, std::bit_cast<uint32_t>(2.5F)};
}

struct DriveCounts : DriveDataControllers {
    /// The controller itself of this type, and a chain of `devices` with these axes.
    void Chain(uint32_t driveType, uint32_t devices, uint32_t axisMask) {
        simulator.With(0, [&](Simulator::ControllerModel& model) {
            // The number of devices sits in the top four bits of its word, so 3 becomes
            // 0x30000000. The axis mask is a separate word, and the two need not agree.
            model.chain.reset = {1, 0xFFFFFFFF, devices << 28, 0, axisMask, 0};
            model.driveData.devices[kControllerItself].driveInfo = InfoWords(driveType, 0x1023);
            for (uint16_t axis = 0; axis < 10; ++axis) {
                model.driveData.devices[axis].driveInfo = InfoWords(0x8009, 0x100U + axis);
            }
        });
    }
    /// Who drive `index` is: its axis bit and word 0 of its record.
    std::tuple<Outcome, uint32_t, uint32_t> IndexInfo(uint32_t index) {
        // 0x5A5A shows whether the call wrote the axis bit. A refused index leaves it in place,
        // and the record stays zero.
        uint32_t axisBit = 0x5A5A;
        DriveInfoRecord info{};
        const Outcome outcome = Call(dllGetDriveIndexInfo, 0, index, &axisBit, &info);
        EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
        return {outcome, axisBit, info.amplifierSpecifics};
    }
};

const Outcome kNoSuchDrive = Failure(ErrorCode::InvalidArgument, "invalid drive index specified");

TEST_F(DriveCounts, AnOrdinaryControllerCountsTheDrivesOfItsChain) {
    // The mask holds axes 1, 2, 4 and 9, one more than the device count of 3. The count comes from
    // the devices, but an index walks the set bits from the lowest: index 2 is axis 4, bit 0x10,
    // and index 3 is axis 9, bit 0x200.
    Chain(0x8009, 3, 0b1000010110);
    uint32_t count = 0;
    EXPECT_EQ(Call(dllGetNumberDrives, 0, &count), kSuccess);
    EXPECT_EQ(count, 3U);
    EXPECT_EQ(Call(dllGetNumberDrives, 0, &count), kSuccess);
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{54, 84, 54, 84}));  // the chain is reset every time

    EXPECT_EQ(IndexInfo(0), std::make_tuple(kSuccess, 0x2U, 0x101U));
    EXPECT_EQ(IndexInfo(2), std::make_tuple(kSuccess, 0x10U, 0x104U));
    EXPECT_EQ(IndexInfo(3), std::make_tuple(kSuccess, 0x200U, 0x109U));
    EXPECT_EQ(IndexInfo(4), std::make_tuple(kNoSuchDrive, 0x5A5AU, 0U));
    // An index with its top bit set means the controller itself, which answers with axis bit 0 and
    // its own tag 0x1023.
    EXPECT_EQ(IndexInfo(0xFFFFFFFF), std::make_tuple(kSuccess, 0U, 0x1023U));
    EXPECT_EQ(IndexInfo(0x80000000), std::make_tuple(kSuccess, 0U, 0x1023U));

    DriveInfoRecord info{};
    // This call takes an axis number, not an index: 4 is the axis that index 2 reached above.
    EXPECT_EQ(Call(dllDriveInfo, 0, 4, &info), kSuccess);
    EXPECT_EQ(info.amplifierSpecifics, 0x104U);
    EXPECT_EQ(info.amplifierSize, 2.5F);
    EXPECT_EQ(info.firmwareVersion, 0x040102U);
    EXPECT_EQ(Call(dllGetNumberDrives, 0, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(DriveCounts, OnAControllerThatComesFirstTheAxesFollowFromIndexOne) {
    // Type 0x8007 makes index 0 the controller itself and moves the axes up by one, so index 1 is
    // axis 1 and index 3 is past the end.
    Chain(0x8007, 3, 0b0000000110);
    TakeCalls();
    EXPECT_EQ(IndexInfo(0), std::make_tuple(kSuccess, 0U, 0x1023U));
    for (const Simulator::Call& call : TakeCalls()) {
        EXPECT_EQ(call.routingTarget, kControllerItself);  // its own record, without routing
    }
    EXPECT_EQ(IndexInfo(1), std::make_tuple(kSuccess, 0x2U, 0x101U));
    EXPECT_EQ(IndexInfo(2), std::make_tuple(kSuccess, 0x4U, 0x102U));
    EXPECT_EQ(IndexInfo(3), std::make_tuple(kNoSuchDrive, 0x5A5AU, 0U));
    uint32_t count = 0;
    EXPECT_EQ(Call(dllGetNumberDrives, 0, &count), kSuccess);
    EXPECT_EQ(count, 3U);
}

TEST_F(DriveCounts, ADriveThatStandsForItsChainIsOneDrive) {
    for (const uint32_t driveType : {0x800DU, 0x800EU}) {
        // For these types the count stays 1 despite four devices, and index 0 reports the whole
        // mask with the controller's own record.
        Chain(driveType, 4, 0b1111);
        uint32_t count = 0;
        EXPECT_EQ(Call(dllGetNumberDrives, 0, &count), kSuccess);
        EXPECT_EQ(count, 1U);
        EXPECT_EQ(IndexInfo(0), std::make_tuple(kSuccess, 0b1111U, 0x1023U));
        EXPECT_EQ(IndexInfo(1), std::make_tuple(kNoSuchDrive, 0x5A5AU, 0U));
    }
}

TEST_F(DriveCounts, AFailedReadOfAnAxisRoutesBack) {
    Chain(0x8009, 2, 0b11);
    simulator.With(0, [](Simulator::ControllerModel& model) {
        // The handler is copied before it is replaced, and the new one captures the copy by value.
        // A reference to the table entry would make the new handler call itself.
        const auto everything = model.commands[54];
        model.commands[54] = [everything](Simulator::ControllerModel& m, const Simulator::Call& call) {
            return call.routingTarget == 1 ? Simulator::Result{{1, 2}, true} : everything(m, call);
        };
    });
    EXPECT_EQ(std::get<0>(IndexInfo(1)).code, ErrorCode::SendTimeout);
    TakeCalls();
    // An ordinary write shows where the next command really goes: to the controller itself, not to
    // axis 1, whose read failed.
    EXPECT_EQ(Call(dllWriteDSPMemInt, 0, 4, 1), kSuccess);
    EXPECT_EQ(TakeCalls().at(0).routingTarget, kControllerItself);
}

/// A packet with these positions, counts per unit and time.
std::array<uint32_t, 46> Packet(double command, double feedback, uint32_t time) {
    DriveDiagPacket packet{};
    packet.positionCommand = command;
    packet.positionFeedback = feedback;
    packet.countsPerUnit = 10.0;
    packet.packetTime = time;
    packet.taskStates[1] = 3;
    std::array<uint32_t, 46> words;
    std::memcpy(words.data(), &packet, sizeof packet);
    return words;
}

TEST_F(DriveInfo, TheDiagnosticPacketComesAsTheDriveSentIt) {
    SetDevice(2, [](Simulator::DeviceData& device) { device.diagPackets = {Packet(1.5, -2.5, 0xABCDEF)}; });
    // A packet is 46 words, 184 bytes. The extra byte keeps its 0x77 only if the call writes no
    // more than that.
    std::array<uint8_t, 185> bytes;
    bytes.fill(0x77);
    EXPECT_EQ(Call(dllDriveDiagPacket, 0, 2, bytes.data()), kSuccess);
    const std::array<uint32_t, 46> sent = Packet(1.5, -2.5, 0xABCDEF);
    EXPECT_EQ(std::memcmp(bytes.data(), sent.data(), 184), 0);
    EXPECT_EQ(bytes[184], 0x77);
}

TEST_F(DriveInfo, StatusItemsReadAsManyPacketsAsTheyNeedNewestLast) {
    // 32 ticks apart, across a wrap of the counter, at 10 counts per unit.
    SetDevice(1, [](Simulator::DeviceData& device) {
        device.diagPackets = {Packet(0, 0, 0xFFFFFFF0), Packet(100, 50, 0x10), Packet(300, 250, 0x30)};
    });
    // In units the command moves 10 and then 20, the feedback 5 and then 20. The expected 12500
    // for 20 units makes each step 0.0016 s. The command's speed thus rises from 6250 to 12500,
    // which gives 3906250 for item 44. The feedback rises by 9375, or 5859375, and command minus
    // feedback is the -1953125 of item 49. Items 32 and -1 leave their 8 alone.
    const int32_t items[] = {49, 44, 42, 1, 33, 32, -1};
    double values[7] = {0, 0, 0, 0, 0, 8, 8};
    EXPECT_EQ(Call(dllGetStatusItems, 0, 1, items, values, 7), kSuccess);
    EXPECT_EQ(std::vector(values, values + 7), (std::vector<double>{-1953125, 3906250, 12500, 25, 3, 8, 8}));
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{82, 82, 82}));
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);

    // Each pair is a list of items and the packets it must cost. Packets are shared by the whole
    // list, as the five values above needed only three.
    const std::pair<std::vector<int32_t>, size_t> reads[] = {{{1, 46}, 1}, {{43}, 2}, {{0, 48}, 3}};
    for (const auto& [list, packets] : reads) {
        std::vector<double> out(list.size());
        EXPECT_EQ(Call(dllGetStatusItems, 0, 1, list.data(), out.data(), static_cast<int32_t>(list.size())), kSuccess);
        EXPECT_EQ(TakeCommands(), std::vector<uint16_t>(packets, 82)) << testing::PrintToString(list);
    }
    values[0] = 8;
    EXPECT_EQ(Call(dllGetStatusItems, 0, 1, items, values, 0), kSuccess);  // a count of 0 still reads a packet
    EXPECT_EQ(TakeCommands(), std::vector<uint16_t>{82});
    EXPECT_EQ(values[0], 8);
    EXPECT_EQ(Call(dllGetStatusItems, 0, 4, items, values, 1), Failure(ErrorCode::AxisNotOnChain, "4"));
    EXPECT_EQ(Call(dllGetStatusItems, 0, 1, items, nullptr, 1), Failure(ErrorCode::NullArgument));
}

}  // namespace
}  // namespace Vantorel::Stratova
