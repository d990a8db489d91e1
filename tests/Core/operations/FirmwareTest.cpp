/*
 * Loads firmware images and plugins into two simulated controllers and checks what each loader
 * received. The fixture writes an image file to a temporary folder, a load reads it and downloads
 * the matching images, and a burn then makes use of what the load left behind. A burn therefore
 * needs a successful load before it, with no failed load, burn or reopening of the network in
 * between. Failures are told apart by error code, text and step number, and waits are recorded so
 * that tests can count them.
 */
#include <gtest/gtest.h>

#include <set>

#include "Core/link/EthernetFixture.h"
#include "Core/operations/FirmwareOperations.h"
#include "Core/requests/FirmwareChain.h"
#include "Core/requests/ImageFixtures.h"
#include "stratova/firmware.h"
#include "support/Outcome.h"
#include "support/ProgressWatcher.h"
#include "support/RecordedSleeps.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

// Output arguments start with this value, which no test expects as a real step or flag, so finding
// it again proves that the call did not write there.
constexpr uint32_t kUntouched = 777;

/// Alpha (controller 0) runs new firmware and takes bytes, Beta (controller 1) old firmware that takes words. Each
/// drive has chain axes 0 and 1 of type 2 besides itself, of type 7, and the file has an image for each type.
struct Firmware : EthernetControllers {
    TemporaryFolder folder;
    RecordedSleeps sleeps;
    std::string imageFile;

    void SetUp() override {
        EthernetControllers::SetUp();
        for (size_t controller = 0; controller < 2; ++controller) {
            simulator.With(controller, [&](Simulator::ControllerModel& model) {
                // The version number decides how a controller is served: 500000 gives sizes in
                // bytes, 400000 sizes in words.
                SetChainReadyForFirmware(model, controller == 0 ? 500000 : 400000);
            });
        }
        // The lengths differ on purpose in one respect: 300 bytes are 75 whole words, while 1001
        // bytes need three zero bytes to reach 251 words. The second image names no device type
        // and serves the drive itself.
        imageFile =
            folder.Write("set.lodv", FirmwareFile({{.name = "axes", .data = std::string(300, 'a'), .deviceType = 2},
                                                   {.name = "drive", .data = std::string(1001, 'd')}}));
        // Comes last so that the traffic of the setup does not count; one test expects a total of
        // zero commands after its failed loads.
        simulator.ForgetArrivals();
    }
    // Returns a copy of the loader's state, so a test has to ask again after each step whose
    // effect it wants to see.
    Simulator::FirmwareModel Loader(size_t controller) {
        return simulator.With(controller, [](Simulator::ControllerModel& model) { return model.firmware; });
    }
    size_t Commands(size_t controller) {
        return simulator.With(controller, [](Simulator::ControllerModel& model) { return model.executed.size(); });
    }
    // The step is written on many failures but left alone on success, so a value from an earlier
    // failure stays until the test resets it.
    Outcome Load(const std::string& path, uint32_t& step) { return Call(dllLoadFirmware, path.c_str(), &step); }
};

TEST_F(Firmware, EachDriveGetsEachImageOnceByItsOwnAnswersAndBurnsIt) {
    ProgressWatcher watcher;
    for (size_t controller = 0; controller < 2; ++controller) {
        // The delayed answers stretch the load and the burn, which gives the watcher time to see
        // the progress kinds 6 and 7 besides 0.
        simulator.SetFaults(controller, {.delay = 1, .delayBy = std::chrono::milliseconds(5)});
    }
    uint32_t step = kUntouched;
    EXPECT_EQ(Load(imageFile, step), kSuccess);
    EXPECT_EQ(Call(dllBurnFirmware, &step), kSuccess);
    EXPECT_EQ(watcher.Stop(), (std::set<uint32_t>{0, 6, 7}));
    EXPECT_EQ(step, kUntouched);

    // The new drive takes sizes in bytes and blocks of its link's two sizes, the larger for its own image alone.
    const Simulator::FirmwareModel fresh = Loader(0);
    ASSERT_EQ(fresh.downloads.size(), 2U);
    // One download serves both axes, hence the mask 0b11. In bytes, 300 = 2 * 124 + 52, so the
    // remainder is 52.
    EXPECT_EQ((std::array{fresh.downloads[0].deviceMask, fresh.downloads[0].mode, fresh.downloads[0].blockSize,
                          fresh.downloads[0].size, fresh.downloads[0].sizeRemainder}),
              (std::array<uint32_t, 5>{0b11, 2, 124, 300, 52}));
    // The last block goes out at its full 124 bytes although only 52 of them belong to the image.
    EXPECT_EQ(fresh.downloads[0].blocks, (std::vector<size_t>{124, 124, 124}));
    EXPECT_EQ(fresh.downloads[0].bytes, std::string(300, 'a'));
    // Bit 16 stands for the drive itself in the device mask, next to bits 0 and 1 for the axes.
    EXPECT_EQ((std::array{fresh.downloads[1].deviceMask, fresh.downloads[1].blockSize, fresh.downloads[1].size}),
              (std::array<uint32_t, 3>{1U << 16, 600, 1001}));
    EXPECT_EQ(fresh.downloads[1].blocks, (std::vector<size_t>{600, 600}));
    // The size stays 1001, but the checksum runs over the image padded with zeros to 1004 bytes, a
    // whole number of words.
    EXPECT_EQ(fresh.downloads[1].checksum, ImageChecksum(std::string(1001, 'd') + std::string(3, '\0')));
    // A single burn covers both downloads: its mask joins theirs.
    EXPECT_EQ(fresh.burns, (std::vector<uint32_t>{1U << 16 | 0b11}));

    // The old one takes words, in blocks of 24 bytes and 240 for its own image.
    const Simulator::FirmwareModel old = Loader(1);
    ASSERT_EQ(old.downloads.size(), 2U);
    // A block of 24 bytes is 6 words, so 75 words fill 12 blocks and leave 3, which makes the 13
    // blocks below.
    EXPECT_EQ((std::array{old.downloads[0].mode, old.downloads[0].blockSize, old.downloads[0].size,
                          old.downloads[0].sizeRemainder}),
              (std::array<uint32_t, 4>{1, 24, 75, 75 % 6}));
    EXPECT_EQ(old.downloads[0].blocks.size(), 13U);
    // The padded 1004 bytes are 251 words. Blocks of 240 bytes hold 60 words, so four are full and
    // 11 words remain.
    EXPECT_EQ((std::array{old.downloads[1].blockSize, old.downloads[1].size, old.downloads[1].sizeRemainder}),
              (std::array<uint32_t, 3>{240, 251, 251 % 60}));
    EXPECT_EQ(old.downloads[1].bytes, std::string(1001, 'd') + std::string(3, '\0'));
    EXPECT_EQ(old.burns.size(), 1U);
    // Both drives are of a type the loader knows, so the closing wait is the first one's 50 seconds.
    EXPECT_EQ(std::ranges::count(sleeps.Milliseconds(), 1000), 50);

    // The burn used the load up.
    EXPECT_EQ(Call(dllBurnFirmware, &step), Failure(ErrorCode::FirmwareLoadFailed, "Failed to burn firmware"));
    EXPECT_EQ(step, 15U);
    // Still one burn: the second call was refused before it reached the controller.
    EXPECT_EQ(Loader(0).burns.size(), 1U);
}

TEST_F(Firmware, NothingCanBeBurntAfterAFailedLoadOrAnotherOpen) {
    uint32_t step = kUntouched;
    ASSERT_EQ(Load(imageFile, step), kSuccess);
    // Only controller 1 refuses, and only at its checksum, yet the load as a whole fails.
    simulator.With(1, [](Simulator::ControllerModel& model) { model.firmware.refuseStep = 6; });
    EXPECT_EQ(Load(imageFile, step),
              Failure(ErrorCode::FirmwareLoadFailed, "Checksum verification of download failed"));
    EXPECT_EQ(step, 13U);
    // The first load had succeeded, but the failed one after it leaves nothing to burn, on
    // controller 0 either.
    EXPECT_EQ(Call(dllBurnFirmware, &step), Failure(ErrorCode::FirmwareLoadFailed, "Failed to burn firmware"));
    EXPECT_EQ(step, 15U);

    simulator.With(1, [](Simulator::ControllerModel& model) { model.firmware.refuseStep = 0; });
    ASSERT_EQ(Load(imageFile, step), kSuccess);
    DriveListEntry* drives = nullptr;
    int32_t count = 0;
    // Opening the network again discards the load, even though that load succeeded just before.
    ASSERT_EQ(dllOpenNetwork(&drives, &count, nullptr), ErrorCode::NoError);
    dllFreeOpenNetworkAllocation(drives, 0, nullptr);
    EXPECT_EQ(Call(dllBurnFirmware, &step).code, ErrorCode::FirmwareLoadFailed);
    EXPECT_EQ(Loader(0).burns.size(), 0U);

    ASSERT_EQ(Load(imageFile, step), kSuccess);
    ASSERT_EQ(dllCloseNetwork(nullptr), ErrorCode::NoError);
    // The step still holds 15 from the refused burn. Without this reset the last check could not
    // show that calls on a closed network leave it alone.
    step = kUntouched;
    EXPECT_EQ(Load(imageFile, step), Failure(ErrorCode::NetworkNotOpen));
    EXPECT_EQ(Call(dllBurnFirmware, &step), Failure(ErrorCode::NetworkNotOpen));
    EXPECT_EQ(step, kUntouched);
}

TEST_F(Firmware, AFailedBurnNamesTheControllerAndBurnsTheOthersAllTheSame) {
    uint32_t step = kUntouched;
    ASSERT_EQ(Load(imageFile, step), kSuccess);
    // Controller 0 reports a failed burn. The error names it, but controller 1 is still burnt
    // once.
    simulator.With(0, [](Simulator::ControllerModel& model) { model.firmware.burnOutcome = 0; });
    EXPECT_EQ(Call(dllBurnFirmware, &step),
              Failure(ErrorCode::FirmwareLoadFailed, "Failed to burn firmware on controller number 0"));
    EXPECT_EQ(step, 16U);
    EXPECT_EQ(Loader(1).burns.size(), 1U);
    uint32_t kind = 99;
    double percent = 0;
    dllGetStatusBar(&kind, &percent, nullptr);
    // The kind started at 99, so the 0 was really written: progress is cleared after a failed burn
    // too.
    EXPECT_EQ(kind, 0U);
    // The closing wait belongs to a successful burn; after a failure there is none.
    EXPECT_TRUE(sleeps.Milliseconds().empty());
}

TEST_F(Firmware, TheFirstDriveInSlotOrderSetsTheClosingWaitOfABurn) {
    // The third image is needed because a device without an image of its type makes the load fail.
    imageFile = folder.Write(
        "ten.lodv",
        FirmwareFile({{.name = "axes", .deviceType = 2}, {.name = "drive"}, {.name = "ten", .deviceType = 10}}));
    // Controller 1 holds the first slot. A chain with a device of type 10 asks for 55 seconds, a drive of a type
    // that the loader knows for 50, and the first one to ask wins.
    const std::pair<size_t, int64_t> cases[] = {{1, 55}, {0, 50}};
    for (const auto& [controller, seconds] : cases) {
        for (size_t each = 0; each < 2; ++each) {
            simulator.With(each, [&](Simulator::ControllerModel& model) {
                // Both controllers are set in each round, so the type 10 of the first round does
                // not linger on controller 1 in the second. There controller 1, now of type 2,
                // comes first and its 50 seconds win.
                model.firmware.devices[0] = {.deviceType = each == controller ? 10U : 2U, .revision = 5};
            });
        }
        // The recorded sleeps add up over the rounds, so each round compares against the count
        // before it.
        const auto before = std::ranges::count(sleeps.Milliseconds(), 1000);
        uint32_t step = kUntouched;
        ASSERT_EQ(Load(imageFile, step), kSuccess);
        ASSERT_EQ(Call(dllBurnFirmware, &step), kSuccess);
        EXPECT_EQ(std::ranges::count(sleeps.Milliseconds(), 1000) - before, seconds) << controller;
    }
}

TEST_F(Firmware, ADriveItselfIsADeviceOnlyWhenItsCountLeavesRoom) {
    // The two chain axes use up a count of 2, so the drive itself gets no download and bit 16 is
    // missing from the burn mask as well.
    simulator.With(1, [](Simulator::ControllerModel& model) { model.firmware.deviceCount = 2; });
    uint32_t step = kUntouched;
    ASSERT_EQ(Load(imageFile, step), kSuccess);
    const Simulator::FirmwareModel old = Loader(1);
    ASSERT_EQ(old.downloads.size(), 1U);
    EXPECT_EQ(old.downloads[0].deviceMask, 0b11U);
    ASSERT_EQ(Call(dllBurnFirmware, &step), kSuccess);
    EXPECT_EQ(Loader(1).burns, (std::vector<uint32_t>{0b11}));
}

TEST_F(Firmware, ADriveOfTypeSevenKeepsByteModeAndAsksToPrepareByItsVersion) {
    const struct {
        std::array<uint32_t, 4> version;
        uint32_t mode;  // 2 sizes in bytes, 1 in words
        bool newer;     // tells whether it can prepare
    } cases[] = {
        {{4, 9, 9, 9}, 1, false},   {{5, 0, 9, 9}, 2, false}, {{5, 1, 0, 1098}, 1, false},
        {{5, 1, 0, 1099}, 1, true}, {{5, 1, 1, 0}, 1, true},  {{5, 2, 0, 17}, 1, true},
        {{5, 2, 0, 18}, 2, true},   {{5, 2, 1, 0}, 2, true},  {{6, 0, 0, 0}, 2, true},
    };
    for (const auto& test : cases) {
        simulator.With(0, [&](Simulator::ControllerModel& model) {
            model.driveData.devices[1023].fullVersion = test.version;
            // The check below looks at the first download, which would otherwise be the one from
            // the first round.
            model.firmware.downloads.clear();
            model.firmware.cannotPrepare = 0;
        });
        uint32_t step = kUntouched;
        ASSERT_EQ(Load(imageFile, step), kSuccess) << test.version[1] << "." << test.version[3];
        ASSERT_FALSE(Loader(0).downloads.empty());
        EXPECT_EQ(Loader(0).downloads[0].mode, test.mode) << test.version[1] << "." << test.version[3];

        // The refusal matters only to a drive that is asked to prepare. Older versions are not
        // asked and load as before, so the outcome matches the refusal exactly where the table
        // says newer.
        simulator.With(0, [](Simulator::ControllerModel& model) { model.firmware.cannotPrepare = 1; });
        const Outcome refused =
            Failure(ErrorCode::FirmwareLoadFailed, "Failed to prepare the axis for firmware loading");
        EXPECT_EQ(Load(imageFile, step) == refused, test.newer) << test.version[1] << "." << test.version[3];
        EXPECT_EQ(step, kUntouched);
    }
}

TEST_F(Firmware, DamagedFilesFailBeforeAnyTraffic) {
    std::string changed = FirmwareFile({{}});
    // Flipping one bit is enough for the whole file to count as corrupted. The case with a wrong
    // image checksum gets past that check and fails later, at step 9.
    changed[20] ^= 0x10;
    const struct {
        std::string bytes;
        Outcome outcome;
        uint32_t step;
    } cases[] = {
        {changed, Failure(ErrorCode::FirmwareLoadFailed, "Image file " + folder.PathOf("bad") + " is corrupted"), 6},
        {FirmwareFile({{.name = std::string(50, 'n')}}),
         Failure(ErrorCode::FirmwareLoadFailed, "Found a load image name that is too long"), 8},
        {FirmwareFile({{.wrongChecksum = true}}),
         Failure(ErrorCode::FirmwareLoadFailed, "Failed to verify the checksum for image"), 9},
        {"abc", Failure(ErrorCode::FirmwareLoadFailed, "Error reading \".lodv\" file/n"), 5},
    };
    for (const auto& test : cases) {
        // Each round overwrites the same file, whose path the first case expects in its error
        // text.
        const std::string path = folder.Write("bad", test.bytes);
        uint32_t step = kUntouched;
        EXPECT_EQ(Load(path, step), test.outcome);
        EXPECT_EQ(step, test.step);
    }
    uint32_t step = kUntouched;
    EXPECT_EQ(Load(folder.PathOf("none.lodv"), step), Failure(ErrorCode::FileOpenFailed, folder.PathOf("none.lodv")));
    EXPECT_EQ(step, 4U);
    // Covers all the failed loads above: the file is read and checked in full before a controller
    // is asked anything.
    EXPECT_EQ(Commands(0) + Commands(1), 0U);
    EXPECT_EQ(Call(dllLoadFirmware, nullptr, &step), Failure(ErrorCode::NullArgument));
}

TEST_F(Firmware, DevicesThatCannotTakeAnImageStopTheLoadBeforeAnyDownload) {
    const struct {
        Simulator::FirmwareDevice device;
        std::string text;
        uint32_t step;
    } cases[] = {
        {{.deviceType = 3}, "Encountered a device for which no image is available", 11},
        {{.family = 0xFFFFFFFF}, "Firmware loading is disabled on this controller", kUntouched},
        {{.freeStart = 0x90000000, .deviceType = 2},
         "Found device axes with insufficient memory for download (heap needs to be reduced)",
         12},
        {{.freeStart = 0x807FFF00, .deviceType = 2},
         "Found device axes with insufficient memory for download (heap needs to be reduced)",
         12},
    };
    for (const auto& test : cases) {
        // The whole device is replaced each time, so a fault from the previous case is gone. One
        // bad axis on controller 1 is enough to stop the load for both controllers.
        simulator.With(1, [&](Simulator::ControllerModel& model) { model.firmware.devices[1] = test.device; });
        uint32_t step = kUntouched;
        EXPECT_EQ(Load(imageFile, step), Failure(ErrorCode::FirmwareLoadFailed, test.text));
        EXPECT_EQ(step, test.step);
        // The devices are looked at one by one through routing, which must be undone when one of
        // them ends the load early.
        EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
    }
    // A type that the memory rules do not know.
    imageFile = folder.Write("nine.lodv", FirmwareFile({{.deviceType = 9}, {.deviceType = 2}}));
    // The file does hold an image for type 9, so the failure comes from the unknown type and not
    // from a missing image.
    simulator.With(1, [&](Simulator::ControllerModel& model) { model.firmware.devices[1] = {.deviceType = 9}; });
    uint32_t step = kUntouched;
    EXPECT_EQ(Load(imageFile, step), Failure(ErrorCode::FirmwareLoadFailed, "Detected an unknown device type"));
    EXPECT_EQ(step, 3U);
    // Controller 0 had no fault in any case, yet received nothing: all devices are checked before
    // the first download.
    EXPECT_TRUE(Loader(0).downloads.empty());
    EXPECT_TRUE(Loader(1).downloads.empty());
}

TEST_F(Firmware, APluginLoadsWithEveryStepAcknowledgedAndItsFlagsCanBeRead) {
    // The upper-case extension is accepted, so the check of the file name ignores case.
    const std::string path = folder.Write("custom.FPLG", PluginFile({}));
    uint32_t flag = kUntouched;
    EXPECT_EQ(Attempt([&] { PluginCommand(0, kPluginAccessNone, 1, path, flag); }), kSuccess);
    const Simulator::PluginModel plugin =
        simulator.With(0, [](Simulator::ControllerModel& model) { return model.plugin; });
    EXPECT_TRUE(plugin.loaded);
    EXPECT_EQ(plugin.accessType, 3U);
    EXPECT_EQ(plugin.words, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    // The seven words travel in packets of at most six, here six and one.
    EXPECT_EQ(plugin.packets, (std::vector<size_t>{6, 1}));
    // The length 28 has to be given, because the text contains zero bytes and would otherwise end
    // after its first byte. The bytes are the words 1 to 7, lowest byte first.
    EXPECT_EQ(plugin.checksum,
              ImageChecksum(std::string("\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0\5\0\0\0\6\0\0\0\7\0\0\0", 28)));
    EXPECT_EQ(plugin.firmwareChecksum, 0xF00DU);

    simulator.With(0, [](Simulator::ControllerModel& model) {
        model.plugin.validFlag = 1;
        model.plugin.startedFlag = 1;
    });
    // Reading the flag takes an empty path, since this command needs no file.
    EXPECT_EQ(Attempt([&] { PluginCommand(0, kPluginAccessNone, 5, "", flag); }), kSuccess);
    EXPECT_EQ(flag, 1U);
    uint32_t started = kUntouched;
    EXPECT_EQ(Call(dllPluginCheckStarted, 0, &started), kSuccess);
    EXPECT_EQ(started, 1U);
    simulator.With(0, [](Simulator::ControllerModel& model) { model.plugin.acknowledgesFlags = false; });
    started = kUntouched;
    EXPECT_EQ(Call(dllPluginCheckStarted, 0, &started),
              Failure(ErrorCode::DebugImageConfigFailed, "error retrieving validity"));
    // A failed read still clears the output, whereas the controller number 1024 is refused before
    // the output is touched.
    EXPECT_EQ(started, 0U);
    started = kUntouched;
    EXPECT_EQ(Call(dllPluginCheckStarted, 1024, &started), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(started, kUntouched);
}

TEST_F(Firmware, APluginThatCannotLoadIsRefusedBeforeItsData) {
    // The two shortened files differ in their checksum: the first fails on it, the second has it
    // recomputed and so gets as far as the length check.
    const struct {
        std::string name;
        std::string bytes;
        Outcome outcome;
    } cases[] = {
        {"a.bin", PluginFile({}), Failure(ErrorCode::WrongFileExtension, ".fplg")},
        {"short.fplg", PluginFile({}).substr(0, 40), Failure(ErrorCode::InvalidPluginImage, "file corrupt, CRC error")},
        {"cut.fplg", WithFileChecksum(PluginFile({}).substr(0, 40), 8),
         Failure(ErrorCode::InvalidPluginImage, "Invalid file length")},
        {"version.fplg", PluginFile({.firmwareVersion = 499}),
         Failure(ErrorCode::PluginLoadFailed, "Invalid firmware version")},
        {"type.fplg", PluginFile({.controllerType = 1}),
         Failure(ErrorCode::PluginLoadFailed, "Invalid controller type")},
        {"address.fplg", PluginFile({.loadAddress = 4}), Failure(ErrorCode::PluginLoadFailed, "Address misalignment")},
    };
    for (const auto& test : cases) {
        const std::string path = folder.Write(test.name, test.bytes);
        uint32_t flag = kUntouched;
        const size_t before = Commands(0);
        EXPECT_EQ(Attempt([&] { PluginCommand(0, kPluginAccessNone, 1, path, flag); }), test.outcome) << test.name;
        // The flag is cleared even when the plugin is refused.
        EXPECT_EQ(flag, 0U);
        // A damaged file sends nothing; a refused one only the question of what the controller is.
        EXPECT_EQ(Commands(0) - before, test.outcome.code == ErrorCode::PluginLoadFailed ? 1U : 0U) << test.name;
    }
    EXPECT_EQ(simulator.With(0, [](Simulator::ControllerModel& model) { return model.plugin.words.size(); }), 0U);

    // Each acknowledgement of the load is checked.
    const std::string path = folder.Write("good.fplg", PluginFile({}));
    // Refusing the acknowledgements one at a time shows that a load stops at each of the four,
    // with the same error.
    for (const uint32_t refused : {1U, 2U, 3U, 4U}) {
        simulator.With(0, [&](Simulator::ControllerModel& model) { model.plugin.refuseAcknowledgement = refused; });
        uint32_t flag = 0;
        EXPECT_EQ(Attempt([&] { PluginCommand(0, kPluginAccessNone, 1, path, flag); }),
                  Failure(ErrorCode::PluginLoadFailed, "Error during download"))
            << refused;
    }
    uint32_t flag = 0;
    // The simulator still refuses the fourth acknowledgement here, but a missing file fails first,
    // with its own error and its path.
    EXPECT_EQ(Attempt([&] { PluginCommand(0, kPluginAccessNone, 1, folder.PathOf("gone.fplg"), flag); }),
              Failure(ErrorCode::FileOpenFailed, folder.PathOf("gone.fplg")));
}

}  // namespace
}  // namespace Vantorel::Stratova
