// The language reference stays true: every example builds as the reference says a reader would use it, and its lists
// of keywords and of the words that a source's commands take are those of the compiler and the precompiler.
//
// An example is a code block whose info string is "basic" and one word more: "program" stands for a whole source,
// built beside the sources of examples/programs; "declarations", "statements" and "function" for a fragment, which
// is built inside the DECLARATIONS section, the PROGRAM section, or after the program. The keywords are the block
// "text keywords".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "Common/CStdioMemFile.h"
#include "Kavelcode/frontend/MainKeywordTable.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

/// A code block of the reference.
struct Block {
    int line = 0;  ///< of its opening fence
    std::string language;
    std::string kind;
    std::string text;
};

/// The words, in upper case and written as code, of the reference's section that the heading begins.
std::set<std::string> WordsOfSection(const std::string& heading) {
    std::ifstream in(LANGUAGE_REFERENCE);
    std::string text;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) {
            inside = line == heading;
        } else if (inside) {
            text += line + "\n";
        }
    }
    static const std::regex word("`([A-Z][A-Z0-9_]*)`");
    std::set<std::string> words;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), word); match != std::sregex_iterator(); ++match) {
        words.insert((*match)[1]);
    }
    return words;
}

std::set<std::string> MainKeywords() {
    std::set<std::string> keywords;
    for (const KeywordRow& row : kMainKeywordTable) {
        keywords.emplace(row.name);
    }
    return keywords;
}

std::vector<Block> BlocksOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<Block> blocks;
    Block* open = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (open != nullptr) {
            if (line.starts_with("```")) {
                open = nullptr;
            } else {
                open->text += line + "\n";
            }
        } else if (line.starts_with("```")) {
            std::istringstream words(line.substr(3));
            blocks.push_back({.line = number});
            words >> blocks.back().language >> blocks.back().kind;
            open = &blocks.back();
        }
    }
    return blocks;
}

/// The source that a reader makes of an example.
std::optional<std::string> SourceOf(const Block& example) {
    static const std::map<std::string, std::pair<std::string_view, std::string_view>> kFrames = {
        {"program", {"", ""}},
        {"declarations", {"DECLARATIONS\n", "END DECLARATIONS\nPROGRAM\nREM\nEND PROGRAM\n"}},
        {"statements", {"PROGRAM\n", "END PROGRAM\n"}},
        {"function", {"PROGRAM\nREM\nEND PROGRAM\n", ""}},
    };
    const auto frame = kFrames.find(example.kind);
    if (frame == kFrames.end()) {
        return std::nullopt;
    }
    return std::string(frame->second.first) + example.text + std::string(frame->second.second);
}

/// Precompiles, compiles and assembles a source with the axis names that the host library gives every build; the
/// failed step and its error file's text when one fails.
std::string Build(const std::string& source) {
    CStdioMemFile axes(
        std::string("DEFINE X 0\nDEFINE Y 1\nDEFINE Z 2\nDEFINE U 3\nDEFINE A 4\nDEFINE B 5\n"
                    "DEFINE C 6\nDEFINE D 7\nDEFINE XX 8\nDEFINE YY 9\n"));
    const bool library = source.ends_with(".kvl");
    const std::string base = source.substr(0, source.rfind('.'));
    const std::string compiled = base + (library ? ".basl" : ".bas");
    const std::string assembly = base + (library ? ".lcm" : ".bcm");
    if (PreCompile(source.c_str(), "", KAVELCODE_GRAMMAR_AXES, KAVELCODE_PRECOMPILE_QUIET, &axes) != 1 ||
        Compile(compiled.c_str(), "", 1, KAVELCODE_COMPILE_QUIET) != 1) {
        std::ifstream errors(base + "Comp.err");
        return "did not compile:\n" + std::string(std::istreambuf_iterator<char>(errors), {});
    }
    if (Assemble(assembly.c_str(), "", 1, KAVELCODE_ASSEMBLE_QUIET) != 1) {
        std::ifstream errors(base + "Asm.err");
        return "did not assemble:\n" + std::string(std::istreambuf_iterator<char>(errors), {});
    }
    return "";
}

TEST(LanguageReference, EveryExampleBuilds) {
    Testing::TemporaryFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLE_PROGRAMS)) {
        std::filesystem::copy(entry.path(), folder.PathOf(entry.path().filename().string()));
    }
    // The programs' libraries first, so that they link.
    for (const std::string& file : folder.Files()) {
        if (file.ends_with(".kvl")) {
            ASSERT_EQ(Build(folder.PathOf(file)), "") << file;
        }
    }
    const std::vector<Block> blocks = BlocksOf(LANGUAGE_REFERENCE);
    ASSERT_TRUE(std::ranges::any_of(blocks, [](const Block& block) { return block.kind == "program"; }));
    for (const Block& example : blocks) {
        if (example.language != "basic") {
            continue;
        }
        const std::optional<std::string> source = SourceOf(example);
        if (!source) {
            ADD_FAILURE() << "the example at line " << example.line << " is of no known kind: '" << example.kind << "'";
            continue;
        }
        const std::string path = folder.Write("example" + std::to_string(example.line) + ".kv", *source);
        EXPECT_EQ(Build(path), "") << "the example at line " << example.line << ", built as:\n" << *source;
    }
}

TEST(LanguageReference, ListsEveryKeyword) {
    std::set<std::string> listed;
    for (const Block& block : BlocksOf(LANGUAGE_REFERENCE)) {
        if (block.language == "text" && block.kind == "keywords") {
            std::istringstream words(block.text);
            listed.insert(std::istream_iterator<std::string>(words), {});
        }
    }
    EXPECT_EQ(listed, MainKeywords());
}

// A source's command words are no names anywhere, and the words that its commands take no names inside a command;
// those that are keywords are no names in any case.
TEST(LanguageReference, NamesEveryWordThatASourceTakes) {
    const std::set<std::string> commandSection = WordsOfSection("## Command words of the source dialects");
    for (const std::string_view word : {
#define COMMAND_WORD(word, token, firstDialectOnly, statusItem) #word,
#include "Kavelcode/precompiler/PrecompWords.def"
#undef COMMAND_WORD
         }) {
        EXPECT_TRUE(commandSection.contains(std::string(word))) << "the command word " << word;
    }
    const std::set<std::string> keywords = MainKeywords();
    const std::set<std::string> namesSection = WordsOfSection("## Names that cannot be used");
    for (const std::string_view word : {
#define PARAMETER_WORD(word, token, firstDialectOnly) #word,
#include "Kavelcode/precompiler/PrecompWords.def"
#undef PARAMETER_WORD
         }) {
        if (!keywords.contains(std::string(word))) {
            EXPECT_TRUE(namesSection.contains(std::string(word))) << "the word of a command " << word;
        }
    }
}

}  // namespace
}  // namespace Vantorel::Kavelcode
