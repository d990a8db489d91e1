/*
 * Checks the readers of firmware and plug-in image files, with small files built in memory and
 * then damaged one way at a time. A firmware failure must carry the step and text of the check
 * that caught it, so each damaged file has to pass the earlier checks. The whole files show what
 * is read and which image is selected.
 */
#include <gtest/gtest.h>

#include "Core/requests/FirmwareImageFile.h"
#include "Core/requests/ImageFixtures.h"
#include "Core/requests/PluginImageFile.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

// The three letters fill a little-endian word with a zero on top, 0x00636261, so both ways of
// computing must agree. An empty input gives 0.
TEST(ImageChecksum, FoldsEachHalfOfAWordAndPadsALastShortWord) {
    EXPECT_EQ(ImageChecksum("abc"), 0xC0044BA4U);
    uint32_t checksum = 0;
    UpdateImageChecksum(checksum, 0x00636261);
    EXPECT_EQ(checksum, 0xC0044BA4U);
    EXPECT_EQ(ImageChecksum(""), 0U);
}

struct FirmwareCase {
    std::string label;
    std::string file;
    uint32_t step;
    std::string text;
};

TEST(FirmwareImageFile, DamagedFilesFailWithTheirStep) {
    std::string changed = FirmwareFile({{}});
    // The file checksum isn't renewed, so it no longer fits and the reader stops at step 6.
    changed[30] ^= 1;
    std::string truncated = FirmwareFile({{}});
    // Cuts into the image's data. The case below renews the file checksum, since otherwise step 6
    // would hide the missing bytes.
    truncated.resize(truncated.size() - 4);
    const FirmwareCase cases[] = {
        {"short header", "\x01\x02\x03\x04\x05", 5, "Error reading \".lodv\" file/n"},
        {"one changed byte", changed, 6, "Image file f.lodv is corrupted"},
        {"21 images", FirmwareFile(std::vector<ImageSpec>(21)), 7, "Too many images to process in f.lodv"},
        {"a name of 50", FirmwareFile({{.name = std::string(50, 'n')}}), 8, "Found a load image name that is too long"},
        {"an image checksum", FirmwareFile({{}, {.wrongChecksum = true}}), 9,
         "Failed to verify the checksum for image"},
        {"family 2", FirmwareFile({{.family = 2}}), 10,
         "Found Family Type, Drive Type, or Drive Rev. parameters out of range in f.lodv"},
        {"type 11", FirmwareFile({{.deviceType = 11}}), 10,
         "Found Family Type, Drive Type, or Drive Rev. parameters out of range in f.lodv"},
        {"revisions reversed", FirmwareFile({{.firstRevision = 4, .lastRevision = 3}}), 10,
         "Found Family Type, Drive Type, or Drive Rev. parameters out of range in f.lodv"},
        {"data past the end", WithFileChecksum(truncated), 5, "Error reading \".lodv\" file/n"},
        {"a record past the end", FirmwareFile({{}}, 2), 5, "Error reading \".lodv\" file/n"},
    };
    for (const FirmwareCase& test : cases) {
        try {
            ReadFirmwareImageFile(test.file, "f.lodv");
            // Reached only when the reader accepts the damaged file.
            ADD_FAILURE() << test.label;
        } catch (const FirmwareStepError& error) {
            EXPECT_EQ(error.Code(), ErrorCode::FirmwareLoadFailed) << test.label;
            EXPECT_EQ(error.Step(), test.step) << test.label;
            EXPECT_EQ(error.Text(), test.text) << test.label;
        }
    }
}

// When several images cover a revision, the later one in the file wins: revision 3 gets image 1,
// though image 0 covers 0 to 9. Both ends of a range count, so 10 finds nothing. A name of 49
// characters is still accepted, and the data lengths of 6, 1 and 3 bytes show that padding isn't
// kept.
TEST(FirmwareImageFile, SelectsTheLatestImageForEachRevision) {
    const std::string file =
        FirmwareFile({{.name = std::string(49, 'a'), .data = "ragged", .deviceType = 2},
                      {.name = "later", .data = "x", .deviceType = 2, .firstRevision = 3, .lastRevision = 3},
                      {.name = "last", .data = "odd", .family = 0}});
    const FirmwareImageFile images = ReadFirmwareImageFile(file, "f");
    ASSERT_EQ(images.images.size(), 3U);
    EXPECT_EQ(images.images[0].data, "ragged");
    EXPECT_EQ(images.Select(1, 2, 2), 0U);
    EXPECT_EQ(images.Select(1, 2, 3), 1U);
    EXPECT_EQ(images.Select(0, 7, 9), 2U);
    EXPECT_EQ(images.Select(0, 2, 3), std::nullopt);
    EXPECT_EQ(images.Select(1, 2, 10), std::nullopt);
    // A negative count reads as no images rather than as an error.
    EXPECT_TRUE(ReadFirmwareImageFile(FirmwareFile({{}}, -3), "f").images.empty());
}

// The first two words are the file's checksum and the firmware's, and the file's covers only what
// follows them, from byte 8. The shortened files therefore get a new checksum from there, so that
// the length check is what refuses them. A count of -2 is used because -1 tells the fixture to
// write the true count.
TEST(PluginImageFile, ShortAndDamagedFilesAreRefusedWhole) {
    const std::string whole = PluginFile({});
    std::string corrupt = whole;
    // Byte 40 lies among the data words, which the checksum covers.
    corrupt[40] ^= 1;
    const std::pair<std::string, std::string> cases[] = {
        {whole.substr(0, 3), "CRC Value is not present"},
        {whole.substr(0, 6), "Firmware CRC Value is not present"},
        {corrupt, "file corrupt, CRC error"},
        {WithFileChecksum(whole.substr(0, 20), 8), "Invalid file length"},
        {WithFileChecksum(whole.substr(0, whole.size() - 2), 8), "Invalid file length"},
        {PluginFile({.count = -1 - 1}), "Invalid file length"},
    };
    for (const auto& [file, text] : cases) {
        EXPECT_EQ(Attempt([&] { ReadPluginImageFile(file); }), Failure(ErrorCode::InvalidPluginImage, text)) << text;
    }
    const PluginImage image = ReadPluginImageFile(whole);
    EXPECT_EQ(image.words, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(image.firmwareChecksum, 0xF00DU);
    EXPECT_EQ(image.loadAddress, 0x90000000U);
}

}  // namespace
}  // namespace Vantorel::Stratova
