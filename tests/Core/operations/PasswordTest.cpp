/*
 * Checks how a controller's password is replaced. The controller holds four digest words in
 * consecutive parameters; dllSetPassword reads them, compares them with the digest of the old
 * password and then writes the digest of the new one. The fixture seeds and reads those words
 * directly, so the tests can tell what was stored from what was reported.
 */
#include <gtest/gtest.h>

#include "Common/CMD5.h"
#include "Core/link/CommandChannel.h"
#include "ParameterControllers.h"
#include "stratova/parameters.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr uint32_t kFirstWord = 119;  // NLPW0 to NLPW3 follow each other

struct Passwords : ParameterControllers {
    void StorePassword(std::string_view password) {
        // The text is hashed exactly as given, while dllSetPassword turns its arguments to upper
        // case first. A password seeded here must be in capitals to be matched.
        const CMD5::Words words = CMD5(password).GetDigestWords();
        for (uint32_t word = 0; word < 4; ++word) {
            Store(kFirstWord + word, 0, words[word]);
        }
    }
    CMD5::Words StoredWords() {
        CMD5::Words words{};
        for (uint32_t word = 0; word < 4; ++word) {
            // Stored hands back wider bits, of which a digest word needs the low 32.
            words[word] = static_cast<uint32_t>(Stored(kFirstWord + word, 0).bits);
        }
        return words;
    }
};

TEST_F(Passwords, ReplaceTheDigestOnlyAfterTheOldOneMatches) {
    StorePassword("OPEN SESAME");
    EXPECT_EQ(Call(dllSetPassword, 0U, "open sesame", "Kept"), kSuccess);
    EXPECT_EQ(StoredWords(), CMD5("KEPT").GetDigestWords());
    auto calls = TakeCalls();
    // Four reads come first and four writes after them, one per digest word, so nothing is
    // overwritten before the whole old digest is known.
    ASSERT_EQ(calls.size(), 8U);
    for (uint32_t word = 0; word < 4; ++word) {
        EXPECT_EQ(calls[word].command, 42U);
        EXPECT_EQ(calls[4 + word].command, 44U);
        EXPECT_EQ(calls[4 + word].arguments[0], kFirstWord + word);
        EXPECT_EQ(calls[4 + word].arguments[1], StoredWords()[word]);
        EXPECT_EQ(calls[4 + word].routingTarget, kControllerItself);
    }

    // The old password stopped being valid with the first change. The four words must stay those
    // of "KEPT", without a single write being sent.
    EXPECT_EQ(Call(dllSetPassword, 0U, "open sesame", "other"), Failure(ErrorCode::PasswordMismatch));
    EXPECT_EQ(StoredWords(), CMD5("KEPT").GetDigestWords());
    calls = TakeCalls();
    EXPECT_EQ(std::ranges::count(calls, 44, &Simulator::Call::command), 0);

    EXPECT_EQ(Call(dllSetPassword, 0U, "kept", ""), kSuccess);
    EXPECT_EQ(StoredWords(), CMD5("").GetDigestWords());
    EXPECT_EQ(Call(dllSetPassword, 1024U, "", ""), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllSetPassword, 0U, nullptr, ""), Failure(ErrorCode::NullArgument));
}

}  // namespace
}  // namespace Vantorel::Stratova
