// The steps that commands and intrinsic functions share, driven as their actions will drive them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Kavelcode/compiler/Compilation.h"
#include "Kavelcode/frontend/CompileAbort.h"

namespace Vantorel::Kavelcode {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

/// A compilation in pass 2 of the main program, where code is written, with an INTEGER I and a STRING S declared.
class CommandFrame : public ::testing::Test {
protected:
    CommandFrame() : compilation(CompileSettings{}, diagnostics) {
        diagnostics.SetQuiet(true);
        diagnostics.UseErrorMemoryFile(errors);
        // Pass 2 has to be under way before the variables are declared. The error file is already
        // attached by then, so messages from here on land in it.
        compilation.ParsePass(2, "REM\n", nullptr);
        const std::string integer = "INTEGER";
        const std::string text = "STRING";
        compilation.SetDeclarationMode(DeclarationMode::Dim);
        compilation.CompileDim("I", nullptr, &integer, nullptr);
        compilation.CompileDim("S", nullptr, &text, nullptr);
        // Drops what the setup wrote, so that a test can compare the complete code of its own
        // statement.
        compilation.Writer().Output().clear();
    }

    /// A PFBK(0) as it will be compiled: the function, its argument, its instruction.
    void Function(SemanticValue& text) {
        // The argument is compiled between the two calls, so its push comes before the function's
        // instruction. The same value carries the argument's text "0" in and the text of the call,
        // "\tPFBK(0)", out.
        compilation.BeginCommandFunction("<PFBK command>", "PFBK");
        compilation.CompileIntegerConstant(text, 0, NumberForm::Decimal, false);
        compilation.EndCommandFunction(text, "pfbk_cmd", BaseType::Double, "PFBK", text.text);
    }

    std::string Code() { return compilation.Writer().Output(); }

    // Members are constructed in this order and destroyed in reverse. The compilation is built on
    // the diagnostics, and the diagnostics write to the error file, so the order must stay.
    CStdioMemFile errors;
    Diagnostics diagnostics;
    Compilation compilation;
    SemanticValue value;
};

TEST_F(CommandFrame, AFunctionsResultIsConvertedToWhatItsConsumerWants) {
    compilation.ResolvePlain(value, "I", false);
    compilation.BeginAssignmentValue();
    Function(value);
    EXPECT_EQ(value.text, "\tPFBK(0)");
    compilation.CompileAssignment("", "I", value.text);
    EXPECT_THAT(Code(),
                EndsWith("\t\tpusha\t\tFI\n\t\tpushc_i\t\t$00000000\n\t\tpfbk_cmd\n\t\tcnvt_di\n\t\tstore_i\n"));

    compilation.ResolvePlain(value, "S", false);
    compilation.BeginAssignmentValue();
    // The fault is already reported while the function is compiled, before any assignment is
    // attempted.
    Function(value);
    EXPECT_THAT(ReadFromStart(errors), HasSubstr("|PROC|Cannot assign intrinsic function to STRING type|"));
}

TEST_F(CommandFrame, AFunctionThatComesFirstGivesAConditionItsType) {
    compilation.GenIfStmtStart();
    Function(value);
    compilation.CompileIntegerConstant(value, 5, NumberForm::Decimal, false);
    compilation.CompileBinary(value, BinaryOperator::Greater, "\tPFBK(0)", "5");
    compilation.GenIfCondition(value, value.text, false);
    // The double from PFBK comes first, so the 5 is pushed as a double as well: 5.0 is 40140000
    // 00000000, written with the low word first.
    EXPECT_THAT(Code(), EndsWith("\t\tpfbk_cmd\n\t\tpushc_d\t\t$00000000 $40140000\n\t\ttgt_d\n\t\tcnvt_di\n"));
}

TEST_F(CommandFrame, StatementsCompileTheirOperandsAsValuesOfTheirType) {
    compilation.BeginCommandStatement(BaseType::Single);
    compilation.CompileIntegerConstant(value, 3, NumberForm::Decimal, false);
    compilation.EndCommandStatement("dwell_cmd", "\tDWELL 3");
    // DWELL takes a single, so the integer 3 is pushed as 3.0, which is $40400000.
    EXPECT_EQ(Code(), "\t\tchkdbg\n\t.ln\t\t2\n\t\tpushc_f\t\t$40400000\n\t\tdwell_cmd\n");
}

TEST_F(CommandFrame, TwoHundredAndFiftySixOpenFunctionsEndTheRun) {
    // None of these functions is ended, so they stay nested. 255 levels are accepted and the next
    // one throws.
    for (int i = 0; i < 255; ++i) {
        compilation.BeginCommandFunction("<PCMD command>", "PCMD");
    }
    EXPECT_THROW(compilation.BeginCommandFunction("<PCMD command>", "PCMD"), CompileAbort);
    EXPECT_THAT(ReadFromStart(errors),
                HasSubstr("|UNREC|Exceeded maximum recursion level processing at \"PCMD\" command|"));
}

}  // namespace
}  // namespace Vantorel::Kavelcode
