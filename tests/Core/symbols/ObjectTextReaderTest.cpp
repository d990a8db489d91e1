#include "Core/symbols/ObjectTextReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Failure;
using Words = std::vector<uint32_t>;

Words WordsOf(const std::string& image) {
    Words words(image.size() / 4);
    std::memcpy(words.data(), image.data(), words.size() * 4);
    return words;
}

TEST(ObjectTextReader, RecordsFollowTheOriginsAndRepeatedWords) {
    const std::string text =
        "\t.ver\t\t200003\n"
        "\t.org\t\ty:$00000010\n"
        "00000000 @DUP 00000400 \n"
        "00000007 00000008 \r\n"
        "00000009\n"
        "\t.org\t\tp:$00000020\n"
        "00000001 \n"
        "00000005 @DUP 00000000\n"
        "0000000a 0000000b\n"
        "0000000c @DUP 2\n"
        "0000000d @DUP 3\n"
        "; a comment\n"
        "\n";
    EXPECT_EQ(WordsOf(ConvertObjectText(text).image),
              (Words{
                  200003, 1,     0x10, 0x400, 1,   0,         // the repeated word
                  1,      0x410, 0,    3,     7,   8,   9,    // two lines, one record
                  0,      0x20,  0,    1,     1,              // flushed by the count-0 line
                  0,      0x21,  0,    3,     5,   0xa, 0xb,  // which became a plain word
                  0,      0x24,  2,    1,     0xc,            //
                  0,      0x26,  3,    1,     0xd,            //
              }));
}

TEST(ObjectTextReader, DataBeforeAnyOriginAndTextWithoutVersion) {
    EXPECT_EQ(WordsOf(ConvertObjectText("00000003 00000004\n").image), (Words{0, 0, 0, 2, 3, 4}));
    EXPECT_EQ(ConvertObjectText("").image, "");
}

TEST(ObjectTextReader, RefusesBrokenLines) {
    const char* const broken[] = {
        " 00000001",                                               // data must start in the first column
        "x0000001",                                                //
        ".ORG\t\tp:$0",                                            // directives are in lower case
        ".org\t\tq:$0",                                            //
        ".org\t\tp:$0 ",                                           //
        ".org\t\tp:0",                                             //
        ".org\t\tp",                                               //
        ".ln\t\t1 $5",                                             //
        ".ln\t\t1,5",                                              //
        ".ln\t\t1,$5 6",                                           //
        ".bb\t\t,$5",                                              //
        ".file\t\t0,",                                             //
        ".file\t\t0,a\tb",                                         //
        ".lib\t\t3",                                               //
        "00000001 @DUP",                                           //
        "00000001 @DUP 5 6",                                       //
        "00000001 @DUP 5\t",                                       // only blanks may follow the count
        "00000001 z0000000",                                       // every word starts with a hexadecimal number
        ".ver\t\t200003 1",                                        //
        ".def\tFA\n.scl\t2\n.dim\t3\n.size\t3\n.endef",            // a dimension without its start
        ".strt\t8388608",                                          //
        ".val\t-8388609",                                          //
        ".val\tFA",                                                //
        ".scl\t216",                                               //
        ".type\t65536",                                            //
        ".def\tFA\n.def\tFB",                                      //
        ".def\tFA\n.endef",                                        // no storage class
        ".endef",                                                  //
        ".def\tFA\n.scl\t2\n.endef\n.def\tFA\n.scl\t2\n.endef",    // the same global twice
        ".def\tFT\n.scl\t10\n.endef\n.def\tFT\n.scl\t12\n.endef",  // a structure and a union of one tag
        ".blf\t\tFX",                                              //
    };
    for (const char* text : broken) {
        EXPECT_EQ(Attempt([&] { ConvertObjectText(std::string("\t.ver\t200003\n").append(text)); }),
                  Failure(ErrorCode::FileCorrupt, ".bcx"))
            << text;
    }
    EXPECT_EQ(Attempt([] { ConvertObjectText(".ver 200002\n"); }), Failure(ErrorCode::CompilerVersionMismatch));
}

TEST(ObjectTextReader, SymbolsEnterTheirMaps) {
    const SymbolTables symbols =
        ConvertObjectText(
            "\t.ln\t\t1,$00000001\n"
            "\t.ln\t\t1,$00000005\n"  // a second ".ln" of a line enters no map
            "\t.ln\t\t2,$00000005\n"
            "\t.ln\t\t-1,$00000009\n"
            "\t.file\t\t\t0,Main Program.KV\n"
            "\t.lib\t\t3, C:\\Libs\\Motion.lco\n"
            "\t.def\t\tFPOINT\n\t.scl\t\t10\n\t.type\t\t$8\n\t.size\t\t2\n\t.endef\n"
            "\t.def\t\tFCOUNT\n\t.val\t\t$10\n\t.scl\t\t2\n\t.type\t\t$4\n\t.endef\n"
            "\t.def\t\tFLOCAL\n\t.val\t\t1\n\t.scl\t\t1\n\t.endef\n"
            "\t.def\t\tFMATRIX\n\t.val\t\t*\n\t.scl\t\t2\n\t.type\t\t$36\n\t.size\t\t$c\n"
            "\t.dim\t\t3\n\t.strt\t\t1\n\t.size\t\t12\n\t.dim\t\t2\n\t.size\t\t4\n\t.strt\t\t0\n"
            "\t.endef\n")
            .symbols;
    ASSERT_EQ(symbols.Items().size(), 8U);
    EXPECT_THAT(symbols.Lines(), testing::ElementsAre(testing::Pair(-1, 3), testing::Pair(1, 0), testing::Pair(2, 2)));
    EXPECT_THAT(symbols.Addresses(),
                testing::ElementsAre(testing::Pair(1, 0), testing::Pair(5, 2), testing::Pair(9, 3)));
    EXPECT_THAT(symbols.Globals(), testing::ElementsAre(testing::Pair("FCOUNT", 5), testing::Pair("FMATRIX", 7)));
    EXPECT_THAT(symbols.Structures(), testing::ElementsAre(testing::Pair("FPOINT", 4)));
    EXPECT_THAT(symbols.FileIndexes(), testing::ElementsAre(testing::Pair("0", "main program.kv")));
    EXPECT_THAT(symbols.LibraryIndexes(), testing::ElementsAre(testing::Pair("3", "c:\\libs\\motion.lco")));
    EXPECT_EQ(*symbols.FindLibrary("c:/LIBS/motion.LCO"), "3");

    const DefinitionItem& matrix = *symbols.Definition(7);
    EXPECT_EQ(matrix.form, CoffDefinition::Form::Dimensioned);
    EXPECT_EQ(matrix.size, 12U);
    EXPECT_EQ(matrix.dimensions[0].count, 3);
    EXPECT_EQ(matrix.dimensions[0].start, 1);
    EXPECT_EQ(matrix.dimensions[0].size, 12);
    EXPECT_EQ(matrix.dimensions[1].size, 4);
    EXPECT_EQ(matrix.dimensions[2].count, 0);
    EXPECT_EQ(symbols.Definition(5)->value, 16U);
}

// Text out of order: the first ".ln" of a line word still wins, and of the line words that first named one address
// the last in the text keeps it, wherever the numbers fall.
TEST(ObjectTextReader, LineAndAddressMapsFollowTheTextOrderAmongEqualNumbers) {
    const SymbolTables symbols = ConvertObjectText(
                                     "\t.ln\t\t7,$00000009\n"
                                     "\t.ln\t\t3,$00000005\n"
                                     "\t.ln\t\t7,$00000001\n"
                                     "\t.ln\t\t5,$00000009\n"
                                     "\t.ln\t\t4,$80000000\n"
                                     "\t.ln\t\t2,$00000009\n"
                                     "\t.ln\t\t3,$00000002\n")
                                     .symbols;
    EXPECT_THAT(symbols.Lines(), testing::ElementsAre(testing::Pair(2, 5), testing::Pair(3, 1), testing::Pair(4, 4),
                                                      testing::Pair(5, 3), testing::Pair(7, 0)));
    EXPECT_THAT(symbols.Addresses(),
                testing::ElementsAre(testing::Pair(INT32_MIN, 4), testing::Pair(5, 1), testing::Pair(9, 5)));
    EXPECT_EQ(symbols.FindLineForProgramCounter(9), 2);
    EXPECT_EQ(symbols.FindLineAtOrBelowProgramCounter(8), 3);
    EXPECT_EQ(Attempt([&] { symbols.FindLineForProgramCounter(1); }), Failure(ErrorCode::NoLineForProgramCounter, "1"));
}

}  // namespace
}  // namespace Vantorel::Stratova
