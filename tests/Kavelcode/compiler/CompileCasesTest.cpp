// Runs the compile cases: text files of programs with the assembly text and the error file that each must give.
//
// A case begins with "=== <name>" and holds sections, each introduced by a line "--- <section>":
//   source   the program (required)
//   flags    the compile flags, a decimal number (default 1, quiet)
//   bcm      the whole assembly text; the header's generation time reads <time>
//   errors   the whole error file; the folder of the program reads <dir>
//   library  (empty) the program is a library: its source is a .basl, its output a .lcm
//   file <name>  another file beside the program
// A case without "bcm" expects no assembly file, or leaves it unchecked when it says "bcm unchecked". The assembly
// text of a case that expects one must assemble.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "Common/Text.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

struct CompileCase {
    std::string file;
    std::string name;
    std::map<std::string, std::string> sections;
};

std::vector<CompileCase> LoadCases() {
    std::vector<CompileCase> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(COMPILE_CASES)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        std::string* section = nullptr;
        while (std::getline(in, line)) {
            if (line.starts_with("=== ")) {
                cases.push_back({path.filename().string(), line.substr(4), {}});
                section = nullptr;
            } else if (line.starts_with("--- ") && !cases.empty()) {
                section = &cases.back().sections[line.substr(4)];
            } else if (section != nullptr) {
                *section += line + "\n";
            }
        }
    }
    return cases;
}

std::string WithoutTime(std::string text) {
    static const std::regex time(R"(file generated: [^*]* \*\*\*\*)");
    return std::regex_replace(text, time, "file generated: <time> ****");
}

class CompileCases : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileCases, GiveTheirAssemblyTextAndErrors) {
    const CompileCase& test = GetParam();
    Testing::TemporaryFolder folder;
    const auto& sections = test.sections;
    for (const auto& [section, content] : sections) {
        if (section.starts_with("file ")) {
            folder.Write(section.substr(5), content);
        }
    }
    const bool library = sections.contains("library");
    const std::string source = folder.Write(library ? "prog.basl" : "prog.bas", sections.at("source"));
    const std::string output = library ? "prog.lcm" : "prog.bcm";
    const uint32_t flags = sections.contains("flags") ? std::stoul(sections.at("flags")) : 1;
    const int result = Compile(source.c_str(), "", 1, flags);

    const bool expectsCode = sections.contains("bcm");
    if (expectsCode) {
        ASSERT_TRUE(folder.Has(output));
        const std::string code = ReplaceAll(WithoutTime(folder.Read(output)), ToLower(folder.Path()) + "/", "<dir>/");
        EXPECT_EQ(code, sections.at("bcm")) << test.file << ": " << test.name;
        // What the compiler writes, the assembler takes.
        const std::string assembly = folder.PathOf(output);
        EXPECT_EQ(Assemble(assembly.c_str(), "", 1, 1), 1) << folder.Read("progAsm.err");
    } else if (!sections.contains("bcm unchecked")) {
        EXPECT_FALSE(folder.Has(output)) << test.file << ": " << test.name;
    }
    const std::string errors = ReplaceAll(folder.Read("progComp.err"), folder.Path() + "/", "<dir>/");
    if (sections.contains("errors")) {
        // The file ends with the last record's line feed; the section's own last line feed is not part of it.
        std::string expected = sections.at("errors");
        expected.pop_back();
        EXPECT_EQ(errors, expected) << test.file << ": " << test.name;
    } else {
        EXPECT_EQ(errors, "  0|  0|") << test.file << ": " << test.name;
    }
    EXPECT_EQ(result, errors.starts_with("  0|  0|") ? 1 : 0) << test.file << ": " << test.name;
}

std::string CaseName(const ::testing::TestParamInfo<CompileCase>& info) {
    std::string name = info.param.file.substr(0, info.param.file.find('.')) + "_" + info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, CompileCases, ::testing::ValuesIn(LoadCases()), CaseName);

}  // namespace
}  // namespace Vantorel::Kavelcode
