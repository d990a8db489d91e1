// Runs the cases of cases/*.txt through the precompiler, each in a folder of its own.
//
// A case file holds cases, each begun by a line "=== title" and made of sections, each begun by a line "name:".
//   options: ...      on its own line: "dialect=B" or "dialect=N" (a grammar mode), "flags=N" (added to the quiet
//   flag),
//                     "include=FOLDER" (the include folder, in the case's folder)
//   source:           the program, written as prog.kv
//   axes:             the caller's axis definitions, in place of the usual ones
//   file NAME:        another file of the case, such as an include file
//   output:           the expected prog.bas; a '$' ends each line that ends with a line end, and is not part of it.
//                     Without this section the run must write no prog.bas.
//   basi NAME:        the expected precompiled include file, in the same form
//   errors:           the expected records of the error file, one a line, with paths taken relative to the folder
//   trace:            the expected parse trace, with every state number written as '#'
//   declare:          declarations that the compiler needs for the output of a command file (see below)
// Lines that begin with '#' outside sections are comments. A case without errors must succeed.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "Common/CStdioMemFile.h"
#include "Common/Text.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

using Testing::TemporaryFolder;

constexpr std::string_view kDefaultAxes = "DEFINE X 0\nDEFINE Y 1\nDEFINE Z 2\nDEFINE U 3\n";

struct Case {
    std::string name;
    std::map<std::string, std::string> sections;
};

void PrintTo(const Case& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool IsSectionHeader(std::string_view line) {
    return line == "source:" || line == "output:" || line == "declare:" || line == "errors:" || line == "axes:" ||
           line == "trace:" || ((line.starts_with("file ") || line.starts_with("basi ")) && line.ends_with(':'));
}

std::vector<Case> LoadCases() {
    std::vector<Case> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CASES_DIR)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string text = ReadText(file);
        std::string_view cursor = text;
        std::string* section = nullptr;
        int number = 0;
        while (!cursor.empty()) {
            const std::string_view line = TakeLine(cursor);
            if (line.starts_with("=== ")) {
                cases.push_back({fmt::format("{}_{}", ReplaceAll(file.stem().string(), "-", "_"), ++number), {}});
                section = nullptr;
            } else if (!cases.empty() && line.starts_with("options: ")) {
                cases.back().sections["options"] = std::string(line.substr(9)) + "\n";
                section = nullptr;
            } else if (!cases.empty() && IsSectionHeader(line)) {
                section = &cases.back().sections[std::string(line.substr(0, line.size() - 1))];
            } else if (section != nullptr) {
                *section += std::string(line) + "\n";
            }  // else a comment
        }
    }
    // A blank line ends a section; it is not part of it.
    for (Case& testCase : cases) {
        for (auto& [name, text] : testCase.sections) {
            while (text.ends_with("\n\n")) {
                text.pop_back();
            }
        }
    }
    return cases;
}

/// The text of an expectation, in which a '$' stands for a line end at the end of a line.
std::string Marked(const std::string& text) {
    std::string result;
    std::string_view cursor = text;
    while (!cursor.empty()) {
        const std::string_view line = TakeLine(cursor);
        result += line.ends_with('$') ? std::string(line.substr(0, line.size() - 1)) + "\n" : std::string(line);
    }
    return result;
}

std::string Option(const Case& testCase, std::string_view key) {
    const auto found = testCase.sections.find("options");
    if (found == testCase.sections.end()) {
        return {};
    }
    for (std::string_view cursor = found->second; !cursor.empty();) {
        std::string_view word = TakeUntil(cursor, ' ');
        word = Trim(word, " \n");
        if (word.starts_with(std::string(key) + "=")) {
            return std::string(word.substr(key.size() + 1));
        }
    }
    return {};
}

/// The records of an error file, one a line, after checking its count header.
std::string Records(const std::string& errorFile, const std::string& folder) {
    const std::string text = ReplaceAll(errorFile, folder + "/", "");
    std::string_view cursor = text;
    const std::string_view header = cursor.substr(0, 8);
    cursor.remove_prefix(std::min<size_t>(8, cursor.size()));
    std::string records;
    int count = 0;
    while (cursor.starts_with("\n\n")) {
        cursor.remove_prefix(2);
        const size_t end = cursor.find("|\n");
        records += std::string(cursor.substr(0, end + 1)) + "\n";
        cursor.remove_prefix(std::min(end + 2, cursor.size()));
        ++count;
    }
    EXPECT_EQ(header, fmt::format("{:3}|{:3}|", count, 0)) << text;
    EXPECT_TRUE(cursor.empty()) << "left in the error file: " << cursor;
    return records;
}

uint32_t GrammarMode(const std::string& dialect) {
    return dialect.empty() ? 1 : dialect == "B" ? 0 : static_cast<uint32_t>(std::stoul(dialect));
}

class PrecompilerCases : public ::testing::TestWithParam<Case> {};

TEST_P(PrecompilerCases, GiveTheirOutputAndRecords) {
    const Case& testCase = GetParam();
    const auto section = [&](const std::string& name) {
        const auto found = testCase.sections.find(name);
        return found == testCase.sections.end() ? std::string() : found->second;
    };
    TemporaryFolder folder;
    for (const auto& [name, text] : testCase.sections) {
        if (name.starts_with("file ")) {
            folder.Write(name.substr(5), text);
        }
    }
    const std::string source = folder.Write("prog.kv", section("source"));
    CStdioMemFile axes(testCase.sections.contains("axes") ? section("axes") : std::string(kDefaultAxes));
    const uint32_t flags = 1 + static_cast<uint32_t>(std::stoul("0" + Option(testCase, "flags")));
    const std::string include = Option(testCase, "include");
    const bool succeeded = PreCompile(source.c_str(), include.empty() ? "" : folder.PathOf(include).c_str(),
                                      GrammarMode(Option(testCase, "dialect")), flags, &axes) == 1;

    if (testCase.sections.contains("output")) {
        EXPECT_EQ(folder.Read("prog.bas"), Marked(section("output")));
    } else {
        EXPECT_FALSE(folder.Has("prog.bas"));
    }
    if (testCase.sections.contains("trace")) {
        // The trace is named after the folder of the source, and so lies beside that folder.
        const std::string tracePath = folder.Path() + "preydb.err";
        std::ifstream trace(tracePath);
        std::stringstream text;
        text << trace.rdbuf();
        std::filesystem::remove(tracePath);
        EXPECT_EQ(std::regex_replace(text.str(), std::regex("state [0-9]+"), "state #"), section("trace"));
    }
    for (const auto& [name, text] : testCase.sections) {
        if (name.starts_with("basi ")) {
            EXPECT_EQ(folder.Read(name.substr(5)), Marked(text)) << name;
        }
    }
    const std::string records = Records(folder.Read("progComp.err"), folder.Path());
    EXPECT_EQ(records, section("errors"));
    EXPECT_EQ(succeeded, section("errors").empty());
}

/// The case files whose outputs are whole commands: their text, in a program, must compile.
bool IsCommandFile(const std::string& name) {
    for (const std::string_view file :
         {"every_command_a_", "every_command_b_", "motion_", "pso_", "status_", "axis_lists_"}) {
        if (name.starts_with(file)) {
            return true;
        }
    }
    return false;
}

/// Command cases that show the text of a short example, which the compiler rightly refuses: the example lacks an
/// operand that the command needs (PSOPULSE's total time, DATAACQ READ's count, a parallel DOUT's value, a PVT
/// target's velocity, PROGRAM RUN's program), uses SET without the POSOFFSET or SCALEFACTOR it belongs to, or names
/// an axis variable or parameter that the program does not have. "Commands with every operand" shows the same
/// commands compiling.
bool LacksWhatTheCompilerNeeds(const std::string& name) {
    for (const std::string_view open :
         {"axis_lists_2", "every_command_a_1", "every_command_a_2", "every_command_a_3", "every_command_b_1",
          "every_command_b_2", "motion_1", "motion_3", "pso_1", "status_1"}) {
        if (name == open) {
            return true;
        }
    }
    return false;
}

/// The command cases that succeed and show every operand that their commands need.
std::vector<Case> CompilingCommandCases() {
    std::vector<Case> cases;
    for (Case& testCase : LoadCases()) {
        if (IsCommandFile(testCase.name) && testCase.sections.contains("output") &&
            !testCase.sections.contains("errors") && !LacksWhatTheCompilerNeeds(testCase.name)) {
            cases.push_back(std::move(testCase));
        }
    }
    return cases;
}

class CommandCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandCases, GiveTextThatCompiles) {
    const Case& testCase = GetParam();
    const auto declare = testCase.sections.find("declare");
    TemporaryFolder folder;
    folder.Write("prog.bas",
                 (declare == testCase.sections.end() ? std::string()
                                                     : "DECLARATIONS\n" + declare->second + "END DECLARATIONS\n") +
                     "PROGRAM\n" + Marked(testCase.sections.at("output")) + "END PROGRAM\n");
    EXPECT_EQ(Compile(folder.PathOf("prog.bas").c_str(), nullptr, 0, KAVELCODE_COMPILE_QUIET), 1)
        << folder.Read("progComp.err");
}

INSTANTIATE_TEST_SUITE_P(Files, PrecompilerCases, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Files, CommandCases, ::testing::ValuesIn(CompilingCommandCases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
}  // namespace Vantorel::Kavelcode
