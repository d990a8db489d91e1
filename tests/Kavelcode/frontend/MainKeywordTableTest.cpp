/*
 * Checks the table that turns keywords into token numbers, and the way back from a number to the
 * name and hint used in syntax errors. The lookup goes by the exact upper-case spelling and falls
 * back to the identifier token, so it has no failure value.
 */
#include "Kavelcode/frontend/MainKeywordTable.h"

#include <gtest/gtest.h>

namespace Vantorel::Kavelcode {
namespace {

TEST(MainKeywordTable, KeywordsAreMatchedExactlyAndOtherNamesAreIdentifiers) {
    EXPECT_EQ(kMainKeywordTable.size(), 311u);
    EXPECT_EQ(LookupMainKeyword("REMARKTKN"), MainToken::kRemark);
    EXPECT_EQ(LookupMainKeyword("STRINGTKN"), MainToken::kString);
    EXPECT_EQ(LookupMainKeyword("PRINT"), 331);
    EXPECT_EQ(LookupMainKeyword("FEEDBACKTUNING"), 573);
    // Lower case does not match, so a caller has to convert a word first.
    EXPECT_EQ(LookupMainKeyword("print"), MainToken::kIdentifier);
    EXPECT_EQ(LookupMainKeyword("PRINTX"), MainToken::kIdentifier);
    // Checked while compiling, which also shows that MainKeywordToken can be used in constants.
    static_assert(MainKeywordToken("END") == 294 && MainKeywordToken("PROGRAM") == 332);
}

TEST(MainKeywordTable, TokensAreNamedForReports) {
    // Characters that cannot be shown are named by number, except those with a usual escape, such
    // as tab. 573 is the last named token, and 574 falls back to the "char" form.
    const struct {
        int32_t token;
        std::string_view name;
    } cases[] = {
        {0, "[end of file]"},
        {9, "'\\t'"},
        {13, "'\\r'"},
        {1, "char 1"},
        {'(', "'('"},
        {'|', "'|'"},
        {127, "char 127"},
        {200, "char 200"},
        {256, "[error]"},
        {257, "Fixed Value"},
        {260, "Identifier Expression"},
        {263, "Remark Token"},
        {264, "String Value"},
        {265, "RAND"},
        {296, "EOF_"},
        {573, "FEEDBACKTUNING"},
        {574, "char 574"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(MainTokenName(each.token), each.name) << each.token;
    }
    // The hint is looked up by the token's name as text, so the apostrophe is passed in its quoted
    // form. A name without a hint gives an empty text.
    EXPECT_EQ(MainSyntaxErrorHint("END"), "End of Block or Begin of New Line Expected");
    EXPECT_EQ(MainSyntaxErrorHint("'''"), "Expression list or comment required before END statement");
    EXPECT_EQ(MainSyntaxErrorHint("PRINT"), "");
}

}  // namespace
}  // namespace Vantorel::Kavelcode
