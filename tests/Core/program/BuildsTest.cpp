/*
 * Covers the way from a source to a loadable image: compiling .kv to .bcm, assembling .bcm to .bco
 * and converting .bco to .bcx, with the output of one step as the input of the next. Other tests
 * feed fixed text to the parsers of compile errors and assembler messages, or check how the
 * default folders are chosen. The temporary settings supply the registry, the documents folder and
 * the working files.
 */
#include "Core/program/Builds.h"

#include <gtest/gtest.h>

#include "Common/Text.h"
#include "Core/symbols/ObjectTextReader.h"
#include "stratova/programs.h"
#include "support/Outcome.h"
#include "support/TemporarySettings.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;

TEST(Builds, ReadTheRecordsOfACompileErrorFile) {
    // The two numbers of the first line are added: 2 + 1 = 3 records are read and the fourth is
    // dropped. The fields are number, file, line, kind and text. An empty line is skipped, blanks
    // before a file name go, and the text ends at the next bar.
    const CompileErrors errors = ReadCompileErrors(
        " 2|1|\n"
        "1|main.kv|12|SYNTAX|Unexpected token|\n"
        "\n"
        "2|  inc/defs.kvi|3|PROC|a | in the text\r\n"
        "3|main.kv|40|WARN|Unused variable\n"
        "4|main.kv|41|SYS|beyond the count\n");
    ASSERT_EQ(errors.count, 3U);
    ASSERT_EQ(errors.records.size(), 3U);
    EXPECT_EQ(errors.records[0].number, 1);
    EXPECT_STREQ(errors.records[0].file, "main.kv");
    EXPECT_EQ(errors.records[0].line, 12);
    EXPECT_EQ(errors.records[0].kind, 0U);
    EXPECT_STREQ(errors.records[0].text, "Unexpected token");
    EXPECT_STREQ(errors.records[1].file, "inc/defs.kvi");
    EXPECT_EQ(errors.records[1].kind, 1U);
    EXPECT_STREQ(errors.records[1].text, "a ");
    EXPECT_EQ(errors.records[2].kind, 4U);

    // Three records are announced but one follows; the list still has three. The text of 600
    // characters is cut to 511.
    const CompileErrors short_ = ReadCompileErrors("3|0|\n1|a.kv|1|UNREC|" + std::string(600, 'x') + "\n");
    ASSERT_EQ(short_.records.size(), 3U);
    EXPECT_EQ(short_.records[0].kind, 3U);
    EXPECT_EQ(std::string(short_.records[0].text), std::string(511, 'x'));
    EXPECT_EQ(short_.records[2].number, 0);  // a record that the file does not hold
}

TEST(Builds, TheAssemblerMessageSkipsTheEmptyNoteAndTwoFields) {
    // The first two fields go. If the next one is empty, it goes too, along with two more, here 7
    // and FATAL. The last bar stays, and the second example ends at the newline.
    EXPECT_EQ(AssemblerMessage("NA|FATAL||7|FATAL|Duplicate label |"), "Duplicate label |");
    EXPECT_EQ(AssemblerMessage("12|FATAL| Bad operand|\nnext"), "Bad operand|");
    EXPECT_EQ(AssemblerMessage("NA|FATAL|Cannot open library|"), "Cannot open library|");
}

TEST(Builds, DefaultFoldersPreferTheDocumentsFolder) {
    const Testing::TemporarySettings settings;
    EXPECT_EQ(DefaultIncludeFolder(), "");
    settings.SetRegistry("[SOFTWARE\\Vantorel\\Stratova]\nInstallDir=/opt/stratova\n");
    EXPECT_EQ(DefaultIncludeFolder(), "/opt/stratova/Kavelcode/Include");
    EXPECT_EQ(DefaultLibraryFolder(), "/opt/stratova/Kavelcode/Lib");
    // Writing a file creates the folder, and an existing folder wins over the installed one. Lib
    // and Include are chosen separately, so Include still comes from the installation.
    settings.Write("documents/Vantorel/Stratova/Kavelcode/Lib/x", "");
    EXPECT_EQ(DefaultLibraryFolder(), settings.PathOf("documents/Vantorel/Stratova/Kavelcode/Lib"));
    EXPECT_EQ(DefaultIncludeFolder(), "/opt/stratova/Kavelcode/Include");
}

TEST(Builds, AssembleThroughTheCompilerLibrary) {
    const Testing::TemporarySettings folder;
    const std::string good = folder.Write("prog.BCM", "\t.ver\t200003\n\torg\tp:\n\t\tnop\n");
    // Starting at 7 shows that a success writes 0 and does not just leave the count alone.
    uint32_t count = 7;
    EXPECT_EQ(Call(dllAssemble, good.c_str(), 1, &count), kSuccess);
    EXPECT_EQ(count, 0U);
    EXPECT_TRUE(folder.Has("prog.bco"));

    const std::string bad = folder.Write("bad.bcm", "\t.ver\t200003\n\torg\tp:\nL1\nL1\n\t\tnop\n");
    EXPECT_EQ(Call(dllAssemble, bad.c_str(), 1, &count), Failure(ErrorCode::AssemblerFailed, "Duplicate label |"));
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(Call(dllAssemble, folder.Write("prog.bas", "").c_str(), 1, &count),
              Failure(ErrorCode::WrongFileExtension, ".bcm, .lcm"));
    EXPECT_EQ(Call(dllAssemble, good.c_str(), 1, nullptr), Failure(ErrorCode::NullArgument));

    EXPECT_TRUE(QuickAssembleMemory("\t.ver\t200003\n\torg\tp:\n\t\tnop\n").starts_with("\t.ver"));
    // The lambda drops the returned text, so the failure has to arrive as an exception.
    EXPECT_EQ(Testing::Attempt([] { QuickAssembleMemory("\t.ver\t200003\n\torg\tp:\nL1\nL1\n"); }),
              Failure(ErrorCode::AssemblerFailed, "Duplicate label |"));
}

TEST(Builds, CompileASourceIntoAssemblyOrIntoRecords) {
    const Testing::TemporarySettings folder;
    uint32_t count = 9;
    CompileErrorRecord* errors = nullptr;
    const std::string good = folder.Write("Prog.KV", "PROGRAM\nI = 1\nEND PROGRAM\n");
    EXPECT_EQ(Call(dllCompile, good.c_str(), 1, &count, &errors, nullptr), kSuccess);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(errors, nullptr);
    EXPECT_TRUE(folder.Has("Prog.bcm"));

    const std::string bad = folder.Write("bad.kv", "PROGRAM\nI = \nEND PROGRAM\n");
    // The outcome names just the source; the details come in the records.
    EXPECT_EQ(Call(dllCompile, bad.c_str(), 1, &count, &errors, "DEFINE X 0\n"), Failure(ErrorCode::BuildErrors, bad));
    ASSERT_EQ(count, 1U);
    ASSERT_NE(errors, nullptr);
    EXPECT_STREQ(errors[0].file, bad.c_str());
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[0].kind, 0U);
    // The records are the caller's to give back through this call; a null address is accepted too.
    EXPECT_EQ(Call(dllFreeCompileErrors, &errors), kSuccess);
    EXPECT_EQ(Call(dllFreeCompileErrors, static_cast<CompileErrorRecord**>(nullptr)), kSuccess);

    EXPECT_EQ(Call(dllCompile, folder.Write("prog.bas", "").c_str(), 1, &count, &errors, nullptr),
              Failure(ErrorCode::WrongFileExtension, ".kv, .kvl"));
    // The count was 1 after the failed compile, so a refused file resets it.
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(Call(dllCompile, good.c_str(), 1, nullptr, &errors, nullptr), Failure(ErrorCode::NullArgument));
}

TEST(Builds, ASourceBecomesAnImageThroughTheThreeSteps) {
    const Testing::TemporarySettings folder;
    uint32_t count = 0;
    CompileErrorRecord* errors = nullptr;
    const std::string source = folder.Write("count.kv",
                                            "DECLARATIONS\nGLOBAL N AS INTEGER\nEND DECLARATIONS\n"
                                            "PROGRAM\nN = 7\nEND PROGRAM\n");
    ASSERT_EQ(Call(dllCompile, source.c_str(), 1, &count, &errors, nullptr), kSuccess);
    ASSERT_EQ(Call(dllAssemble, folder.PathOf("count.bcm").c_str(), 1, &count), kSuccess);
    ASSERT_EQ(Call(dllOpenImmediateApplication, folder.PathOf("count.bco").c_str()), kSuccess);
    const std::string image = folder.Read("count.bcx");
    // Converting the same object text directly gives the expected image without fixing the
    // compiler's code in this test.
    const ConvertedProgram converted = ConvertObjectText(folder.Read("count.bco"));
    EXPECT_EQ(image, converted.image);
    // Guards the substr calls below: with fewer than 20 bytes, size() - 20 would wrap around and
    // substr would throw.
    ASSERT_GE(image.size(), 24U);
    EXPECT_EQ(image.substr(0, 4), std::string("\x43\x0d\x03\x00", 4));
    // The one global is a data word of its own, after the code.
    EXPECT_EQ(image.substr(image.size() - 20), std::string("\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0", 20));
    // The symbols keep the global N under the key FN, and the source path in lower case.
    EXPECT_EQ(converted.symbols.Globals().count("FN"), 1U);
    EXPECT_EQ(converted.symbols.FileOfIndex(0), ToLower(source));
}

TEST(Builds, TheAxisDefinitionsNameTenAxes) {
    // The start-up of the library wrote them.
    const std::string text = ReadFromStart(AxisDefinitionFile());
    EXPECT_TRUE(text.starts_with("\nDEFINE X 0\nDEFINE Y 1\n"));
    EXPECT_TRUE(text.ends_with("DEFINE XX 8\nDEFINE YY 9\n"));
}

}  // namespace
}  // namespace Vantorel::Stratova
