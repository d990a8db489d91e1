#include "Kavelcode/assembler/InstructionTable.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr bool RowsAreInOpcodeOrder() {
    for (size_t row = 0; row < kInstructionCount; ++row) {
        if (static_cast<size_t>(kInstructionTable[row].opcode) != row) {
            return false;
        }
    }
    return true;
}
static_assert(RowsAreInOpcodeOrder(), "each row of the table must stand at its own opcode");

// The mnemonic index is an open-addressing hash table made by the compiler: a slot holds an opcode plus one, and 0
// when it is free. With 446 names in 1024 slots a lookup rarely probes more than twice.
constexpr size_t kSlotCount = 1024;

constexpr uint32_t HashOf(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

constexpr std::array<uint16_t, kSlotCount> MakeMnemonicIndex() {
    std::array<uint16_t, kSlotCount> slots{};
    for (size_t row = 0; row < kInstructionCount; ++row) {
        size_t slot = HashOf(kInstructionTable[row].mnemonic) % kSlotCount;
        while (slots[slot] != 0) {
            slot = (slot + 1) % kSlotCount;
        }
        slots[slot] = static_cast<uint16_t>(row + 1);
    }
    return slots;
}

constexpr std::array<uint16_t, kSlotCount> kMnemonicIndex = MakeMnemonicIndex();

constexpr const Instruction* Lookup(std::string_view mnemonic) {
    for (size_t slot = HashOf(mnemonic) % kSlotCount; kMnemonicIndex[slot] != 0; slot = (slot + 1) % kSlotCount) {
        const Instruction& instruction = kInstructionTable[kMnemonicIndex[slot] - 1u];
        if (instruction.mnemonic == mnemonic) {
            return &instruction;
        }
    }
    return nullptr;
}

constexpr bool MnemonicsAreDistinct() {
    for (const Instruction& instruction : kInstructionTable) {
        if (Lookup(instruction.mnemonic) != &instruction) {
            return false;
        }
    }
    return true;
}
static_assert(MnemonicsAreDistinct(), "two rows of the table share a mnemonic");

}  // namespace

const Instruction* FindInstruction(std::string_view mnemonic) {
    return Lookup(mnemonic);
}

}  // namespace Vantorel::Kavelcode
