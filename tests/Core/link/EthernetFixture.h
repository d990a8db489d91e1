#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/link/CommandChannel.h"
#include "Core/link/EthernetLink.h"
#include "Core/state/ProcessState.h"
#include "Core/state/SharedSpaceLock.h"
#include "Simulator.h"
#include "stratova/utilities.h"

namespace Vantorel::Stratova {

/// Simulated controllers Alpha at 127.0.0.2 and Beta at 127.0.0.3, connected as controllers 0 and 1 as an open
/// network connects them, with a short time-out.
struct EthernetControllers : testing::Test {
    Simulator::Simulator simulator{{{"Alpha", Simulator::LoopbackAddress(2)}, {"Beta", Simulator::LoopbackAddress(3)}},
                                   false};

    void SetUp() override {
        ASSERT_EQ(dllSetEthernetTimeout(50, nullptr), ErrorCode::NoError);
        const SharedSpaceLock lock;
        CommunicationsStructure& drives = Drives();
        for (uint32_t number = 0; number < simulator.Size(); ++number) {
            const std::string address = "127.0.0." + std::to_string(number + 2);
            EthernetConnections().push_back({number, std::make_unique<EthernetLink>(address), address, ""});
            DriveRecord& drive = drives.slots[number];
            drive = DriveRecord{.driveType = 0x800D, .slot = number, .link = LinkType::Ethernet, .familyFlag = 1};
            drive.controllerNumber = number;
            drives.byNumber[number] = &drive;
        }
        drives.ethernetDrives = static_cast<uint32_t>(simulator.Size());
        drives.networkOpen = true;
    }

    DriveRecord& Drive(uint32_t number) { return *Drives().byNumber[number]; }
    SharedSpace& Space() { return GetSharedSpace(); }
};

}  // namespace Vantorel::Stratova
