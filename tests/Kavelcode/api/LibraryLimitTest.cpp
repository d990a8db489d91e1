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

}  // namespace
}  // namespace Vantorel::Kavelcode
