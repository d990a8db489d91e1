#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "ConsoleFixture.h"
#include "stratova/drive_info.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Failure;
using Testing::Outcome;

size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::ranges::count(text, '\n'));
}

TEST_F(ConsoleController, TheSelectedAxisStaysSelectedAlsoAfterAFailure) {
    Open();
    ASSERT_EQ(Console("INTERDRIVERESET 0").code, ErrorCode::NoError);
    EXPECT_EQ(Console("SELECTINTERDRIVEAXIS 0 1"), Succeeds(""));
    EXPECT_EQ(Console("PUTPARAMETER 0 0 CountsPerUnit 5"), Succeeds(""));
    EXPECT_EQ(Console("PUTPARAMETER 0 0 NoSuchParameter 1").code, ErrorCode::InvalidParameterName);
    EXPECT_EQ(Console("PUTPARAMETER 0 0 CountsPerUnit 6.5"), Succeeds(""));
    EXPECT_EQ(Console("GETPARAMETER 0 0 CountsPerUnit"),
              Succeeds("\tValue of Parameter \"COUNTSPERUNIT\" is 6.5\nThis parameter has no bounds"));
    EXPECT_EQ(Console("SELECTINTERDRIVEAXIS 0 1023"), Succeeds(""));

    const Outcome all = Console("GETPARAMETERALL 0 CountsPerUnit");
    ASSERT_EQ(all.code, ErrorCode::NoError) << all.text;
    EXPECT_EQ(all.text,
              "\tValue of Parameter \"COUNTSPERUNIT\":\n\t\tThis parameter has no bounds\n\n"
              "\tAxis 0 Value: 0\n\tAxis 1 Value: 6.5\n\tAxis 2 not on chain\n\tAxis 3 Value: 0\n"
              "\tAxis 4 not on chain\n\tAxis 5 not on chain\n\tAxis 6 not on chain\n\tAxis 7 not on chain\n"
              "\tAxis 8 not on chain\n\tAxis 9 not on chain\n");
    EXPECT_EQ(Console("PUTPARAMETER 0 0 UserInteger0 1.5"),
              Failure(ErrorCode::InvalidIntegerParameter, "1.5 | UserInteger0"));
    EXPECT_EQ(Console("PUTPARAMETER 0 0 UserInteger0"), Failure(ErrorCode::MissingArgument, "string | 4"));
    EXPECT_EQ(Console("PUTPARAMETER 0 0 UserInteger0 0x1f"), Succeeds(""));
    EXPECT_EQ(Console("GETPARAMETER 0 0 UserInteger0 hex"),
              Succeeds("\tValue of Parameter \"USERINTEGER0\" is HEX: 1f\nThis parameter has no bounds"));
}

TEST_F(ConsoleController, FlashInfoListsItsRowsFilledOut) {
    Open();
    Model([](Simulator::ControllerModel& model) { model.flash.values[7] = 0xC0A80001; });
    const Outcome listing = Console("FLASHINFO 0");
    ASSERT_EQ(listing.code, ErrorCode::NoError) << listing.text;
    // Two headers, each after an empty line, and 93 rows.
    EXPECT_EQ(LineCount(listing.text), 93U + 4U);
    EXPECT_NE(listing.text.find("\n\tEthernet IP Address........................ 192.168.0.1\n"), std::string::npos);
    EXPECT_NE(listing.text.find("\n\tSafety Fault Mask.........(Zel Axis 1)..... 0x0\n"), std::string::npos);
    EXPECT_NE(listing.text.find("\n\tCap Oscillator Voltage LVL1          0\n"), std::string::npos);
    EXPECT_NE(listing.text.find("\n\tEthernet MAC Address................ 0x0\n"), std::string::npos);
    EXPECT_EQ(listing.text.find("CRC"), std::string::npos);
    settings.EnableMakerMode();
    const Outcome maker = Console("FLASHINFO 0");
    EXPECT_EQ(LineCount(maker.text), 95U + 4U);
    EXPECT_NE(maker.text.find("\n\t1D Calibration File CRC.................... 0x0\n"), std::string::npos);
}

TEST_F(ConsoleController, TaskUsageGivesEachOfItsFourTexts) {
    Open();
    EXPECT_EQ(Console("GETTASKUSAGESTATS 0"), Succeeds("\n\tNo \"trigger\" issued."));
    EXPECT_EQ(Console("TRIGGERTASKUSAGESTATS 0 task_avg 1000"), Succeeds(""));
    EXPECT_EQ(Console("GETTASKUSAGESTATS 0"),
              Succeeds("\n\tBusy collecting samples, 20000 samples remaining (1.000000 seconds)"));

    Model([](Simulator::ControllerModel& model) {
        model.usage = {.mode = 1, .samples = 7, .results = {{99, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}};
    });
    const Outcome tasks = Console("GETTASKUSAGESTATS 0");
    // The counts of 66 ticks in all.
    EXPECT_TRUE(
        tasks.text.starts_with("\n\tTask usage (percent scheduling):\n\t\tTask0\t\t - 1.515152%\n\t\tTask1\t\t - "
                               "3.030303%\n"));
    EXPECT_NE(tasks.text.find("\n\t\tEthernet\t - 13.636364% \n"), std::string::npos);
    EXPECT_TRUE(tasks.text.ends_with("\n\t\tIdle\t\t - 16.666667%\n\n\t\t\t Over 66 samples (0.003300 seconds)"));

    Model([](Simulator::ControllerModel& model) {
        model.usage = {
            .mode = 3, .samples = 9, .divisor = 4, .results = {{10, 20, 3, 1, 0, 77}, {2}, {}, {0, 0, 0, 0, 9}}};
    });
    const Outcome kernel = Console("GETTASKUSAGESTATS 0");
    EXPECT_TRUE(
        kernel.text.starts_with("\n\tKernel usage (percentage of 50 uSec quantum)\n\t\tSlot0\t\t - 5%\n\t\t"
                                "Slot1\t\t - 10%\n\t\t"));
    EXPECT_TRUE(kernel.text.ends_with("Slot19\t\t - 4%\n\t\t\t Over 9 samples (0.000450 seconds)"));
}

TEST_F(ConsoleController, TheDiagnosticPacketPrintsEveryFieldInItsOrder) {
    Open();
    DriveDiagPacket packet{};
    packet.positionCommand = 1.5;
    packet.axisStatus = 0xABC;
    packet.digitalInput1 = 0x5A;
    packet.programPositionCommand = 2500;
    packet.countsPerUnit = 1000;
    packet.packetTime = 0xFFFFFFFF;
    packet.taskStates[1] = 3;
    packet.taskStates[5] = 42;
    std::array<uint32_t, 46> words{};
    std::memcpy(words.data(), &packet, sizeof packet);
    Model([&](Simulator::ControllerModel& model) { model.driveData.devices[1023].diagPackets = {words}; });
    const Outcome shown = Console("DRIVEDIAGPACKET 0");
    ASSERT_EQ(shown.code, ErrorCode::NoError) << shown.text;
    std::vector<std::string> labels;
    std::istringstream lines(shown.text);
    for (std::string line; std::getline(lines, line);) {
        labels.push_back(line.substr(0, line.find(':')));
    }
    ASSERT_EQ(labels.size(), 43U);
    EXPECT_EQ(labels[0], "\tDiagnostic Packet of Controller Number 0");
    EXPECT_EQ(labels[14], "\t\tDigital Input Port 0");
    EXPECT_EQ(labels[42], "\t\tTask 5 State");
    EXPECT_FALSE(shown.text.ends_with("\n"));
    for (const char* line :
         {"\n\t\tPosition Command (Counts): 1.5\n", "\n\t\tAxis Status: 0xABC\n", "\n\t\tDigital Input Port 1: 0x5A\n",
          "\n\t\tProgram Position (Units): 2.5\n", "\n\t\tPacket Time: -1\n", "\n\t\tTask 1 State: Program Running\n",
          "\n\t\tAnalog Output 3 Calibrated Data (Volts): 0.000000\n\t\tDigital Input Port 0: 0x0\n",
          "\n\t\tTask 5 State: 42"}) {
        EXPECT_NE(shown.text.find(line), std::string::npos) << line;
    }
}

TEST_F(ConsoleController, AFirmwareLoadThatFailsShowsNoProgress) {
    testing::internal::CaptureStdout();
    const Outcome failed = Console("LOADFIRMWARE missing.lodv");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(failed, Failure(ErrorCode::NetworkNotOpen));
    Open();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Console("LOADFIRMWARE missing.lodv").code, ErrorCode::FileOpenFailed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace Vantorel::Stratova
