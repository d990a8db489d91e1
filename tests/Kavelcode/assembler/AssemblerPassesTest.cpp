/*
 * Runs whole assembly programs from memory through the quick assembler and compares the object
 * text or the error text exactly. One test builds a program out of the complete instruction table,
 * so a new row is covered without a change here. The parameterised cases cover labels, storage,
 * directives and faults with small hand-written programs. Both go through AssembleQuickly, which
 * also checks that the return value agrees with the error text.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Kavelcode/assembler/AssemblerDriver.h"
#include "Kavelcode/assembler/InstructionTable.h"

namespace Vantorel::Kavelcode {
namespace {

struct QuickOutcome {
    std::string object;
    std::string errors;
};

QuickOutcome AssembleQuickly(std::string text) {
    CStdioMemFile source(std::move(text));
    CStdioMemFile output;
    CStdioMemFile errors;
    const int result = RunQuickAssemble(source, output, errors);
    QuickOutcome outcome{output.Detach(), errors.Detach()};
    // The run reports 1 exactly when it wrote no error text, and 0 otherwise. This is checked for
    // each program, whatever the calling test looks at.
    EXPECT_EQ(result, outcome.errors.empty() ? 1 : 0);
    return outcome;
}

TEST(AssemblerPasses, EncodesEveryInstructionWithItsOperands) {
    std::string text = "\torg\tp:\n";
    std::string expected = "\t.org\t\tp:$00000000\n";
    // The loop index serves as the expected opcode, so the table has to be sorted by opcode
    // without gaps. The program and its expected object grow together, one line for each row.
    for (size_t opcode = 0; opcode < kInstructionCount; ++opcode) {
        const Instruction& instruction = kInstructionTable[opcode];
        // Both arrays are indexed by the numeric value of the row's OperandKind and must follow
        // the order of that enum. The two middle kinds are written alike and give the same words.
        static constexpr std::string_view kOperands[] = {"", "\t\t$00000007", "\t\t$00000007",
                                                         "\t\t$00000007 $00000008"};
        static constexpr std::string_view kWords[] = {"", "00000007 ", "00000007 ", "00000007 00000008"};
        const auto kind = static_cast<size_t>(instruction.operand);
        text += fmt::format("\t\t{}{}\n", instruction.mnemonic, kOperands[kind]);
        // The blank after the opcode is there even without operands, and a single operand has a
        // blank after it too. Row 1, pop, gives "00000001 00000007 " and row 0, nop, gives
        // "00000000 ".
        expected += fmt::format("{:08x} {}\n", opcode, kWords[kind]);
    }
    const QuickOutcome outcome = AssembleQuickly(text);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.object, expected);
}

// Each case is a program and either its object or the message of the record that ended it.
struct PassCase {
    std::string_view text;
    std::string_view object;
    // Empty means that the program must assemble. Otherwise it holds the line number, the severity
    // and the message, as in "4|FATAL|Duplicate label |".
    std::string_view failure = {};
};

class AssemblerPassCases : public testing::TestWithParam<PassCase> {};

TEST_P(AssemblerPassCases, GiveTheirObjectOrTheirFault) {
    const PassCase& c = GetParam();
    const QuickOutcome outcome = AssembleQuickly(std::string(c.text));
    if (c.failure.empty()) {
        EXPECT_EQ(outcome.errors, "");
        EXPECT_EQ(outcome.object, c.object);
    } else {
        // The whole error text is compared, so a second record after the fatal one would fail the
        // case. The object must stay empty, even when the lines before the fault were good.
        EXPECT_EQ(outcome.errors, fmt::format("NA|FATAL||{}", c.failure));
        EXPECT_EQ(outcome.object, "");
    }
}

// In the first case bsc reserves 10 words at $20, so Y is $20 + $a = $2a and dc writes 20 and 2a.
// In the third, N is 2^48 - 1, which is above 0, and divided by 65536 it is ffffffff. In the
// fifth, four nops fill words 0 to 3 and pushc_i takes 4 and 5, so the second ".ln" gets 4 + 1 = 5
// while ".bf" gets the counter, 6. A dc can use only labels defined above it: LATER on the next
// line is still undefined.
INSTANTIATE_TEST_SUITE_P(
    Statements, AssemblerPassCases,
    testing::Values(
        // Storage moves the counter of its space; a labelled block is entered at its first word.
        PassCase{"\torg\ty:$20\nX\tbsc\t10\nY\n\tdc\tX, Y\n",
                 "\t.org\t\ty:$00000020\n00000000 @DUP 0000000a \n00000020 0000002a \n"},
        PassCase{"\torg\tp:\n\t\tnop\nX\tds\t4\n\t\tbra\t\tX\n",
                 "\t.org\t\tp:$00000000\n00000000 \n00000000 @DUP 00000004 \n0000004c 00000001\n"},
        // An EQU keeps 48 bits, so a negative one comes back positive.
        PassCase{"N\tEQU\t-1\n\torg\ty:\n\tdc\tN > 0, N / 65536\n", "\t.org\t\ty:$00000000\n00000001 ffffffff \n"},
        // An org without an address keeps the counter; without its colon the mode is the same.
        PassCase{"\torg\tp:$10\n\t\tnop\n\torg\ty:$5\n\torg\tp\n\t\tnop\n",
                 "\t.org\t\tp:$00000010\n00000000 \n\t.org\t\ty:$00000005\n\t.org\t\tp:$00000011\n00000000 \n"},
        // Line directives: ".ln" one above its line's last instruction, the others at the counter.
        PassCase{
            "\torg\tp:\n\t.ln\t\t1\n\t\tnop\n\t\tnop\n\t\tnop\n\t\tnop\n\t\tpushc_i\t\t$0\n\t.ln\t\t2\t\t\t;line 2\n"
            "\t.bf\t\t2\n",
            "\t.org\t\tp:$00000000\n\t.ln\t\t1,$00000001\n00000000 \n00000000 \n00000000 \n00000000 \n"
            "00000002 00000000 \n\t.ln\t\t2,$00000005\n\t.bf\t\t2,$00000006\n"},
        // Only class 2 and 20 definitions are external, and only their ".val" is resolved.
        PassCase{
            "\torg\ty:\n\t.def\tFA\n\t.val\tFA\n\t.scl\t02\n\t.endef\n\t.def\tFA\n\t.val\tFA\n\t.scl\t2\n\t.endef\n"
            "FA\tbsc\t1\n",
            "\t.org\t\ty:$00000000\n\t.def\t\tFA\n\t.val\t\tFA\n\t.scl\t\t02\n\t.endef\t\n\t.def\t\tFA\n"
            "\t.val\t\t$00000000\n\t.scl\t\t2\n\t.endef\t\n00000000 @DUP 00000001 \n"},
        // A data label or a number is written at once.
        PassCase{"\torg\ty:\nD\tbsc\t1\n\torg\tp:\n\t\tbra\t\tD\n\t\tpop\t\t\t$3\n",
                 "\t.org\t\ty:$00000000\n00000000 @DUP 00000001 \n\t.org\t\tp:$00000000\n0000004c 00000000 \n"
                 "00000001 00000003 \n"},
        PassCase{"\torg\tp:\nL1\n\t\tnop\nL1\n", "", "4|FATAL|Duplicate label |"},
        PassCase{"\torg\tp:\nL1\tEQU\t1\nL1\n", "", "3|FATAL|Duplicate label |"},
        PassCase{"L1\n", "", "1|FATAL|Label without memory mode defined |"},
        PassCase{"X\tdc\t1\n", "", "1|FATAL|Label without memory mode defined |"},
        PassCase{"\torg\tq:\n", "", "1|FATAL|Invalid memory mode for \"org\" |"},
        PassCase{"\torg\ty:\n\tds\t1, 2\n", "", "2|FATAL|Only one statement allowed after \"bsc or ds\" |"},
        PassCase{"\torg\ty:\n\tdc\n", "", "2|FATAL|Expected statement after \"dc, bsc or ds\" |"},
        PassCase{"\torg\ty:\nX\tbsc\t1, 2\n", "", "2|FATAL|Only one statement allowed after \"bsc, ds or EQU\" |"},
        PassCase{"\torg\ty:\nX\tequ\t1\n", "", "2|FATAL|Expected \"bsc, dc, ds or EQU\" statement |"},
        PassCase{"\torg\ty:\nX\tdc\n", "", "2|FATAL|Expected statement after \"bsc, dc, ds or EQU\" |"},
        PassCase{"\torg\ty:\n\tdc\tLATER\nLATER\n", "", "2|FATAL|Undefined symbol or label LATER |"},
        PassCase{"\t\tnop\n", "", "1|FATAL|Opcode must be contained inside an \"org\" statement of \"p:\" |"},
        PassCase{"\torg\tp:\n\t\tpushc_d\t\t$0\n", "", "2|FATAL|Opcode \"pushc_d\" has invalid extension  |"},
        PassCase{"\torg\tp:\n\t\tpushc_i\t\t$0 $1\n", "", "2|FATAL|Opcode \"pushc_i\" has invalid extension  |"},
        PassCase{"\torg\tp:\nL1\n\t\tbra\t\tL1 \n", "", "3|FATAL|Invalid opcode extension \" \" |"},
        PassCase{"\t.ver\t200003\t;x\n", "", "1|FATAL|Invalid \".ver\" statement |"},
        PassCase{"\t.ln\t\t1 2\n", "", "1|FATAL|Invalid \".ln\" statement |"},
        PassCase{"\t.def\tFA FB\n", "", "1|FATAL|Invalid \".def\" statement |"},
        PassCase{"\t.scl\t2\n", "", "1|FATAL|\".scl\" statement not defined within \".def\" body |"},
        PassCase{"\t.def\tFA\n\t.scl\t2 \n", "", "2|FATAL|Invalid \".scl\" statement |"},
        PassCase{"\t.def\tFA\n\t.scl\t2\n\t.endef\n\t.def\tFA\n\t.scl\t20\n", "",
                 "5|FATAL|Duplicate external symbol definitions in coff definition |"},
        // Pass 3 counts the lines of pass 2's output.
        PassCase{"\n\n\t.val\t1\n", "", "1|FATAL|\".val\" statement not defined within \".def\" body |"},
        PassCase{"\torg\ty:\nFA\tbsc\t1\n\t.def\tFA\n\t.scl\t2\n\t.val\tFA 1\n", "",
                 "5|FATAL|Invalid \".val\" statement |"}));

}  // namespace
}  // namespace Vantorel::Kavelcode
