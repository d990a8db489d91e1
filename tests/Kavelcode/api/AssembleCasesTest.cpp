// Runs the assembler cases: each text file of the cases folder holds the files that a case starts from, the calls
// it makes through the library's exports, and what the files and the console must hold afterwards.
//
//   # a comment, before the first section
//   === file NAME [crlf]          the lines up to the next section, each ended by "\n" (or "\r\n")
//   === run RESULT Assemble SOURCE FLAGS [LIBRARY_FOLDER]
//   === run RESULT QuickAssemble SOURCE      the output and error memory files become "quick.out", "quick.err"
//   === expect NAME [noeol]       the file as it must be, "console" for standard output since the last run
//   === absent NAME               no such file
//
// A word of a section's header that holds blanks is written in double quotes.
// Before comparing, the folder of the case is shown as "<dir>" and the time stamp of an object as "<date>".

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "Common/CStdioMemFile.h"
#include "Common/Text.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

struct Section {
    std::vector<std::string> header;
    std::string body;
    int line;
};

std::vector<std::string> HeaderWords(std::string_view header) {
    std::vector<std::string> words;
    while (!(header = TrimLeft(header)).empty()) {
        const bool quoted = header.front() == '"';
        header.remove_prefix(quoted ? 1 : 0);
        words.emplace_back(TakeUntil(header, quoted ? '"' : ' '));
    }
    return words;
}

std::vector<Section> ReadSections(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<Section> sections;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.starts_with("=== ")) {
            sections.push_back(Section{HeaderWords(std::string_view(line).substr(4)), {}, number});
        } else if (!sections.empty()) {
            sections.back().body.append(line).push_back('\n');
        }
    }
    return sections;
}

bool Has(const Section& section, std::string_view option) {
    return std::find(section.header.begin() + 2, section.header.end(), option) != section.header.end();
}

class AssembleCase : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(startFolder_, sizeof startFolder_), nullptr);
        ASSERT_EQ(chdir(folder_.Path().c_str()), 0);
    }

    void TearDown() override { ASSERT_EQ(chdir(startFolder_), 0); }

    std::string Shown(std::string text) const {
        static const std::regex stamp(R"(generated: \w{3}, \w{3} \d\d \d{4}, \d\d:\d\d:\d\d [AP]M \*\*\*\*)");
        text = std::regex_replace(text, stamp, "generated: <date> ****");
        return ReplaceAll(text, std::filesystem::canonical(folder_.Path()).string(), "<dir>");
    }

    void Run(const Section& run) {
        ASSERT_GE(run.header.size(), 4u) << "line " << run.line;
        const int32_t expected = std::stoi(run.header[1]);
        const std::string& source = run.header[3];
        int32_t result = 0;
        testing::internal::CaptureStdout();
        if (run.header[2] == "Assemble") {
            ASSERT_GE(run.header.size(), 5u) << "line " << run.line;
            const char* libraryFolder = run.header.size() > 5 ? run.header[5].c_str() : nullptr;
            result = Assemble(source.c_str(), libraryFolder, 1, static_cast<uint32_t>(std::stoul(run.header[4])));
        } else {
            CStdioMemFile input(folder_.Read(source));
            CStdioMemFile output;
            CStdioMemFile errors;
            result = QuickAssemble(&input, 1, &output, &errors);
            EXPECT_EQ(output.Seek(0, CStdioMemFile::Origin::Current), 0u);
            EXPECT_EQ(errors.Seek(0, CStdioMemFile::Origin::Current), 0u);
            folder_.Write("quick.out", output.Detach());
            folder_.Write("quick.err", errors.Detach());
        }
        console_ = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, expected) << "line " << run.line;
    }

    void Expect(const Section& expect) {
        const std::string& name = expect.header[1];
        std::string wanted = expect.body;
        if (Has(expect, "noeol") && !wanted.empty()) {
            wanted.pop_back();
        }
        if (name != "console" && !folder_.Has(name)) {
            ADD_FAILURE() << name << " is missing, line " << expect.line;
            return;
        }
        EXPECT_EQ(Shown(name == "console" ? console_ : folder_.Read(name)), wanted)
            << name << ", expected at line " << expect.line;
    }

    Testing::TemporaryFolder folder_;
    char startFolder_[4096] = {};
    std::string console_;
};

TEST_P(AssembleCase, GivesWhatItExpects) {
    for (const Section& section : ReadSections(std::string(ASSEMBLER_CASES) + "/" + GetParam())) {
        const std::string& kind = section.header.at(0);
        if (kind == "file") {
            const bool crlf = Has(section, "crlf");
            folder_.Write(section.header.at(1), crlf ? ReplaceAll(section.body, "\n", "\r\n") : section.body);
        } else if (kind == "run") {
            Run(section);
        } else if (kind == "expect") {
            Expect(section);
        } else if (kind == "absent") {
            EXPECT_FALSE(folder_.Has(section.header.at(1))) << section.header.at(1) << ", line " << section.line;
        } else {
            FAIL() << "unknown section at line " << section.line;
        }
    }
}

std::vector<std::string> CaseFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ASSEMBLER_CASES)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, AssembleCase, testing::ValuesIn(CaseFiles()),
                         [](const testing::TestParamInfo<std::string>& parameter) {
                             std::string name = std::filesystem::path(parameter.param).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !IsLetter(c) && !IsDigit(c); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace Vantorel::Kavelcode
