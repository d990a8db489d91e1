/*
 * Tests the reader that turns the text of a library object into a list of items and an index of
 * functions. One test feeds it small faulty texts and checks which line is blamed, using FaultLine
 * to fold the exception into a number. The other reads one good text and checks the fields taken
 * from its lines.
 */
#include "Kavelcode/assembler/LibraryObject.h"

#include <gtest/gtest.h>

namespace Vantorel::Kavelcode {
namespace {

/// The line of the first fault, 0 when there is none; -1 for a wrong version.
int FaultLine(std::string_view text) {
    try {
        ReadLibraryObject(text);
        return 0;
    } catch (const LibraryFormatError& error) {
        return error.wrongVersion ? -1 : error.line;
    }
}

TEST(LibraryObject, RefusesTheFirstLineThatBreaksTheFormat) {
    struct Case {
        std::string_view text;
        int faultLine;
    };
    for (const Case& c : {
             Case{"\t.ver\t200002\n", -1},
             Case{"\t.ver\t200003 x\n", 1},
             Case{"\t.ver\t200003\n\torg\tp:$5\n", 2},
             Case{"\torg\ty:\n\torg\tz:\n", 2},
             Case{"\t.obj 00000043 %EXT L1 more\n", 1},
             Case{"\t.obj xx\n", 1},
             Case{"\t.obj 0000008c %LIB * more\n", 1},
             Case{"\t.lib\t\t1,a.lco\n", 1},
             Case{"L1\tequ\t1\n", 1},
             Case{"L1\n\tdc\n", 2},
             Case{"\t.ln\t\tx\n", 1},
             Case{"\t.ln\t\t5 more\n", 1},
             Case{"\t.file\t\t0\n", 1},
             Case{"\t.file\t\t0,a.kv\tmore\n", 1},
             Case{"\t.def\tFA\n\t.scl\t2\n\t.endef\n\t.def\tFA\n\t.scl\t2\n\t.endef\n", 6},
             Case{"\t.blf\tFA\n\t.blf\tFB\n", 2},
             Case{"\t.blf\tFA\n\t.elf\n", 2},
             Case{"\t.blf\tFA\n\t.elf\t$4 more\n", 2},
             Case{"\t.blf\n", 1},
             Case{"\t.blf\tFA x\n", 1},
             Case{"\t.bif\tFA\n\t.elf\t$0\n", 2},
             Case{"\t.big\tFA x\n", 1},
             Case{"\t.eig\n", 1},
             Case{"\t.bic\t_LC0\n\t.eic x\n", 2},
             Case{"\t.blf\tFA\t\t\t; ** Static library function \"A\" **\n\t.elf\t$00000004\t\t; ** End **\n"
                  "\t.bif\tFB\n\t.eif\t\t\t; ** End of internal function \"B\" **\n\t.big\tFG\n\t.eig\n",
                  0},
         }) {
        EXPECT_EQ(FaultLine(c.text), c.faultLine) << c.text;
    }
}

TEST(LibraryObject, KeepsWhatEachLineSays) {
    const LibraryObject object = ReadLibraryObject(
        "\t.ver\t200003\n"
        "\t.file\t\t3,,Dir\\Name.KVI\n"
        "\t.blf\tFA\n"
        "\t.ln\t\t120,$00000005 ;line 1\n"
        "\t\t.obj 00000005 00000000 40590000\n"
        "\t\t.obj 0000008c %LIB *\n"
        "\t\t.obj 00000043 %LIB my lib.lco@FB\n"
        "\t.elf\t$0000000a\n"
        "\t.blf\tFA\n"
        "\t.elf\t$00000001\n"
        "Fx\t\tbsc\t2\n");
    // Each of the 11 lines becomes one item, so the indexes below are line numbers minus one. The
    // size is asserted first because the checks after it index the list.
    ASSERT_EQ(object.items.size(), 11u);
    EXPECT_EQ(std::get<FileItem>(object.items[1]).index, 3);
    EXPECT_EQ(std::get<FileItem>(object.items[1]).name, "dir\\name.kvi");
    const LineItem& line = std::get<LineItem>(object.items[3]);
    EXPECT_EQ(line.lineWord, 120);
    EXPECT_EQ(line.comment, ";line 1");
    EXPECT_EQ(std::get<CodeItem>(object.items[4]).operands, "00000000 40590000");
    EXPECT_EQ(std::get<CodeItem>(object.items[5]).kind, CodeItem::Kind::CallFrame);
    EXPECT_EQ(std::get<CodeItem>(object.items[6]).kind, CodeItem::Kind::LibraryCall);
    EXPECT_EQ(std::get<CodeItem>(object.items[6]).operands, "my lib.lco@FB");
    // The frame size stands on the closing ".elf" line, $0000000a, and is stored in the item of
    // the opening ".blf". The file name comes from the ".file" line above, in lower case.
    EXPECT_EQ(std::get<FunctionItem>(object.items[2]).frameWords, 10u);
    EXPECT_EQ(std::get<FunctionItem>(object.items[2]).fileName, "dir\\name.kvi");
    // A name met twice leads to the later function.
    EXPECT_EQ(object.functions.at("FA"), 8u);
    // Each run of tabs in the source line has become a single blank.
    EXPECT_EQ(std::get<LabelItem>(object.items[10]).statement, " bsc 2");
    EXPECT_TRUE(std::get<LabelItem>(object.items[10]).storage);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
