#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <sstream>
#include <thread>

#include "ConsoleFixture.h"
#include "Core/requests/FirmwareChain.h"
#include "Core/requests/ImageFixtures.h"
#include "Core/state/Progress.h"
#include "Platform/Clock.h"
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

// A controller of the sibling family has no inter-drive interface, and one whose parameters were defaulted says so in
// its answer to link query 9; the first walk lists a controller with neither.
TEST_F(ConsoleController, TheNetworkListingSaysWhatTheControllerReports) {
    Model([](Simulator::ControllerModel& model) {
        model.identityWord = 0x8006;
        model.linkAnswers[9] = 1;
    });
    EXPECT_EQ(Console("OPENNETWORK"), Succeeds("\tPellaroM06 Node called Alpha at Controller address 0\n"
                                               "\t\tCommunications type is Ethernet\n\t\t\n"
                                               "\t\tPARAMETERS WERE DEFAULTED!\n"));
}

TEST_F(ConsoleController, FlashInfoListsItsRowsFilledOut) {
    Open();
    // The two parts share the simulated controller's numbers: a 32-bit row reads the low word.
    Model([](Simulator::ControllerModel& model) {
        model.flash.values[0] = 0xFFFFFFFF00000007;
        model.flash.values[2] = std::bit_cast<uint64_t>(2.5);
        model.flash.values[3] = std::bit_cast<uint32_t>(1.5F);
        model.flash.values[6] = std::bit_cast<uint64_t>(0.25);
        model.flash.values[9] = 0xC0A80001;
        model.flash.values[15] = 0xABC;
    });
    const Outcome listing = Console("FLASHINFO 0");
    ASSERT_EQ(listing.code, ErrorCode::NoError) << listing.text;
    // Two headers, each after an empty line, and 93 rows.
    EXPECT_EQ(LineCount(listing.text), 93U + 4U);
    // Each format of a row: the name filled out to 44 or 37 characters, the last a blank, then a blank and the value.
    for (const char* row : {
             "\n\tFlash Parameters are Valid.................  7\n",
             "\n\tConfiguration Word.........................  0xabc\n",
             "\n\tEthernet Gateway...........................  192.168.0.1\n",
             "\n\tAnalog Input 0 Gain........................  1.5\n",
             "\n\tSafety Fault Mask.........(Zel Axis 1).....  0x0\n",
             "\n\tEthernet MAC Address................  0xffffffff00000007\n",
             "\n\tSafety Abort Decel Rate.............  2.5\n",
             "\n\tCap Oscillator Voltage LVL1           0.25\n",
         }) {
        EXPECT_NE(listing.text.find(row), std::string::npos) << row;
    }
    EXPECT_EQ(listing.text.find("CRC"), std::string::npos);
    settings.EnableMakerMode();
    const Outcome maker = Console("FLASHINFO 0");
    EXPECT_EQ(LineCount(maker.text), 95U + 4U);
    EXPECT_LT(maker.text.size() + 1, size_t{STRATOVA_CONSOLE_RESULT_SIZE});
    EXPECT_NE(maker.text.find("\n\t1D Calibration File CRC....................  0x0\n"), std::string::npos);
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

namespace Vantorel::Stratova {
namespace {

TEST_F(ConsoleController, AProgramVariableOfEachTypeIsWrittenAndReadBack) {
    folder.Write("kinds.kv",
                 "DECLARATIONS\nGLOBAL b AS BYTE\nGLOBAL i AS INTEGER\nGLOBAL l AS LONG\nGLOBAL f AS SINGLE\n"
                 "GLOBAL d AS DOUBLE\nGLOBAL s AS STRING(8)\nEND DECLARATIONS\n\nPROGRAM\n    i = 1\nEND PROGRAM\n");
    Open();
    ASSERT_EQ(Console("COMPILE kinds.kv"), Succeeds("Compiled"));
    ASSERT_EQ(Console("ASSEMBLE kinds.bcm"), Succeeds("Assembled"));
    ASSERT_EQ(Console("OPENAPPLICATION 0 1 kinds.bco"), Succeeds(""));
    ASSERT_EQ(Console("LOADAPPLICATION 0 1"), Succeeds(""));
    const struct {
        std::string name, value, line;
    } cases[] = {
        {"b", "z", "\tCharacter value is 'z'\n"},
        {"i", "0x10", "\tInteger value is 16\n"},
        {"l", "-5000000000", "\tLong value is -5000000000\n"},
        {"f", "1.25e7", "\tFloat value is 1.25e+07\n"},
        {"d", "2.5", "\tDouble value is 2.5\n"},
        {"d", "0x1p-1", "\tDouble value is 0.5\n"},
        {"s[1]", "ab\\n", "\tString Element value is \"ab\n\"\n"},
    };
    for (const auto& row : cases) {
        const Outcome put = Console("PUTINTRINSICVARIABLE 0 1 " + row.name + " " + row.value);
        ASSERT_EQ(put.code, ErrorCode::NoError) << row.name << ": " << put.text;
        EXPECT_TRUE(put.text.starts_with(row.line)) << put.text;
        const Outcome got = Console("GETINTRINSICVARIABLE 0 1 " + row.name);
        EXPECT_EQ(got, put) << row.name;
    }
    EXPECT_EQ(Console("PUTINTRINSICVARIABLE 0 1 i abc"), Failure(ErrorCode::ConversionFailed, "abc | int"));
    EXPECT_EQ(Console("PUTINTRINSICVARIABLE 0 1 i 0X10").text.substr(0, 22), "\tInteger value is 0\n\t\t");
    EXPECT_EQ(Console("GETVARADDRESS 0 1 d").code, ErrorCode::NoError);
}

}  // namespace
}  // namespace Vantorel::Stratova

namespace Vantorel::Stratova {
namespace {

/// Alpha with axes 0 and 1 of type 2 on its chain besides itself, of type 7, all ready to take firmware.
struct ConsoleFirmware : ConsoleController {
    void SetUp() override {
        ConsoleController::SetUp();
        Model([](Simulator::ControllerModel& model) { SetChainReadyForFirmware(model, 500000); });
        folder.Write("set.lodv", FirmwareFile({{.name = "axes", .data = std::string(3000, 'a'), .deviceType = 2},
                                               {.name = "drive", .data = std::string(10001, 'd')}}));
        Open();
    }
};

TEST_F(ConsoleFirmware, LoadShowsItsProgressWhileTheWorkerRunsAndBurns) {
    // Replies that take their time, and pauses that last until the worker has begun to download, or briefly while
    // it does: so the console looks at the progress while the worker loads.
    simulator.SetFaults(0, {.delay = 1, .delayBy = std::chrono::milliseconds(1)});
    const auto previous = Platform::ReplaceSleep([](std::chrono::milliseconds) {
        for (int waited = 0; GetProgress().kind != ProgressKind::FirmwareLoad && waited < 300; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(Console("LOADFIRMWARE set.lodv"), Succeeds(""));
    Platform::ReplaceSleep(previous);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(shown.ends_with("% Complete\n100.00% Complete\n")) << shown;
    EXPECT_FALSE(Model([](Simulator::ControllerModel& model) { return model.firmware.downloads.empty(); }));

    testing::internal::CaptureStdout();
    EXPECT_EQ(Console("BURNFIRMWARE"), Succeeds(""));
    EXPECT_TRUE(testing::internal::GetCapturedStdout().ends_with("100.00% Complete\n"));
    EXPECT_EQ(Model([](Simulator::ControllerModel& model) { return model.firmware.burns.size(); }), 1U);
}

TEST_F(ConsoleFirmware, APluginImageLoadsAndItsFlagsRead) {
    folder.Write("custom.fplg", PluginFile({}));
    EXPECT_EQ(Console("PLUGINCOMMAND 0 none load custom.fplg"), Succeeds(""));
    EXPECT_TRUE(Model([](Simulator::ControllerModel& model) { return model.plugin.loaded; }));
    Model([](Simulator::ControllerModel& model) { model.plugin.validFlag = 1; });
    EXPECT_EQ(Console("PLUGINCOMMAND 0 NONE VALID"), Succeeds("State of PluginFileValid Flag: 1"));
    EXPECT_EQ(Console("PLUGINCOMMAND 0 NONE STARTED"), Succeeds("State of PluginStarted Flag: 0"));
}

}  // namespace
}  // namespace Vantorel::Stratova

namespace Vantorel::Stratova {
namespace {

// WAITFORPROGRAMDONE waits only for a task that runs when it begins, in polls of 50 ms, and tells how the wait ended
// as a success with a text: an error only once the time is up.
TEST_F(ConsoleController, WaitForProgramDoneWaitsOnlyWhileTheTaskRuns) {
    Open();
    const struct {
        uint32_t before;
        uint32_t after;  ///< from the first poll on
        const char* text;
        size_t pauses;
    } cases[] = {
        {3, 3, "Timed out waiting for program to finish\n", 3},  // 120 ms: the third pause passes the limit
        {3, 5, "", 1},
        {3, 6, "A Task error occurred during execution\n", 3},
        {3, 4, "", 3},
        {4, 4, "", 0},
        {5, 5, "", 0},
        {6, 6, "", 0},
    };
    for (const auto& c : cases) {
        Model([&](Simulator::ControllerModel& model) { model.tasks.states[2] = c.before; });
        size_t pauses = 0;
        const auto previous = Platform::ReplaceSleep([&](std::chrono::milliseconds duration) {
            EXPECT_EQ(duration.count(), 50);
            ++pauses;
            Model([&](Simulator::ControllerModel& model) { model.tasks.states[2] = c.after; });
        });
        EXPECT_EQ(Console("WAITFORPROGRAMDONE 0 2 120"), Succeeds(c.text)) << c.before << " " << c.after;
        Platform::ReplaceSleep(previous);
        EXPECT_EQ(pauses, c.pauses) << c.before << " " << c.after;
    }
}

TEST_F(ConsoleController, ImmediateLinesAndParameterFilesRunOnTheirTasks) {
    Open();
    EXPECT_EQ(Console("IMMEDIATECOMMAND 0 1 \"RET = 5 * 3\" dec"), Succeeds("Variable RET Return Value - DOUBLE: 0"));
    EXPECT_EQ(Console("IMMEDIATECOMMAND 0 1 \"RET = (\"").code, ErrorCode::BuildErrors);

    EXPECT_EQ(Console("GETPARAMETERFILE 0 \"saved params.xml\""), Succeeds(""));
    EXPECT_NE(folder.Read("saved params.xml").find("configuration"), std::string::npos);
    EXPECT_EQ(Console("PUTPARAMETERFILE 0 \"saved params.xml\""), Succeeds(""));
    EXPECT_EQ(Console("PUTPARAMETERFILE 0 missing.xml").code, ErrorCode::FileOpenFailed);

    // A file that cannot go is refused before anything reaches the controller, the reset of its chain included.
    std::string file = folder.Read("saved params.xml");
    const size_t value = file.find('>', file.find("\"UserDouble0\"")) + 1;
    file.replace(value, file.find('<', value) - value, "9007199254740993");
    folder.Write("unsendable.xml", file);
    simulator.ForgetArrivals();
    EXPECT_EQ(Console("PUTPARAMETERFILE 0 unsendable.xml"),
              Failure(ErrorCode::InvalidParameterName, "Parameter File contains invalid data"));
    EXPECT_TRUE(simulator.Arrivals(0).empty());
}

}  // namespace
}  // namespace Vantorel::Stratova

namespace Vantorel::Stratova {
namespace {

/// A collection of three samples, of which a scope read reports two, with the axis of each slot that the chain has.
void CollectShort(Simulator::ControllerModel& model, const std::array<uint32_t, 10>& slotMap) {
    Simulator::Collection& collection = model.driveData.collection;
    collection.allocated = collection.collected = 3;
    collection.status = 0;
    collection.rate = static_cast<uint32_t>(-4);
    collection.slotMap = slotMap;
    collection.reportedSamples = 2;
}

// The scope dump finds each axis in the slot that the chain gives it, and writes zeros where no sample came back.
TEST_F(ConsoleController, AScopeDumpTakesEachAxisFromItsSlotAfterAShortCollection) {
    Open();
    ASSERT_EQ(Console("INTERDRIVERESET 0").code, ErrorCode::NoError);
    Model([](Simulator::ControllerModel& model) { CollectShort(model, {2, 9, 0, 5, 6, 7, 8, 1, 3, 4}); });
    EXPECT_EQ(Console("DUMPSCOPESETUP 0 RESET"), Succeeds(""));
    EXPECT_EQ(Console("DUMPSCOPESETUP 0 AXISSTATUS 5"), Succeeds(""));
    EXPECT_EQ(Console("DUMPSCOPESETUP 0 PROGRAMCOUNTER"), Succeeds(""));
    EXPECT_EQ(Console("DUMPSCOPEDATA 0 3 scope.txt"), Succeeds(""));
    const auto word = [](uint32_t slot, uint32_t item, uint32_t n) {
        return std::to_string(static_cast<int32_t>(Simulator::ScopeSampleWord(slot, item, n)));
    };
    EXPECT_EQ(folder.Read("scope.txt"),
              "; Samples 3, Items 3, SampleRate -4\r\n; Item#: 161 9 9 23\r\n; Index: 0 0 2 0\r\n"
              "; SampleIndex AxStat#0 AxStat#2 ProgCtr#0\r\n"
              "0 " +
                  word(2, 4, 0) + " " + word(0, 4, 0) + " " + word(0, 11, 0) +
                  "\r\n"
                  "1 " +
                  word(2, 4, 1) + " " + word(0, 4, 1) + " " + word(0, 11, 1) +
                  "\r\n"
                  "2 0 0 0\r\n"
                  "; POINTS COLLECTED\r\n;\r\n; [File]\r\n; Version=3\r\n");
    EXPECT_EQ(Console("DUMPSCOPESETUP 0 RESET"), Succeeds(""));
}

}  // namespace
}  // namespace Vantorel::Stratova

namespace Vantorel::Stratova {
namespace {

// A row without a sample is zero in every column, also in those worked out from the samples before it.
TEST_F(ConsoleController, AScopeDumpWritesZerosWhereNoSampleCameBack) {
    Open();
    Model([](Simulator::ControllerModel& model) {
        model.chain.reset = {1, 0xFFFFFFFF, 0x40800000, 2, 0b1111, 0};  // four devices, and so slots 0 to 3
    });
    ASSERT_EQ(Console("INTERDRIVERESET 0").code, ErrorCode::NoError);
    // Axis 0 in slot 3, whose samples are numbers of about 2 to 5.
    Model([](Simulator::ControllerModel& model) { CollectShort(model, {3, 1, 2, 0, 4, 5, 6, 7, 8, 9}); });
    EXPECT_EQ(Console("DUMPSCOPESETUP 0 RESET"), Succeeds(""));
    for (const std::string_view item : {"VELOCITYCOMMAND", "ACCELERATIONCOMMAND", "VELOCITYFEEDBACK", "POSITIONERROR",
                                        "VELOCITYERROR", "CURRENTERROR", "AXISSTATUS"}) {
        EXPECT_EQ(Console(fmt::format("DUMPSCOPESETUP 0 {} 1", item)), Succeeds(""));
    }
    EXPECT_EQ(Console("DUMPSCOPEDATA 0 4 scope.txt"), Succeeds(""));
    const std::string dump = folder.Read("scope.txt");
    const std::string zeros = " 0.0000000000 0.0000000000 0.0000000000 0.0000000000 0.0000000000 0 0.0000000000\r\n";
    EXPECT_NE(dump.find("\r\n2" + zeros + "3" + zeros + "; POINTS COLLECTED"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\r\n1" + zeros), std::string::npos) << dump;
    EXPECT_EQ(Console("DUMPSCOPESETUP 0 RESET"), Succeeds(""));
}

TEST_F(ConsoleController, DspMemoryReadsWritesAndDumpsToTheLastWord) {
    Open();
    Model([](Simulator::ControllerModel& model) {
        for (uint32_t i = 0; i < 10; ++i) {
            model.driveData.dspMemory[0x100 + 4 * i] = 0xA0 + i;
        }
        model.driveData.dspMemory[0xFFFFFFF8] = 0x12345678;
        model.driveData.dspMemory[0xFFFFFFFC] = 0xFFFFFFFF;
    });
    EXPECT_EQ(Console("READDSPMEMINT 0 0x100"), Succeeds("\tInteger Memory Value: 160"));
    EXPECT_EQ(Console("READDSPMEMINT 0 0x100 hex"), Succeeds("\tInteger Memory Value: 0xA0"));
    EXPECT_EQ(Console("READDSPMEMINT 0 0x100 OCT"), Failure(ErrorCode::InvalidReturnType, "OCT"));
    EXPECT_EQ(Console("READDSPMEMLONG 0 0xFFFFFFF8 HEX"), Succeeds("\tLong Memory Value: 0xFFFFFFFF12345678"));
    EXPECT_EQ(Console("WRITEDSPMEMLONG 0 0x200 0x100000002"), Succeeds(""));
    EXPECT_EQ(Model([](Simulator::ControllerModel& model) {
                  return std::pair(model.driveData.dspMemory[0x200], model.driveData.dspMemory[0x204]);
              }),
              std::pair(2U, 1U));

    EXPECT_EQ(Console("DUMPMEMORY 0 0x100 40 memory.txt"), Succeeds("\tMemory Dump Complete"));
    EXPECT_EQ(folder.Read("memory.txt"),
              " 000000A0 000000A1 000000A2 000000A3 000000A4 000000A5 000000A6 000000A7\r\n"
              " 000000A8 000000A9\r\n");
    // A range that takes in the last word of memory ends there.
    EXPECT_EQ(Console("DUMPMEMORY 0 4294967288 8 memory.txt"), Succeeds("\tMemory Dump Complete"));
    EXPECT_EQ(folder.Read("memory.txt"), " 12345678 FFFFFFFF\r\n");
    EXPECT_EQ(Console("DUMPMEMORY 0 0x100 0 memory.txt"), Succeeds("\tMemory Dump Complete"));
    EXPECT_EQ(folder.Read("memory.txt"), "");
}

}  // namespace
}  // namespace Vantorel::Stratova

namespace Vantorel::Stratova {
namespace {

TEST_F(ConsoleController, FlashConfigMovesTheWholeMemoryBetweenFileAndController) {
    Open();
    Model([](Simulator::ControllerModel& model) {
        Simulator::DeviceData& device = model.driveData.devices[1023];
        device.infoItems[96] = 40.9;  // the capacity, whole bytes
        device.driveFlashConfig = std::string(40, 'c');
    });
    EXPECT_EQ(Console("FLASHCONFIG 0 read cfg.bin"), Succeeds(""));
    EXPECT_EQ(folder.Read("cfg.bin"), std::string(40, 'c'));
    folder.Write("Short.bin", "new");  // found as any file is, without regard to case
    EXPECT_EQ(Console("FLASHCONFIG 0 WRITE short.BIN"), Succeeds(""));
    EXPECT_TRUE(Model([](Simulator::ControllerModel& model) {
                    return model.driveData.devices[1023].driveFlashConfig;
                }).starts_with("new"));
    EXPECT_EQ(Console("FLASHCONFIG 0 WRITE missing.bin"), Failure(ErrorCode::FileOpenFailed, "missing.bin"));
    Model([](Simulator::ControllerModel& model) { model.driveData.devices[1023].infoItems[96] = -1; });
    EXPECT_EQ(Console("FLASHCONFIG 0 RETRIEVE"), Failure(ErrorCode::OutOfMemory));
}

}  // namespace
}  // namespace Vantorel::Stratova
