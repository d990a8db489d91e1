// A program that declares a function of a library links against the library compiled and assembled from source.

#include <gtest/gtest.h>

#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

TEST(LibraryLink, ADeclaredFunctionIsCalledInTheAssembledLibrary) {
    Testing::TemporaryFolder folder;
    const std::string library = folder.Write("geom.basl",
                                             "LIB FUNCTION CIRCLEAREA(BYVAL R AS DOUBLE) AS DOUBLE\n"
                                             "CIRCLEAREA = 3.14159 * R * R\nEND FUNCTION\n");
    ASSERT_EQ(Compile(library.c_str(), "", 1, KAVELCODE_COMPILE_QUIET), 1) << folder.Read("geomComp.err");
    ASSERT_EQ(Assemble(folder.PathOf("geom.lcm").c_str(), "", 1, 1), 1) << folder.Read("geomAsm.err");

    const std::string program = folder.Write("prog.bas",
                                             "DECLARATIONS\nDECLARE FUNCTION AREA LIB \"geom.lco\" ALIAS CIRCLEAREA "
                                             "(BYVAL R AS DOUBLE) AS DOUBLE\nEND DECLARATIONS\n"
                                             "PROGRAM\nDIM I AS INTEGER\nI = AREA(2)\nEND PROGRAM\n");
    ASSERT_EQ(Compile(program.c_str(), "", 1, KAVELCODE_COMPILE_QUIET | KAVELCODE_COMPILE_LISTING), 1)
        << folder.Read("progComp.err");
    // The declaration leaves its two comments and no other line; the call names the library and the alias.
    const std::string code = folder.Read("prog.bcm");
    EXPECT_NE(code.find("\t\t;DECLARE FUNCTION AREA LIB \"geom.lco\" ALIAS CIRCLEAREA(BYVAL R AS DOUBLE) AS DOUBLE\n"
                        "\t\t; ** coff statements for DECLARE statement above generted in library **\n\n\n\torg\ty:"),
              std::string::npos)
        << code;
    EXPECT_NE(code.find("\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB geom.lco@FCIRCLEAREA\n\t\tcnvt_di\n"),
              std::string::npos)
        << code;
    EXPECT_EQ(Assemble(folder.PathOf("prog.bcm").c_str(), "", 1, 1), 1) << folder.Read("progAsm.err");

    // A function that the library does not hold is refused when the program is assembled.
    folder.Write("prog.bas",
                 "DECLARATIONS\nDECLARE FUNCTION AREA LIB \"geom.lco\" (BYVAL R AS DOUBLE) AS DOUBLE\n"
                 "END DECLARATIONS\nPROGRAM\nX = AREA(2)\nEND PROGRAM\n");
    ASSERT_EQ(Compile(program.c_str(), "", 1, KAVELCODE_COMPILE_QUIET), 1) << folder.Read("progComp.err");
    EXPECT_EQ(Assemble(folder.PathOf("prog.bcm").c_str(), "", 1, 1), 0);
    EXPECT_NE(folder.Read("progAsm.err").find("does not exist in"), std::string::npos) << folder.Read("progAsm.err");
}

}  // namespace
}  // namespace Vantorel::Kavelcode
