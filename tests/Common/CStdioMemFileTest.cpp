#include "Common/CStdioMemFile.h"

#include <gmock/gmock.h>

namespace Vantorel {
namespace {

using Origin = CStdioMemFile::Origin;
using testing::ElementsAre;

std::vector<std::string> LinesOf(std::string content) {
    CStdioMemFile file(std::move(content));
    std::vector<std::string> lines;
    for (std::string line; file.ReadString(line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(CStdioMemFile, ReadsLinesWithoutTranslatingTheirEnds) {
    EXPECT_THAT(LinesOf("a\r\nb"), ElementsAre("a\r", "b"));
    EXPECT_THAT(LinesOf("a\n\nb\n"), ElementsAre("a", "", "b"));
    EXPECT_THAT(LinesOf(""), ElementsAre());
}

TEST(CStdioMemFile, WritesAndReadsAtItsPosition) {
    CStdioMemFile file;
    file.WriteString("dropped");
    file.Close();
    file.WriteString("abcdef");
    EXPECT_EQ(file.Seek(-2, Origin::Current), 4U);
    file.WriteString("XYZ");
    file.Seek(1, Origin::Begin);
    file.Write("-", 1);

    char buffer[16] = "";
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5U);
    EXPECT_STREQ(buffer, "cdXYZ");
    EXPECT_EQ(file.Detach(), "a-cdXYZ");
    EXPECT_EQ(file.GetLength(), 0U);
}

}  // namespace
}  // namespace Vantorel
