#include "Core/symbols/VariableReference.h"

#include <gtest/gtest.h>

#include "Core/symbols/ObjectTextReader.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Failure;
using Testing::kSuccess;

std::string Definition(std::string_view lines) {
    std::string text;
    for (std::string_view rest = lines; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find(';'));
        text.append("\t").append(line).append("\n");
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    }
    return text + "\t.endef\n";
}

// Globals, a structure, two functions with their variables, a library function, and arrays.
const std::string kProgram =
    "\t.lib\t\t3,C:\\Lib\\Mylib.lco\n" + Definition(".def FCOUNTER;.val $20;.scl 2;.type $4") +
    Definition(".def FARR;.val $30;.scl 2;.type $34;.size 5;.dim 5;.strt 1;.size 5") +
    Definition(".def FGRID;.val $40;.scl 2;.type $37;.size 12;.dim 3;.strt 0;.size 12;.dim 2;.strt 0;.size 4") +
    Definition(".def FBIG;.val 0;.scl 2;.type $37;.size 8000000;.dim 4000000;.strt 0;.size 8000000") +
    Definition(".def FPOINT;.scl 10;.type $8;.size 2") + Definition(".def FX;.val 0;.scl 8;.type $4") +
    Definition(".def FY;.val 1;.scl 8;.type $6") + Definition(".def .eos;.val 2;.scl 102;.tag FPOINT;.size 2") +
    Definition(".def FPT;.val $50;.scl 2;.type $8;.tag FPOINT;.size 2") +
    Definition(".def FPTS;.val $60;.scl 2;.type $38;.tag FPOINT;.size 4;.dim 2;.strt 0;.size 4") +
    Definition(".def FMAIN;.val $100;.scl 2;.type $24") + Definition(".def FI;.val 2;.scl 1;.type $4") +
    Definition(".def .eof;.scl -1") + Definition(".def FOTHER;.val $200;.scl 2;.type $27") +
    Definition(".def FJ;.val 3;.scl 1;.type $4") + Definition(".def FI;.val 4;.scl 9;.type $6") +
    Definition(".def .eof;.scl -1") + Definition(".def FF@3;.val $300;.scl 2;.type $24") +
    Definition(".def FV@3;.val 5;.scl 1;.type $5") + Definition(".def .eof;.scl -1") +
    Definition(".def FWEIRD;.val 7;.scl 2;.type $0");

struct Case {
    const char* reference;
    Testing::Outcome outcome;
    const char* space = "";
    uint32_t address = 0;
    const char* typeText = "";
    const char* function = nullptr;
};

TEST(VariableReference, ResolvesEachFormOfReference) {
    const SymbolTables symbols = ConvertObjectText(kProgram).symbols;
    const Case cases[] = {
        {"counter", kSuccess, "y", 0x20, "int"},
        {"Counter[3]", kSuccess, "y", 0x20, "int"},  // indexes of a scalar change nothing
        {"arr[2]", kSuccess, "y", 0x31, "int array"},
        {"arr[0x5]", kSuccess, "y", 0x34, "int array"},
        {"grid[2][1]", kSuccess, "y", 0x4a, "double array"},
        {"big[3999999]", kSuccess, "y", 7999998, "double array"},  // the product needs more than 32 bits
        {"pt.x", kSuccess, "y", 0x50, "int"},
        {"PT.Y", kSuccess, "y", 0x51, "float"},
        {"pts[1].y", kSuccess, "y", 0x63, "float"},
        {"main", kSuccess, "p", 0x100, "int function"},
        {"main:i", kSuccess, "y", 2, "int", "FMAIN"},
        {"other:I", kSuccess, "y", 4, "float", "FOTHER"},
        {"c:/lib/MYLIB.lco>f:v", kSuccess, "y", 5, "long", "FF@3"},
        {"arr[6]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"arr[0]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"arr[-1]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"arr[x]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"arr[4294967298]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"arr[1][1][1][1][1][1][1]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"arr", Failure(ErrorCode::ReferenceIsArray, "ARR")},
        {"arr[1", Failure(ErrorCode::LookupArgumentMissing, "Bracket")},
        {"arr[2]x", Failure(ErrorCode::LookupArgumentMissing, "Bracket")},
        {"arr]", Failure(ErrorCode::LookupArgumentMissing, "Bracket")},
        {"grid[1]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"grid[1][1][1]", Failure(ErrorCode::InvalidLookupValue, "ArrayDimension")},
        {"pt[1].x", Failure(ErrorCode::ReferenceNotFound, "PT | array")},
        {"pt.z", Failure(ErrorCode::ReferenceNotFound, "Z | structure member")},
        {"counter.x", Failure(ErrorCode::ReferenceNotFound, "COUNTER | structure")},
        {"main:j", Failure(ErrorCode::InvalidLookupValue, "FunctionVariable")},
        {"nosuch:i", Failure(ErrorCode::ReferenceNotFound, "NOSUCH | function")},
        {"counter:i", Failure(ErrorCode::InvalidLookupValue, "FunctionName")},
        {"nosuch", Failure(ErrorCode::ReferenceNotFound, "NOSUCH | global")},
        {"i", Failure(ErrorCode::ReferenceNotFound, "I | global")},
        {"x", Failure(ErrorCode::ReferenceNotFound, "X | global")},
        {"other>f:v", Failure(ErrorCode::InvalidLookupValue, "LibraryName")},
        {"weird", Failure(ErrorCode::UnknownReferenceType, "WEIRD")},
    };
    for (const Case& c : cases) {
        VariableLocation location;
        EXPECT_EQ(Attempt([&] { location = ResolveVariableReference(symbols, c.reference); }), c.outcome)
            << c.reference;
        if (c.outcome == kSuccess) {
            EXPECT_EQ(location.space, c.space) << c.reference;
            EXPECT_EQ(location.address, c.address) << c.reference;
            EXPECT_EQ(location.typeText, c.typeText) << c.reference;
            EXPECT_EQ(location.inFunction, c.function != nullptr) << c.reference;
            EXPECT_EQ(location.functionName, c.function != nullptr ? c.function : "") << c.reference;
        }
    }
}

TEST(VariableReference, LinesAndBreakpoints) {
    SymbolTables symbols = ConvertObjectText(
                               "\t.ln\t\t1,$00000000\n"
                               "\t.ln\t\t2,$00000004\n"
                               "\t.ln\t\t1048579,$00000008\n"  // line 3 of file 1
                               "\t.ln\t\t-1,$0000000c\n"
                               "\t.file\t\t\t0,Main.kv\n"
                               "\t.file\t\t\t1,Inc\\Defs.kvi\n")
                               .symbols;
    EXPECT_EQ(symbols.FindLineForProgramCounter(4), 2);
    EXPECT_EQ(symbols.FindLineForProgramCounter(12), -1);
    EXPECT_EQ(Attempt([&] { symbols.FindLineForProgramCounter(5); }), Failure(ErrorCode::NoLineForProgramCounter, "5"));
    EXPECT_EQ(symbols.FindLineAtOrBelowProgramCounter(7), 2);
    EXPECT_EQ(symbols.FindLineAtOrBelowProgramCounter(0), 1);
    EXPECT_EQ(Attempt([&] { symbols.FindLineAtOrBelowProgramCounter(0xFFFFFFFF); }),
              Failure(ErrorCode::NoLineForProgramCounter, "-1"));

    EXPECT_EQ(symbols.FindProgramCounterForLine(3, "INC/DEFS.KVI"), 8U);
    EXPECT_EQ(symbols.FindProgramCounterForLine(2, "main.kv"), 4U);
    EXPECT_EQ(Attempt([&] { symbols.FindProgramCounterForLine(5, "main.kv"); }),
              Failure(ErrorCode::NoProgramCounterForLine, "5"));
    EXPECT_EQ(Attempt([&] { symbols.FindProgramCounterForLine(1, "Other.kv"); }),
              Failure(ErrorCode::FileNotDebugged, "other.kv"));
    EXPECT_EQ(symbols.FileOfIndex(1), "inc\\defs.kvi");
    EXPECT_EQ(symbols.FileOfIndex(2), "");

    EXPECT_TRUE(symbols.SetBreakpointFlag(4));
    EXPECT_FALSE(symbols.SetBreakpointFlag(4));
    EXPECT_FALSE(symbols.SetBreakpointFlag(5));
    EXPECT_TRUE(symbols.SetBreakpointFlag(8));
    EXPECT_EQ(symbols.LinesWithBreakpoints().size(), 2U);
    EXPECT_TRUE(symbols.ClearBreakpointFlag(4));
    EXPECT_FALSE(symbols.ClearBreakpointFlag(4));
    ASSERT_EQ(symbols.LinesWithBreakpoints().size(), 1U);
    EXPECT_EQ(symbols.LinesWithBreakpoints()[0]->statementAddress, 8U);
}

}  // namespace
}  // namespace Vantorel::Stratova
