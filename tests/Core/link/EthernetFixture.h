#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/link/CommandChannel.h"
#include "Core/state/ProcessState.h"
#include "Core/state/SharedSpaceLock.h"
#include "Simulator.h"
#include "stratova/network.h"
#include "stratova/utilities.h"
#include "support/Outcome.h"
#include "support/TemporarySettings.h"

namespace Vantorel::Stratova {

/// A profile for the simulated controllers at 127.0.0.2, 127.0.0.3 and so on.
inline std::string AddressProfile(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += "DNAME " + names[i] + " COMMTYPE ETHERNET ADDRESS 127.0.0." + std::to_string(i + 2) + "\n";
    }
    return text;
}

/// The outcome of dllOpenNetwork and the entries that it handed out.
struct Opened {
    Testing::Outcome outcome;
    std::vector<DriveListEntry> drives;
};

inline Opened OpenNetwork() {
    DriveListEntry* drives = nullptr;
    int32_t count = -1;
    Opened opened{Testing::Call(dllOpenNetwork, &drives, &count), {}};
    if (drives != nullptr) {
        opened.drives.assign(drives, drives + count);
    }
    EXPECT_EQ(dllFreeOpenNetworkAllocation(drives, 0, nullptr), ErrorCode::NoError);
    return opened;
}

/// Simulated controllers Alpha at 127.0.0.2 and Beta at 127.0.0.3, opened from an address profile as controllers 0
/// and 1, with a short time-out. What the open sent is forgotten.
struct EthernetControllers : testing::Test {
    Testing::TemporarySettings settings;
    Simulator::Simulator simulator{{{"Alpha", Simulator::LoopbackAddress(2)}, {"Beta", Simulator::LoopbackAddress(3)}},
                                   false};

    void SetUp() override {
        settings.Write("appdata/Vantorel/Stratova/addressProfile.ipa", AddressProfile({"Alpha", "Beta"}));
        // The open loses nothing, so a long time-out costs it nothing and keeps a stalled machine from failing it;
        // the tests themselves run with a short one.
        ASSERT_EQ(dllSetEthernetTimeout(5000, nullptr), ErrorCode::NoError);
        DriveListEntry* drives = nullptr;
        int32_t count = 0;
        ASSERT_EQ(dllOpenNetwork(&drives, &count, nullptr), ErrorCode::NoError);
        dllFreeOpenNetworkAllocation(drives, 0, nullptr);
        ASSERT_EQ(count, 2);
        ASSERT_EQ(dllSetEthernetTimeout(50, nullptr), ErrorCode::NoError);
        simulator.ForgetArrivals();
    }

    DriveRecord& Drive(uint32_t number) { return ConnectedDrive(number); }
    SharedSpace& Space() { return GetSharedSpace(); }
};

}  // namespace Vantorel::Stratova
