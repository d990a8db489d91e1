// Small programs and the run of instructions, or the refusal, that each must give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

// Checks the code generator on small programs by looking for a run of instructions, or an error
// text, in what the compiler gives. Each test but one walks a table of programs; a helper compiles
// each in a fresh temporary folder and returns either the main code, stripped of leading tabs, or
// the whole error file. Accepted and refused programs can therefore share a table. Since the
// comparison is a substring search, an entry states just the instructions it cares about, but
// those must follow one another without a gap.
struct Snippet {
    // A view into a string literal, which outlives the table.
    std::string_view program;
    std::string_view expected;  ///< instruction lines without their leading tabs, or the text of the first error
};

/// The program's main code as instruction lines without their leading tabs and line information, or its errors.
std::string Compiled(std::string_view program) {
    Testing::TemporaryFolder folder;
    const std::string source = folder.Write("prog.bas", program);
    // Any result but 1 returns the error file, so a program refused by mistake shows its errors in
    // the failure message. Line numbers are switched off because their lines would otherwise stand
    // between the instructions and break up the expected runs.
    if (Compile(source.c_str(), nullptr, 1, KAVELCODE_COMPILE_QUIET | KAVELCODE_COMPILE_NO_LINE_NUMBERS) != 1) {
        return folder.Read("progComp.err");
    }
    const std::string code = folder.Read("prog.bcm");
    // The main code starts behind this marker; 9 is the marker's length, with each tab and line
    // feed counted as one character.
    const size_t begin = code.find("\torg\tp:\n\n") + 9;
    std::string lines;
    // The cut ends before the line feed that precedes "end", so neither that instruction nor what
    // follows it is returned.
    std::istringstream in(code.substr(begin, code.find("\n\t\tend\n") - begin));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            // Only the leading tabs go. Those between an instruction and its operand stay, which
            // is why the tables write them out.
            lines += line.substr(line.find_first_not_of('\t')) + "\n";
        }
    }
    return lines;
}

// A constant is converted when it is compiled, so no conversion instruction follows it. Fractions
// are cut towards zero: 2.5 becomes 2 and -2.5 becomes $fffffffe, which is -2. Values too large
// for the target, such as 1E10 for an INTEGER, become its smallest value, $80000000.
TEST(CompileSnippets, ConstantsTakeTheirConsumersType) {
    // In 2.5 * 2 each constant is converted before the multiplication, so the program computes 2 *
    // 2 and not 5. A one-character string becomes its character code with the sign extended, hence
    // $ffffffe9 for \xe9. Equal literals share one label: both empty strings use _LC0. A LONG is
    // written with its high word first, as 1E30 shows with $80000000 $00000000.
    const Snippet snippets[] = {
        {"DIM L AS LONG\nL = -1\n", "pusha\t\tFL\npushc_l\t\t$ffffffff $ffffffff\nstore_l\n"},
        {"DIM I AS INTEGER\nI = 2.5\nI = -2.5\n", "pushc_i\t\t$00000002\nstore_i\npusha\t\tFI\npushc_i\t\t$fffffffe\n"},
        {"DIM I AS INTEGER\nI = 1E10\n", "pushc_i\t\t$80000000\n"},
        {"DIM L AS LONG\nL = 1E30\n", "pushc_l\t\t$80000000 $00000000\n"},
        {"DIM I AS INTEGER\nI = \"A\"\nI = \"\\xe9\"\n",
         "pushc_i\t\t$00000041\nstore_i\npusha\t\tFI\npushc_i\t\t$ffffffe9\n"},
        {"DIM F AS SINGLE\nF = 0.1\n", "pushc_f\t\t$3dcccccd\n"},
        {"DIM I AS INTEGER\nI = 2.5 * 2\n", "pushc_i\t\t$00000002\npushc_i\t\t$00000002\nmpy_i\n"},
        {"DIM S AS STRING\nDIM T AS STRING\nS = \"\"\nT = \"\"\n",
         "pushc_i\t\t$00000001\npshgpa\t\t_LC0\nimstore_s\n"
         "pushc_i\t\t$00000015\npusha\t\tFT\npshrgpa\n"
         "pushc_i\t\t$00000001\npshgpa\t\t_LC0\n"},
    };
    // The checks do not stop at a failure, so one run reports every entry that fails, each with
    // its program.
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// The type of the leftmost operand is the type of the comparison. X = 1 with a SINGLE X compares
// as SINGLE and turns the 1 into $3f800000, whereas 1 = X starts with a constant, compares as
// DOUBLE and widens X with cnvt_fd. After a SINGLE comparison the outcome is converted to an
// integer before the branch.
TEST(CompileSnippets, TheFirstOperandDecidesACondition) {
    // The entries also fix precedence and order. 2 ^ 3 ^ 2 groups from the left: the first pwr_d
    // takes 2 and 3, the second takes that result and 2, giving 64 and not 512. AND is applied
    // before OR. Adding two characters is done on integers, and the sum is masked with $ff before
    // it is stored as one character. A DOUBLE is written with its low word first, so 2 reads
    // $00000000 $40000000.
    const Snippet snippets[] = {
        {"DIM X AS SINGLE\nIF X = 1 THEN\nX = 2\nEND IF\n",
         "pushv_f\t\tFX\npushc_f\t\t$3f800000\nteq_f\ncnvt_fi\nbrcf"},
        {"DIM X AS SINGLE\nIF 1 = X THEN\nX = 2\nEND IF\n",
         "pushc_d\t\t$00000000 $3ff00000\npushv_f\t\tFX\ncnvt_fd\nteq_d\n"},
        {"DIM S AS STRING\nIF S = \"X\" AND 1 THEN\nS = \"\"\nEND IF\n",
         "pshgpa\t\t_LC0\nteq_s\npushc_i\t\t$00000001\ntand_i\n"},
        {"X = 2 ^ 3 ^ 2\n",
         "pushc_d\t\t$00000000 $40000000\npushc_d\t\t$00000000 $40080000\npwr_d\n"
         "pushc_d\t\t$00000000 $40000000\npwr_d\n"},
        {"X = 0\nIF X > 1 AND X < 2 OR X = 3 THEN\nX = 0\nEND IF\n",
         "tgt_d\npushv_d\t\tFX\npushc_d\t\t$00000000 $40000000\ntlt_d\n"
         "tand_d\npushv_d\t\tFX\npushc_d\t\t$00000000 $40080000\nteq_d\n"
         "tor_d\n"},
        {"DIM S AS STRING(20)\nDIM T AS STRING(20)\nS(1) = S(1) + T(2)\n",
         "mload_c\nadd_i\npushc_i\t\t$000000ff\ntband_i\n"
         "mstore_c\n"},
        {"X = -(X)\n", "pushv_d\t\tFX\nneg_d\nstore_d\n"},
        // An argument is compiled in its parameter's type, whatever it begins with.
        {"PROGRAM\nX = F(G(1))\nEND PROGRAM\nFUNCTION F(BYVAL A AS DOUBLE) AS DOUBLE\nF = A\nEND FUNCTION\n"
         "FUNCTION G(BYVAL B AS INTEGER) AS INTEGER\nG = B\nEND FUNCTION\n",
         "pushc_i\t\t$00000001\ndclspc\t\t$00000001\ncallp\t\tFG\ncnvt_id\ndclspc\t\t$00000002\ncallp\t\tFF\nstore_"
         "d\n"},
        // Only the outermost operand decides a condition: a call inside an index is converted to it.
        {"PROGRAM\nDIM A(3) AS SINGLE\nIF A(G()) THEN\nX = 1\nEND IF\nEND PROGRAM\nFUNCTION G() AS DOUBLE\nG = 1\n"
         "END FUNCTION\n",
         "callp\t\tFG\ncnvt_di\npushc_i\t\t$00000004\npushc_i\t\t$00000000\npushc_i\t\t$00000001\npusha\t\tFA\n"
         "garyia_1\nload_f\ncnvt_fi\nbrcf"},
        {"DECLARATIONS\nTYPE T\nX AS LONG\nEND TYPE\nGLOBAL R(3) AS T\nEND DECLARATIONS\nPROGRAM\nIF R(1).X > 2 THEN\n"
         "Y = 1\nEND IF\nEND PROGRAM\n",
         "garyia_1\npushc_i\t\t$00000000\nadd_i\nload_l\npushc_l\t\t$00000000 $00000002\ntgt_l\ncnvt_li\n"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// Whether an element is read, passed by reference or dropped as a result decides the instructions.
// A(1) handed to a parameter without BYVAL goes through pshgpa and garypa_1 with no load after
// them, since the function needs the element itself and not its value.
TEST(CompileSnippets, ElementsOfStringsAndArraysInEachUse) {
    // The operand of dclspc follows the return type: 0 for a function without one, 1 for BYTE and
    // 2 for DOUBLE. A CALL ignores the result, so a pop of the same size must follow, or the value
    // would stay on the stack.
    const Snippet snippets[] = {
        {"DIM S AS STRING(20)\nX = S(3)\n",
         "pushc_i\t\t$00000003\npushc_i\t\t$00000006\npushc_i\t\t$00000000\n"
         "pushc_i\t\t$00000001\npusha\t\tFS\ngarysia_1\npshrgcpa\nmload_c\ncnvt_cd\n"},
        {"DIM SA(3) AS STRING(7)\nDIM T AS STRING\nT = SA(2)\n",
         "pushc_i\t\t$00000002\npushc_i\t\t$00000004\npushc_i\t\t$00000000\npushc_i\t\t$00000000\n"
         "pushc_i\t\t$00000002\npushc_i\t\t$00000000\npushc_i\t\t$00000000\npusha\t\tFSA\ngarysia_2\npshrgpa\n"
         "imstore_s\n"},
        {"PROGRAM\nDIM A(3) AS INTEGER\nCALL G(A(1))\nEND PROGRAM\nFUNCTION G(R AS INTEGER)\nEND FUNCTION\n",
         "pushc_i\t\t$00000001\npshgpa\t\tFA\ngarypa_1\ndclspc\t\t$00000000\ncallp\t\tFG\n"},
        {"PROGRAM\nCALL G()\nCALL B()\nEND PROGRAM\nFUNCTION G() AS DOUBLE\nG = 1\nEND FUNCTION\n"
         "FUNCTION B() AS BYTE\nB = 1\nEND FUNCTION\n",
         "dclspc\t\t$00000002\ncallp\t\tFG\npop\t\t\t$00000002\ndclspc\t\t$00000001\ncallp\t\tFB\npop\t\t\t$"
         "00000001\n"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// The name A stands for both a member of T and the array of the main program. The expected FA with
// garyia_1 shows that the assignment indexes the array.
TEST(CompileSnippets, TypeMembersStayMembersInPassTwo) {
    // The functions after the program end pass 1 with a DIM; the members of the TYPE before them are no globals.
    EXPECT_THAT(
        Compiled("DECLARATIONS\nTYPE T\nA AS INTEGER\nEND TYPE\nEND DECLARATIONS\nPROGRAM\nDIM A(5) AS INTEGER\n"
                 "A(1) = 2\nEND PROGRAM\nFUNCTION F()\nDIM K AS INTEGER\nK = 1\nEND FUNCTION\n"),
        ::testing::HasSubstr("pusha\t\tFA\ngaryia_1\npushc_i\t\t$00000002\nstore_i\n"));
}

// Covers refusals by type, by syntax, by range and by context. The bars in some of the expected
// texts pin the kind of the record as well as its message.
TEST(CompileSnippets, OperatorsRefuseWhatTheirTypeCannotDo) {
    // The minus sign takes a parenthesis before a variable, so -Y is a syntax error although -(X)
    // compiles. In the entry for A(12), just the record for 12 is checked; what the two lines
    // after it give is left open. The BYTE parameter is passed by reference, for want of BYVAL,
    // and may not be read in an expression.
    const Snippet snippets[] = {
        {"DIM S AS STRING(20)\nS(1) = S(1) * S(2)\n", "STRING and CHAR types cannot be multiplied"},
        {"DIM A AS SINGLE\nA = A << 2\n", "FLOAT type cannot be bitwise shifted"},
        {"DIM S AS STRING\nIF S > \"X\" THEN\nS = \"\"\nEND IF\n", "STRING type cannot be used with > operator"},
        {"X = -Y\n", "|SYNTAX|Actual:  Identifier Expression  Expecting:  '(' : Expression was expected"},
        {"DIM A(10)\nX = A(12)\nX = A(10)\nX = A(0x10)\n", "|PROC|Dimension 12 is currently out of bounds|"},
        {"EXIT FUNCTION\n", "|UNREC|ERROR: EXIT FUNCTION must be used within a function body|"},
        {"LOCK X\n", "|PROC|X is an invalid Semaphore name|"},
        {"FUNCTION F(B AS BYTE)\nX = B\nEND FUNCTION\n",
         "|PROC|Symbol B cannot be used on the right hand side of the equal sign|"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// An intrinsic has its own argument and result types, and conversions appear only where these
// differ from what surrounds them. SIN works on DOUBLE, so a SINGLE argument is widened before it
// and an INTEGER target needs cnvt_di after it; in SIN(COS(1)) nothing has to be converted between
// the two.
TEST(CompileSnippets, IntrinsicsConvertTheirArgumentAndTheirResult) {
    // ABS and INPUT push a type code after their operand: 4 for INTEGER, 5 for LONG and 7 for
    // DOUBLE in these entries. ABS(-2) for a LONG therefore compiles its constant as a LONG and
    // adds 5. CEIL yields an integer even for a DOUBLE argument, so CEIL(X) > 1 compares with
    // tgt_i. A constant argument takes the parameter's type too: the 2.5 of MAKEDOUBLE becomes 2.
    const Snippet snippets[] = {
        {"DIM I AS INTEGER\nDIM X AS SINGLE\nI = SIN(X)\n",
         "pusha\t\tFI\npushv_f\t\tFX\ncnvt_fd\nsin_emb\ncnvt_di\nstore_i\n"},
        {"DIM I AS INTEGER\nI = CLNG(\"12\")\n", "pshgpa\t\t_LC0\nclng_emb\ncnvt_li\nstore_i\n"},
        {"DIM I AS INTEGER\nI = INPUT(#1)\n", "pushc_i\t\t$00000001\npushc_i\t\t$00000004\ninput_emb\nstore_i\n"},
        {"DIM L AS LONG\nL = ABS(-2)\n", "pushc_l\t\t$ffffffff $fffffffe\npushc_i\t\t$00000005\nabs_emb\nstore_l\n"},
        {"X = 1\nIF ABS(X) > 1 THEN\nX = 2\nEND IF\n",
         "pushv_d\t\tFX\npushc_i\t\t$00000007\nabs_emb\npushc_d\t\t$00000000 $3ff00000\ntgt_d\n"},
        {"X = 1\nIF CEIL(X) > 1 THEN\nX = 2\nEND IF\n", "pushv_d\t\tFX\nceil_emb\npushc_i\t\t$00000001\ntgt_i\n"},
        {"X = TASKINDEX\n", "pusha\t\tFX\ntaskindex\ncnvt_id\nstore_d\n"},
        {"DIM I AS INTEGER\nX = 1\nI = EXTRACTINTEGER(X, 1)\n",
         "pushv_d\t\tFX\npushc_i\t\t$00000001\nextractint_emb\nstore_i\n"},
        {"X = MAKEDOUBLE(1, 2.5)\n", "pushc_i\t\t$00000001\npushc_i\t\t$00000002\nmakedouble_emb\nstore_d\n"},
        {"X = SIN(COS(1))\n", "pushc_d\t\t$00000000 $3ff00000\ncos_emb\nsin_emb\nstore_d\n"},
        {"DIM S AS STRING\nS = SIN(1)\n", "|PROC|Cannot assign intrinsic function to STRING type|"},
        // A BYTE consumer gets what an INTEGER one gets, type codes included.
        {"DIM S AS STRING(9)\nS(1) = INPUT(#1)\n", "pushc_i\t\t$00000001\npushc_i\t\t$00000004\ninput_emb\n"},
        {"DIM S AS STRING(9)\nS(1) = ABS(3)\n", "pushc_i\t\t$00000003\npushc_i\t\t$00000004\nabs_emb\n"},
        {"DIM S AS STRING(9)\nS(1) = TIMER()\n", "timer_emb\ncnvt_dc\n"},
        {"DIM B(3) AS INTEGER\nIF SIN(B(1)) > 0 THEN\nX = 1\nEND IF\n",
         "garyia_1\nload_i\ncnvt_id\nsin_emb\npushc_d\t\t$00000000 $00000000\ntgt_d\n"},
        {"PROGRAM\nX = F(SIN(X) + COS(X))\nEND PROGRAM\nFUNCTION F(BYVAL A AS DOUBLE) AS DOUBLE\nF = A\nEND FUNCTION\n",
         "pushv_d\t\tFX\nsin_emb\npushv_d\t\tFX\ncos_emb\nadd_d\n"},
        {"PROGRAM\nCALL G(SIN(1))\nEND PROGRAM\nFUNCTION G(B AS DOUBLE)\nB = 1\nEND FUNCTION\n",
         "|PROC|Function call G specifies a constant as BYREF in position 1|"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// Channel numbers and other integer operands are converted on the way: a DOUBLE after the # gets
// cnvt_di, and the constant 2.5 becomes 2. KILL and DEL are two names for the same instruction.
TEST(CompileSnippets, FileStatementsPushTheirOperandsInTheirTypes) {
    // Statements with optional or repeated parts push extra numbers that describe them. INPUTBOX
    // ends with 1 when a third string was given and 0 when not. Each FORMAT item is followed by a
    // code for its type, 0 for INTV, 3 for LNGV and 4 for STRV, and the number of items comes
    // last: the three items of the example end in $00000003. The program with ten items appears
    // twice, once for the count of errors and once for the message.
    const Snippet snippets[] = {
        {"OPEN \"A\" FOR APPEND AS #1\n", "pshgpa\t\t_LC0\npushc_i\t\t$00000002\npushc_i\t\t$00000001\nopen_cmd\n"},
        {"DIM D AS DOUBLE\nOPEN \"A\" FOR INPUT AS #D\n", "pushc_i\t\t$00000001\npushv_d\t\tFD\ncnvt_di\nopen_cmd\n"},
        {"KILL \"A\"\nDEL \"A\"\n",
         "pushc_i\t\t$00000001\npshgpa\t\t_LC0\nkill_cmd\npushc_i\t\t$00000001\npshgpa\t\t_LC0\nkill_cmd\n"},
        {"INPUTBOX \"A\", \"B\", \"C\"\nINPUTBOX \"A\", \"B\"\n",
         "pushc_i\t\t$00000001\npshgpa\t\t_LC2\npushc_i\t\t$00000001\ninputbox_cmd\npushc_i\t\t$00000001\npshgpa\t\t_"
         "LC0\npushc_i\t\t$00000001\npshgpa\t\t_LC1\npushc_i\t\t$00000000\n"
         "inputbox_cmd\n"},
        {"X = 1\nWRITE #2, DBLV:X\nWRITE #1, INTV:X\n",
         "pushc_i\t\t$00000002\npushv_d\t\tFX\npushc_i\t\t$00000002\nwrite_cmd\n"
         "pushc_i\t\t$00000001\npushv_d\t\tFX\ncnvt_di\npushc_i\t\t$00000000\nwrite_cmd\n"},
        {"DIM S AS STRING\nLINE INPUT #1, S\n",
         "pushc_i\t\t$00000001\npushc_i\t\t$00000015\npusha\t\tFS\npshrgpa\nlinput_cmd\n"},
        {"FILELIST \"A\", 2.5\nSEEK #1, 2\nWRITEBYTE #1, 65\nCLOSE #1\nPRINT \"A\"\n",
         "pushc_i\t\t$00000001\npshgpa\t\t_LC0\npushc_i\t\t$00000002\nfilelist_emb\npushc_i\t\t$00000001\npushc_i\t\t$"
         "00000002\nseek_cmd\n"
         "pushc_i\t\t$00000001\npushc_i\t\t$00000041\nwritebyte_cmd\npushc_i\t\t$00000001\nclose_cmd\n"
         "pushc_i\t\t$00000001\npshgpa\t\t_LC0\nprint_cmd\n"},
        {"FORMAT \"A\", \"B\", INTV:1, LNGV:2, STRV:\"C\"\n",
         "pushc_i\t\t$00000001\npshgpa\t\t_LC0\npushc_i\t\t$00000001\npshgpa\t\t_LC1\npushc_i\t\t$00000001\npushc_"
         "i\t\t$00000000\n"
         "pushc_l\t\t$00000000 "
         "$00000002\npushc_i\t\t$00000003\npushc_i\t\t$00000001\npshgpa\t\t_LC2\npushc_i\t\t$00000004\n"
         "pushc_i\t\t$00000003\nformat_emb\n"},
        {"FORMAT \"A\", \"B\", XV:1\n", "|PROC|Unknown FORMAT format: XV; use only INTV, SNGV, DBLV or LNGV|"},
        // Ten items: the tenth alone is refused.
        {"FORMAT \"A\", \"B\", INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1\n",
         "  1|  0|\n\n1|"},
        {"FORMAT \"A\", \"B\", INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1, INTV:1\n",
         "|PROC|FORMAT command limited to 9 list arguments|"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// The semaphore names are matched whatever their case, and each stands for a number: 2 for
// globaldoubles and 0 for ModbusRegisters.
TEST(CompileSnippets, TaskStatementsPushWhatTheirInstructionTakes) {
    // The digest is pushed from its last word to its first. DWELL takes a SINGLE, so 3 becomes
    // $40400000, while SETTIMER takes integers and cuts 2.5 to 2. An error handler may have
    // neither parameters nor a return type. H is defined after the program that names it, so these
    // checks rely on what is known of the whole source and not just of the lines before.
    const Snippet snippets[] = {
        {"LOCK globaldoubles\nUNLOCK ModbusRegisters\n", "pushc_i\t\t$00000002\nlock\npushc_i\t\t$00000000\nunlock\n"},
        // The digest of "ABC" is 902fbdd2 b1df0c4f 70b4a5d2 3525e932.
        {"CHECKPASSWORD ABC\n",
         "pushc_i\t\t$3525e932\npushc_i\t\t$70b4a5d2\npushc_i\t\t$b1df0c4f\npushc_i\t\t$902fbdd2\nchkpw\n"},
        {"DWELL 3\nSETTIMER 1, 2.5\n",
         "pushc_f\t\t$40400000\ndwell_cmd\npushc_i\t\t$00000001\npushc_i\t\t$00000002\nsettimer_emb\n"},
        {"SETJMP\nLONGJMP\nCLEARTIMER\nSETTIMEBIT\nCLEARTIMEBIT\n",
         "setjmp\nlongjmp\ncleartimer_emb\nsettimebit_emb\ncleartimebit_emb\n"},
        {"PROGRAM\nONTASKERROR H\nONAXISFAULT H\nEND PROGRAM\nFUNCTION H()\nDIM K AS DOUBLE\nK = 1\nEND FUNCTION\n",
         "pushc_i\t\t$00000000\nontaskerr\t\tFH\npushc_i\t\t$00000001\nontaskerr\t\t$00000002\n"
         "pushc_i\t\t$00000000\nonaxisflt\t\tFH\npushc_i\t\t$00000001\nonaxisflt\t\t$00000002\n"},
        {"PROGRAM\nONTASKERROR H\nEND PROGRAM\nFUNCTION H(BYVAL A AS INTEGER)\nX = A\nEND FUNCTION\n",
         "|PROC|Function H cannot have any parameters|"},
        {"PROGRAM\nONAXISFAULT H\nEND PROGRAM\nFUNCTION H() AS DOUBLE\nH = 1\nEND FUNCTION\n",
         "|PROC|Function H must have return type void|"},
        {"ONTASKERROR X\n", "|PROC|Symbol X not defined as a function|"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

// A call into a library names the library and the function as library@F followed by the alias, or
// by the declared name when there is no alias: F in MYLIB.LCO becomes MYLIB.LCO@FF. The operand of
// dclspc is written as %LIB * and not as a number.
TEST(CompileSnippets, CallsOfDeclaredFunctionsReachTheirLibrary) {
    // The declared types still steer the conversions around the call: the 2 given to AREA is
    // pushed as a DOUBLE, and the DOUBLE it returns is converted for the INTEGER I. The last entry
    // expects exactly one error, so the refused declaration must not make the GLOBAL after it, or
    // the assignment to Q, fail too.
    const Snippet snippets[] = {
        {"DECLARATIONS\nDECLARE FUNCTION AREA LIB \"geom\" ALIAS CIRCLEAREA (BYVAL R AS DOUBLE) AS DOUBLE\n"
         "END DECLARATIONS\nPROGRAM\nDIM I AS INTEGER\nI = AREA(2)\nEND PROGRAM\n",
         "pusha\t\tFI\npushc_d\t\t$00000000 $40000000\ndclspc\t\t%LIB *\ncallp\t\t%LIB "
         "geom@FCIRCLEAREA\ncnvt_di\nstore_i\n"},
        {"DECLARATIONS\nDECLARE FUNCTION F LIB MYLIB.LCO () AS INTEGER\nEND DECLARATIONS\nPROGRAM\nCALL F()\nEND "
         "PROGRAM\n",
         "dclspc\t\t%LIB *\ncallp\t\t%LIB MYLIB.LCO@FF\npop\t\t\t$00000001\n"},
        // An alias and an unquoted library name are upper-cased like every name; a quoted one keeps its case.
        {"DECLARATIONS\nDECLARE FUNCTION f LIB mylib.lco ALIAS circ ()\nDECLARE FUNCTION g LIB \"Geom\" ALIAS sq ()\n"
         "END DECLARATIONS\nPROGRAM\nCALL f()\nCALL g()\nEND PROGRAM\n",
         "callp\t\t%LIB MYLIB.LCO@FCIRC\n"
         "dclspc\t\t%LIB *\ncallp\t\t%LIB Geom@FSQ\n"},
        // What follows a declaration is global again.
        {"DECLARATIONS\nDECLARE FUNCTION G LIB \"x\" ()\nTYPE P\nA AS INTEGER\nEND TYPE\nGLOBAL Q AS P\n"
         "END DECLARATIONS\nPROGRAM\nQ.A = 1\nEND PROGRAM\n",
         "pusha\t\tFQ\npushc_i\t\t$00000000\nadd_i\npushc_i\t\t$00000001\nstore_i\n"},
        {"DECLARATIONS\nDECLARE FUNCTION G LIB \"x\" () AS STRING\nGLOBAL Q AS INTEGER\nEND DECLARATIONS\nPROGRAM\nQ = "
         "1\n"
         "END PROGRAM\n",
         "  1|  0|\n\n1|"},
    };
    for (const Snippet& snippet : snippets) {
        EXPECT_THAT(Compiled(snippet.program), ::testing::HasSubstr(std::string(snippet.expected))) << snippet.program;
    }
}

}  // namespace
}  // namespace Vantorel::Kavelcode
