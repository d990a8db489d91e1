#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Simulator.h"
#include "stratova/console.h"
#include "stratova/utilities.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"
#include "support/TemporaryFolder.h"
#include "support/TemporarySettings.h"

namespace Vantorel::Stratova {

/// How one console line ended: its code, and its result or the failure's argument text.
inline Testing::Outcome Console(const std::string& line) {
    std::string result(STRATOVA_CONSOLE_RESULT_SIZE + 8 * STRATOVA_CONSOLE_ROOM_PER_CONTROLLER, '\x7f');
    uint32_t code = 12345;
    ExecuteSystemCommand(line.c_str(), result.data(), &code);
    return {static_cast<ErrorCode>(code), result.c_str()};
}

inline Testing::Outcome Succeeds(std::string text) {
    return {ErrorCode::NoError, std::move(text)};
}

/// The simulated controller Alpha at 127.0.0.2 in the machine profile, a working folder of its own for the files
/// that lines name, and pauses that take no time. The network is not open.
struct ConsoleController : testing::Test {
    Testing::TemporarySettings settings;
    Testing::TemporaryFolder folder;
    Testing::RecordedSleeps sleeps;
    Simulator::Simulator simulator{{{"Alpha", Simulator::LoopbackAddress(2)}}};
    std::string previousFolder = std::filesystem::current_path();

    void SetUp() override {
        settings.Write("appdata/Vantorel/Stratova/profile.ipa", "DNAME Alpha COMMTYPE ETHERNET\n");
        ASSERT_EQ(dllSetEthernetTimeout(50, nullptr), ErrorCode::NoError);
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override {
        Console("EXIT");
        Console("CLOSE");
        std::filesystem::current_path(previousFolder);
    }

    template <class Change>
    auto Model(Change change) {
        return simulator.With(0, change);
    }

    void Open() { ASSERT_EQ(Console("OPENNETWORK").code, ErrorCode::NoError); }
};

}  // namespace Vantorel::Stratova
