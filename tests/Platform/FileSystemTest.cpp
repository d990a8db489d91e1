/*
 * Tests the file functions on real files, with a new temporary folder for each test. They cover
 * how a path is matched to what is on the disk, how failures are told, and how a file's content is
 * replaced. A replacement must appear whole or not at all, so several tests end by listing the
 * folder to show that no working file stays behind.
 */
#include "Platform/FileSystem.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "support/TemporaryFolder.h"

namespace Vantorel::Platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct FileSystem : testing::Test {
    Testing::TemporaryFolder folder;
};

TEST_F(FileSystem, FindsFilesByEitherSeparatorAndInAnyCase) {
    // The two names differ only in case, so the test needs a file system that tells them apart.
    folder.Write("Lib/Motion.kvi", "exact\r\n");
    folder.Write("Lib/MOTION.KVI", "upper");

    EXPECT_EQ(ReadFile(folder.PathOf("Lib\\Motion.kvi")), "exact\r\n");
    // Neither name matches exactly here, and the one in capitals, first in byte order, is taken.
    EXPECT_EQ(ReadFile(folder.PathOf("lib/motion.kvi")), "upper");
    // Folders that exist get the spelling they have on the disk, while the absent last part keeps
    // the one given.
    EXPECT_EQ(AbsolutePath(folder.PathOf("LIB/../lib\\New.txt")), folder.PathOf("Lib/New.txt"));
    EXPECT_EQ(ReadFile(folder.PathOf("Lib/absent")), std::nullopt);
    EXPECT_EQ(ReadFile(folder.PathOf("Lib")), std::nullopt);
    EXPECT_EQ(ReadFile(""), std::nullopt);
}

TEST_F(FileSystem, ReplacingKeepsLinksAndPermissions) {
    const std::string file = folder.Write("real", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file, folder.PathOf("link"));

    ASSERT_TRUE(ReplaceFile(folder.PathOf("link"), "new"));
    // Had the link itself been replaced, this file would still hold the old text.
    EXPECT_EQ(folder.Read("real"), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(folder.Files(), ElementsAre("link", "real"));
}

TEST_F(FileSystem, AFailedWriteIsReportedAndAFailedReplaceLeavesTheOldFile) {
    const std::string file = folder.Write("kept", "old");
    // /dev/full can be opened but refuses every write, so the failure shows only once data is
    // written out.
    EXPECT_FALSE(WriteFile("/dev/full", "x"));
    EXPECT_FALSE(ReplaceFile(folder.PathOf("absent/new"), "x"));

    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // Only the soft limit drops to 4 bytes; the hard one stays, so that the old limit can be set
    // again.
    const rlimit tiny{4, unlimited.rlim_max};
    // Passing the limit raises SIGXFSZ, which would end the process; when it is ignored, the write
    // fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // The result is kept until the limit is lifted, as the test's own output may go to a file too.
    const bool replaced = ReplaceFile(file, "more than fits");
    ::setrlimit(RLIMIT_FSIZE, &unlimited);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(folder.Read("kept"), "old");
    EXPECT_THAT(folder.Files(), ElementsAre("kept"));
}

TEST_F(FileSystem, AReplacementTakesThePlaceOfTheOldFileOnlyWhenCommitted) {
    folder.Write("kept", "old");
    {
        // Leaving the block without Commit drops the new text.
        FileReplacement dropped(folder.PathOf("kept"));
        ASSERT_TRUE(dropped.IsOpen());
        EXPECT_TRUE(dropped.Write("new"));
    }
    EXPECT_EQ(folder.Read("kept"), "old");
    EXPECT_THAT(folder.Files(), ElementsAre("kept"));

    FileReplacement file(folder.PathOf("kept"));
    EXPECT_TRUE(file.Write("ne"));
    // Writes follow one another: "ne" and "w" make "new".
    EXPECT_TRUE(file.Write("w"));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(folder.Read("kept"), "new");
    EXPECT_THAT(folder.Files(), ElementsAre("kept"));
}

TEST_F(FileSystem, TellsWhereAFileCouldBeReplacedWithoutCreatingAnything) {
    folder.Write("Sub/Old.txt", "old");
    EXPECT_TRUE(CanReplaceFile(folder.PathOf("sub/new")));
    EXPECT_TRUE(CanReplaceFile(folder.PathOf("sub\\old.TXT")));
    EXPECT_FALSE(CanReplaceFile(folder.PathOf("Sub")));
    EXPECT_FALSE(CanReplaceFile(folder.PathOf("absent/new")));
    // A file stands where the path needs a folder.
    EXPECT_FALSE(CanReplaceFile(folder.PathOf("Sub/Old.txt/inside")));
    EXPECT_THAT(folder.Files(), ElementsAre("Sub/Old.txt"));
    // A folder gives no time, though it exists.
    EXPECT_EQ(FileModifiedTime(folder.PathOf("Sub")), std::nullopt);
    EXPECT_NE(FileModifiedTime(folder.PathOf("sub/old.txt")), std::nullopt);
}

}  // namespace
}  // namespace Vantorel::Platform
