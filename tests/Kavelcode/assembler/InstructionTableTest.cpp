/*
 * Pins the instruction table from two sides: chosen rows with their exact contents, then
 * properties of the complete table. The opcodes are what assembled objects contain, so moving a
 * row changes the meaning of objects that already exist. New rows therefore need new counts here
 * as well.
 */
#include "Kavelcode/assembler/InstructionTable.h"

#include <gtest/gtest.h>

#include <map>

namespace Vantorel::Kavelcode {
namespace {

TEST(InstructionTable, RowsKeepTheirOpcodeStackWordsAndOperand) {
    struct Row {
        std::string_view mnemonic;
        uint32_t opcode;
        int32_t stackWords;
        OperandKind operand;
    };
    // The rows opcode_48 and opcode_99 lie 51 apart in name and in number (289 - 238), which shows
    // that the run between them has no gap.
    for (const Row& row : {
             Row{"nop", 0, 0, OperandKind::None},
             Row{"pop", 1, 1, OperandKind::Symbol},
             Row{"pushc_d", 5, 0, OperandKind::TwoWords},
             Row{"add_i", 27, 2, OperandKind::None},
             Row{"callp", 67, 1, OperandKind::Symbol},
             Row{"rtn", 139, 2, OperandKind::TwoWords},
             Row{"dclspc", 140, 1, OperandKind::Word},
             Row{"format_emb", 182, -1, OperandKind::None},
             Row{"onaxisflt", 187, 0, OperandKind::Symbol},
             Row{"rand_emb", 237, 1, OperandKind::None},
             Row{"opcode_48", 238, 1, OperandKind::None},
             Row{"opcode_99", 289, 1, OperandKind::None},
             Row{"index_cmd", 290, -1, OperandKind::None},
             Row{"ivrajoy_cmd", 394, -1, OperandKind::None},
             Row{"setgainvar_cmd", 445, -1, OperandKind::None},
         }) {
        const Instruction* found = FindInstruction(row.mnemonic);
        ASSERT_NE(found, nullptr) << row.mnemonic;
        EXPECT_EQ(static_cast<uint32_t>(found->opcode), row.opcode) << row.mnemonic;
        EXPECT_EQ(found->stackWords, row.stackWords) << row.mnemonic;
        EXPECT_EQ(found->operand, row.operand) << row.mnemonic;
        EXPECT_EQ(MnemonicOf(found->opcode), row.mnemonic);
    }
    EXPECT_EQ(Opcode::pushc_i, Opcode{2});
    // One more than the opcode of setgainvar_cmd, 445, which is therefore the last row.
    EXPECT_EQ(kInstructionCount, 446u);
}

TEST(InstructionTable, EveryMnemonicFindsItsOwnRowAndNothingElseMatches) {
    std::map<OperandKind, int> kinds;
    for (const Instruction& instruction : kInstructionTable) {
        // Comparing addresses also catches a mnemonic that occurs twice, since the lookup can
        // return just one of the two rows.
        EXPECT_EQ(FindInstruction(instruction.mnemonic), &instruction);
        EXPECT_LE(instruction.mnemonic.size(), 21u);
        ++kinds[instruction.operand];
    }
    EXPECT_EQ(
        kinds,
        (std::map<OperandKind, int>{
            {OperandKind::None, 427}, {OperandKind::Symbol, 13}, {OperandKind::Word, 3}, {OperandKind::TwoWords, 3}}));
    // A match must be exact in case, length and blanks. The last two names lie just outside the
    // run from opcode_48 to opcode_99.
    for (const std::string_view stranger : {"ADD_I", "add_i ", "add", "", "opcode_100", "opcode_47"}) {
        EXPECT_EQ(FindInstruction(stranger), nullptr) << stranger;
    }
}

}  // namespace
}  // namespace Vantorel::Kavelcode
