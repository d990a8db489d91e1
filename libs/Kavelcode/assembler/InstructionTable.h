#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The controller's instruction set as the compiler writes it and the assembler encodes it. Everything here is fixed
// when the library is built; nothing is made at load.

namespace Vantorel::Kavelcode {

/// What follows an instruction's opcode word in object text.
enum class OperandKind : uint8_t {
    None,      ///< Nothing; text after the mnemonic is ignored.
    Symbol,    ///< One word: a constant, or an address that may name a label and be resolved later.
    Word,      ///< One constant word.
    TwoWords,  ///< Two constant words.
};

enum class Opcode : uint32_t {
#define KAVELCODE_INSTRUCTION(number, mnemonic, stackWords, operand) mnemonic = number,
#include "Kavelcode/assembler/Instructions.def"
#undef KAVELCODE_INSTRUCTION
};

struct Instruction {
    std::string_view mnemonic;
    Opcode opcode;
    int32_t stackWords;  ///< -1 where the number depends on the instruction's argument count.
    OperandKind operand;
};

/// Indexed by opcode.
inline constexpr std::array kInstructionTable = {
#define KAVELCODE_INSTRUCTION(number, mnemonic, stackWords, operand) \
    Instruction{#mnemonic, Opcode::mnemonic, stackWords, OperandKind::operand},
#include "Kavelcode/assembler/Instructions.def"
#undef KAVELCODE_INSTRUCTION
};

inline constexpr size_t kInstructionCount = kInstructionTable.size();

constexpr const Instruction& InstructionOf(Opcode opcode) {
    return kInstructionTable[static_cast<size_t>(opcode)];
}

constexpr std::string_view MnemonicOf(Opcode opcode) {
    return InstructionOf(opcode).mnemonic;
}

/// Words that the operand adds to the opcode word.
constexpr uint32_t OperandWords(OperandKind operand) {
    return operand == OperandKind::None ? 0 : operand == OperandKind::TwoWords ? 2 : 1;
}

/// The instruction of a mnemonic, compared exactly; null when there is none.
const Instruction* FindInstruction(std::string_view mnemonic);

}  // namespace Vantorel::Kavelcode
