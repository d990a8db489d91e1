#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Common/Text.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

// A library's number has six bits in the line words of its code, so a run links at most 63 libraries.
TEST(LibraryLimit, LinksSixtyThreeLibrariesAndRefusesTheNext) {
    const Testing::TemporaryFolder folder;
    std::string program = "\t.ver\t200003\n\torg\tp:\n";
    for (int library = 1; library <= 64; ++library) {
        folder.Write(fmt::format("lib{}.lco", library), "\t.ver\t200003\n\t.blf\tFF\nFF\n\t.elf\t$00000000\n");
        program += fmt::format("\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB {}@FF\n",
                               folder.PathOf(fmt::format("lib{}.lco", library)));
        if (library == 63) {
            const std::string source = folder.Write("fits.bcm", program);
            ASSERT_EQ(Assemble(source.c_str(), nullptr, 1, KAVELCODE_ASSEMBLE_QUIET), 1);
            EXPECT_TRUE(
                Contains(folder.Read("fits.bco"), fmt::format("\t.lib\t\t\t63,{}\n", folder.PathOf("lib63.lco"))));
        }
    }
    const std::string source = folder.Write("main.bcm", program);
    EXPECT_EQ(Assemble(source.c_str(), nullptr, 1, KAVELCODE_ASSEMBLE_QUIET), 0);
    EXPECT_EQ(folder.Read("mainAsm.err"), fmt::format("130|ERROR|Too many libraries|{}NA|FATAL||", source));
    EXPECT_FALSE(folder.Has("main.bco"));
}

/// A library whose function FF0 needs FF1, which needs FF2, and so on to FF<count - 1>: by calls into the library
/// itself, or by calls of internal functions.
std::string NestedFunctions(int count, bool internal) {
    std::string text = "\t.ver\t200003\n";
    for (int i = 0; i < count; ++i) {
        const std::string call = i + 1 == count ? ""
                                 : internal     ? fmt::format("\t\t.obj 00000043 %EXT FF{}\n", i + 1)
                                                : fmt::format(
                                                      "\t\t.obj 0000008c %LIB *\n\t\t.obj 00000043 %LIB "
                                                          "nest.lco@FF{}\n",
                                                      i + 1);
        const bool inner = internal && i != 0;
        text += fmt::format("\t.{}\tFF{}\nFF{}\n{}\t.{}\n", inner ? "bif" : "blf", i, i, call,
                            inner ? "eif" : "elf\t$00000000");
    }
    return text;
}

// Each function that a function needs is linked inside the link of the one that needs it, however deep the file
// nests them, so the depth is bounded: 256 nested functions link, and a 257th is refused.
TEST(LibraryLimit, LinksFunctionsNestedTwoHundredAndFiftySixDeepAndRefusesDeeper) {
    const Testing::TemporaryFolder folder;
    const std::string source =
        folder.Write("main.bcm", "\t.ver\t200003\n\torg\tp:\n\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB nest.lco@FF0\n");
    for (const bool internal : {false, true}) {
        folder.Write("nest.lco", NestedFunctions(256, internal));
        EXPECT_EQ(Assemble(source.c_str(), nullptr, 1, KAVELCODE_ASSEMBLE_QUIET), 1) << folder.Read("mainAsm.err");
        folder.Write("nest.lco", NestedFunctions(257, internal));
        EXPECT_EQ(Assemble(source.c_str(), nullptr, 1, KAVELCODE_ASSEMBLE_QUIET), 0);
        EXPECT_EQ(folder.Read("mainAsm.err"),
                  fmt::format("4|ERROR|Library functions nested more than 256 deep at FF256 in library nest.kvl|{}"
                              "NA|FATAL||",
                              source));
    }
}

// A structure's members may be tagged with structures to any depth that the file holds: the link follows them all.
TEST(LibraryLimit, LinksStructuresNestedFiftyThousandDeep) {
    constexpr int kDepth = 50000;
    const Testing::TemporaryFolder folder;
    std::string library = "\t.ver\t200003\n";
    for (int i = 0; i < kDepth; ++i) {
        const std::string tag = i + 1 == kDepth ? "" : fmt::format("\t.tag\tFS{}\n", i + 1);
        library += fmt::format(
            "\t.def\tFS{0}\n\t.scl\t10\n\t.type\t$8\n\t.size\t1\n\t.endef\n\t.def\tFM\n\t.val\t0\n\t.scl\t8\n{1}"
            "\t.type\t$8\n\t.endef\n\t.def\t.eos\n\t.val\t1\n\t.scl\t102\n\t.tag\tFS{0}\n\t.size\t1\n\t.endef\n",
            i, tag);
    }
    folder.Write("deep.lco", library +
                                 "\t.blf\tFF\nFF\n\t.def\tFP\n\t.val\t3\n\t.scl\t9\n\t.tag\tFS0\n\t.type\t$8\n"
                                 "\t.endef\n\t.elf\t$00000001\n");
    const std::string source =
        folder.Write("main.bcm", "\t.ver\t200003\n\torg\tp:\n\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB deep.lco@FF\n");
    ASSERT_EQ(Assemble(source.c_str(), nullptr, 1, KAVELCODE_ASSEMBLE_QUIET), 1) << folder.Read("mainAsm.err");
    EXPECT_TRUE(Contains(folder.Read("main.bco"), fmt::format("\t.def\t\tFS{}@1\n", kDepth - 1)));
}

}  // namespace
}  // namespace Vantorel::Kavelcode
