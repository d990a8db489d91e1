/*
 * Puts files of the same name but different content in several folders, so that the content
 * returned tells which place of the search won. Each call passes the including file, the name as
 * written and the include folder, which may be empty.
 */
#include "Kavelcode/frontend/IncludeSearch.h"

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

using Testing::TemporaryFolder;

TEST(IncludeSearch, TriesTheIncludingFolderThenTheNameThenTheIncludeFolder) {
    TemporaryFolder folder;
    folder.Write("lib/both.basi", "from the include folder");
    folder.Write("prog/both.basi", "from beside the program");
    folder.Write("lib/only.basi", "only in the include folder");
    const std::string program = folder.PathOf("prog/main.bas");
    const std::string library = folder.PathOf("lib");

    // Both folders hold both.basi; the one beside the program wins over the include folder.
    const std::optional<IncludeFile> beside = FindIncludeFile(program, "both.basi", library);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->content, "from beside the program");
    EXPECT_EQ(beside->path, folder.PathOf("prog/both.basi"));

    // No include folder is given and prog/ holds no such path, so only the name as written can
    // lead to the file.
    const std::optional<IncludeFile> asWritten = FindIncludeFile(program, folder.PathOf("lib/both.basi"), "");
    ASSERT_TRUE(asWritten);
    EXPECT_EQ(asWritten->content, "from the include folder");

    // The file is called only.basi, so it is found despite the difference in letter case.
    const std::optional<IncludeFile> inLibrary = FindIncludeFile(program, "ONLY.BASI", library);
    ASSERT_TRUE(inLibrary);
    EXPECT_EQ(inLibrary->content, "only in the include folder");

    // A name written with backslashes names the file that was opened with this system's separator.
    folder.Write("prog/new/two.basi", "in a folder of its own");
    const std::optional<IncludeFile> nested = FindIncludeFile(program, "new\\two.basi", "");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->path, folder.PathOf("prog/new/two.basi"));

    // The file exists in lib, but an empty include folder leaves that place out of the search.
    EXPECT_FALSE(FindIncludeFile(program, "only.basi", ""));
    // A program path without a folder part and a name found nowhere give an empty result.
    EXPECT_FALSE(FindIncludeFile("main.bas", "none.basi", library));
}

}  // namespace
}  // namespace Vantorel::Kavelcode
