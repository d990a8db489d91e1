/*
 * Maps keyword names to tokens, and tokens back to the names that reports show, both from
 * kMainKeywordTable. Each index is built on first use and then kept; its names are views of the
 * table's own, which live as long as the program. MainSyntaxErrorHint takes a name as
 * MainTokenName spells it, so the hint rows must match that spelling exactly.
 */
#include "Kavelcode/frontend/MainKeywordTable.h"

#include <unordered_map>

#include "Kavelcode/frontend/TokenNames.h"

namespace Vantorel::Kavelcode {
namespace {

// Indexed by token minus 257: token 260 gives entry 3, "Identifier Expression". The order must
// follow the MainToken numbers.
constexpr std::array<std::string_view, MainToken::kString - MainToken::kFixed + 1> kValueTokenNames = {
    "Fixed Value",   "Float Value", "Hex Value",    "Identifier Expression",
    "Integer Value", "Octal Value", "Remark Token", "String Value",
};

const std::unordered_map<std::string_view, int32_t>& KeywordIndex() {
    static const auto index = [] {
        std::unordered_map<std::string_view, int32_t> rows;
        for (const KeywordRow& row : kMainKeywordTable) {
            rows.emplace(row.name, row.token);
        }
        return rows;
    }();
    return index;
}

/// Keywords by token; a token that two rows share is named by the first.
const std::unordered_map<int32_t, std::string_view>& KeywordNames() {
    static const auto names = [] {
        std::unordered_map<int32_t, std::string_view> rows;
        for (const KeywordRow& row : kMainKeywordTable) {
            rows.emplace(row.token, row.name == "EOF" ? "EOF_" : row.name);
        }
        return rows;
    }();
    return names;
}

constexpr HintRow kHints[] = {
    {"Identifier Expression", "Expected a Numeric or Variable Value"},
    {"'='", "Possible Misspelled Function Name Mistaken for Variable"},
    {"')'", "Function Call or Numeric Expression Not Closed"},
    {"':'", "Possible Missing Argument in Command Call"},
    {"END", "End of Block or Begin of New Line Expected"},
    {"'('", "Expression was expected or parentheses required (\"-(expr)\")"},
    {"'''", "Expression list or comment required before END statement"},
};

}  // namespace

int32_t LookupMainKeyword(std::string_view name) {
    const auto row = KeywordIndex().find(name);
    return row != KeywordIndex().end() ? row->second : MainToken::kIdentifier;
}

std::string MainTokenName(int32_t token) {
    if (token >= MainToken::kFixed && token <= MainToken::kString) {
        return std::string(kValueTokenNames[token - MainToken::kFixed]);
    }
    if (token > MainToken::kString && token <= MainToken::kLastKeyword) {
        // at throws std::out_of_range for a number in the keyword range that no row carries.
        return std::string(KeywordNames().at(token));
    }
    return CharacterTokenName(token);
}

std::string_view MainSyntaxErrorHint(std::string_view tokenName) {
    return FindHint(kHints, tokenName);
}

}  // namespace Vantorel::Kavelcode
