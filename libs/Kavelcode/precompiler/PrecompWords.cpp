#include "Kavelcode/precompiler/PrecompWords.h"

#include <unordered_map>

#include "Common/Text.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr CommandWord kCommandWords[] = {
#define COMMAND_WORD(word, token, firstOnly, statusItem) {#word, token, firstOnly, statusItem},
#include "Kavelcode/precompiler/PrecompWords.def"
#undef COMMAND_WORD
};

constexpr ParameterWord kParameterWords[] = {
#define PARAMETER_WORD(word, token, firstOnly) {#word, token, firstOnly},
#include "Kavelcode/precompiler/PrecompWords.def"
#undef PARAMETER_WORD
};

/// Upper-case word to row; the words are all distinct, so the first equal row is the only one.
const std::unordered_map<std::string_view, const CommandWord*>& CommandWordIndex() {
    static const std::unordered_map<std::string_view, const CommandWord*> index = [] {
        std::unordered_map<std::string_view, const CommandWord*> map;
        for (const CommandWord& row : kCommandWords) {
            map.emplace(row.word, &row);
        }
        return map;
    }();
    return index;
}

}  // namespace

std::optional<CommandWord> LookupCommandWord(Dialect dialect, std::string_view word) {
    // No command word is longer than this, so longer words need no upper-case copy.
    constexpr size_t kLongestWord = 14;
    if (word.size() > kLongestWord) {
        return std::nullopt;
    }
    char upper[kLongestWord];
    for (size_t i = 0; i < word.size(); ++i) {
        upper[i] = ToUpper(word[i]);
    }
    const auto found = CommandWordIndex().find(std::string_view(upper, word.size()));
    if (found == CommandWordIndex().end() || (found->second->firstDialectOnly && dialect != Dialect::A)) {
        return std::nullopt;
    }
    return *found->second;
}

std::span<const ParameterWord> ParameterWords() {
    return kParameterWords;
}

}  // namespace Vantorel::Kavelcode::Precompiler
