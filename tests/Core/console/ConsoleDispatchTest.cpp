#include <gtest/gtest.h>

#include <sstream>

#include "ConsoleFixture.h"
#include "Core/console/ConsoleCommandTable.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Failure;

TEST(ConsoleDispatch, ShowCommandsListsEveryKeywordInByteOrder) {
    const Testing::Outcome shown = Console("SHOW commands");
    ASSERT_EQ(shown.code, ErrorCode::NoError);
    std::vector<std::string> keywords;
    std::istringstream lines(shown.text);
    for (std::string keyword; std::getline(lines, keyword);) {
        keywords.push_back(keyword);
    }
    EXPECT_EQ(keywords.size(), 151U);
    EXPECT_TRUE(std::ranges::is_sorted(keywords));
    EXPECT_TRUE(shown.text.ends_with("WRITEINPUTDATA\n"));
    EXPECT_EQ(keywords.front(), "ABORTALLAXIS");
}
}  // namespace
}  // namespace Vantorel::Stratova
