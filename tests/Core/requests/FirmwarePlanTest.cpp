/*
 * Checks how a firmware file and a survey of drives become a download plan: which image each
 * device gets, which devices share a download, the block size and the total bytes. The plan is
 * made from plain data, so no controller is needed.
 */
#include <gtest/gtest.h>

#include "Core/requests/FirmwareLoader.h"
#include "Core/requests/ImageFixtures.h"

namespace Vantorel::Stratova {
namespace {

/// A drive of type 7, revision 1, in byte mode with blocks of 600 and 124 bytes.
SurveyedDrive Drive(std::vector<SurveyedDevice> devices, bool byteMode = true) {
    SurveyedDrive drive;
    drive.byteMode = byteMode;
    drive.largeBlockDrive = true;
    drive.sizes = {600, 124, {1, 7, 1}};
    drive.devices = std::move(devices);
    return drive;
}

// The device has revision 5. An image whose larger memory starts at 5 fits; one that starts at 6
// doesn't, and 0 names no such revision at all, so both of these fail at step 12.
TEST(FirmwarePlan, TheLargerMemoryStartsAtTheRevisionThatTheImageNames) {
    // The free memory starts where the smaller memory ends.
    const SurveyedDrive drive = Drive({{0, 0x80800000, 1, 2, 5}});
    const std::pair<uint32_t, bool> cases[] = {{5, true}, {6, false}, {0, false}};
    for (const auto& [largeFrom, fits] : cases) {
        const std::string bytes = FirmwareFile({{.deviceType = 2, .largeMemoryRevision = largeFrom}});
        const FirmwareImageFile file = ReadFirmwareImageFile(bytes, "f");
        try {
            const FirmwarePlan plan = PlanFirmwareDownload(file, std::span(&drive, 1));
            // Reaching this line means the plan was accepted, so both ways out of the try check
            // the expectation.
            EXPECT_TRUE(fits) << largeFrom;
            EXPECT_EQ(plan.totalBytes, 16U);
        } catch (const FirmwareStepError& error) {
            EXPECT_FALSE(fits) << largeFrom;
            EXPECT_EQ(error.Step(), 12U);
        }
    }
}

TEST(FirmwarePlan, DevicesThatNeedOneImageShareOneDownload) {
    const std::string bytes =
        FirmwareFile({{.name = "axes", .deviceType = 2}, {.name = "own"}, {.name = "ten", .deviceType = 10}});
    const FirmwareImageFile file = ReadFirmwareImageFile(bytes, "f");
    // Devices 0, 1 and 3 share the image for type 2, which gives the mask 0b1011. The drive itself
    // is device 16 and needs its own image.
    const SurveyedDrive drives[] = {
        Drive({{0, 0, 1, 2, 1}, {1, 0, 1, 2, 1}, {3, 0, 1, 2, 1}, {16, 0, 1, 7, 1}}),
        Drive({{0, 0, 1, 2, 1}, {2, 0, 1, 10, 1}, {16, 0, 1, 7, 1}}, false),
    };
    const FirmwarePlan plan = PlanFirmwareDownload(file, drives);
    ASSERT_EQ(plan.drives.size(), 2U);
    const std::vector<DownloadGroup>& first = plan.drives[0].groups;
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ((std::array{first[0].image, size_t{first[0].deviceMask}, size_t{first[0].blockSize}}),
              (std::array<size_t, 3>{0, 0b1011, 124}));
    // The drive's own image goes in blocks of 600 bytes, the image for its axes in blocks of 124.
    EXPECT_EQ((std::array{first[1].image, size_t{first[1].deviceMask}, size_t{first[1].blockSize}}),
              (std::array<size_t, 3>{1, 1 << 16, 600}));
    EXPECT_EQ(plan.drives[0].loadedMask, 1U << 16 | 0b1011);
    // What counts is the devices on the chain: the file does hold an image for type 10, but this
    // drive has no such device.
    EXPECT_FALSE(plan.drives[0].chainHasType10);

    // In word mode a drive of a loader type takes 240 bytes for its own image alone, 24 for all else.
    const std::vector<DownloadGroup>& second = plan.drives[1].groups;
    // Three images here and two for the first drive, of 16 bytes each, make the total of 80.
    ASSERT_EQ(second.size(), 3U);
    EXPECT_EQ((std::array{second[0].blockSize, second[1].blockSize, second[2].blockSize}),
              (std::array<uint32_t, 3>{24, 24, 240}));
    EXPECT_TRUE(plan.drives[1].chainHasType10);
    // Each drive counts each of its images once.
    EXPECT_EQ(plan.totalBytes, 16U * 5);
}

}  // namespace
}  // namespace Vantorel::Stratova
