#include "Common/CMD5.h"

#include <gtest/gtest.h>

namespace Vantorel {
namespace {

TEST(CMD5, GivesTheDigestsOfRfc1321) {
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        // The longest text whose padding fits its block, and the shortest whose padding does not.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(CMD5(text).GetDigestText(), digest) << text;
    }
    EXPECT_EQ(CMD5("abc").GetDigestWords(), (CMD5::Words{0x90015098, 0x3cd24fb0, 0xd6963f7d, 0x28e17f72}));
}

}  // namespace
}  // namespace Vantorel
