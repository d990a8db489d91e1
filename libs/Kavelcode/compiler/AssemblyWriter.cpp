#include "Kavelcode/compiler/AssemblyWriter.h"

#include <fmt/format.h>

#include <bit>
#include <stdexcept>

#include "Common/GenerationTime.h"
#include "Common/Text.h"

namespace Vantorel::Kavelcode {
namespace {

/// The line directive of the program's end.
constexpr int32_t kEndOfProgram = -1;

std::string Word(uint32_t value) {
    return fmt::format("${:08x}", value);
}

}  // namespace

std::string_view TypedMnemonic(std::string_view stem, BaseType type) {
    const std::optional<char> letter = TypeLetter(type);
    const std::string name = std::string(stem) + (letter ? std::string(1, *letter) : "");
    const Instruction* instruction = FindInstruction(name);
    if (instruction == nullptr) {
        throw std::logic_error("the instruction set has no " + name);
    }
    return instruction->mnemonic;
}

void AssemblyWriter::UserLabel(std::string_view name) {
    Line(fmt::format("F{}\n", name));
}

void AssemblyWriter::CompilerLabel(std::string_view name) {
    Line(fmt::format("_{}\n", name));
}

void AssemblyWriter::CodeLabel(uint32_t number) {
    Line(fmt::format("L{}\n", number));
}

void AssemblyWriter::UserStorage(std::string_view name, uint32_t words) {
    Line(fmt::format("F{}\t\tbsc\t{}\n", name, static_cast<int32_t>(words)));
}

void AssemblyWriter::CompilerStorage(std::string_view name, uint32_t words) {
    Line(fmt::format("_{}\t\tbsc\t{}\n", name, static_cast<int32_t>(words)));
}

void AssemblyWriter::DataLine(std::span<const uint32_t> words) {
    std::string line = "\tdc\t";
    for (size_t i = 0; i < words.size(); ++i) {
        line += Word(words[i]);
        line += i + 1 < words.size() ? ", " : "\n";
    }
    Line(line);
}

void AssemblyWriter::ReserveLine(uint32_t words) {
    Line(fmt::format("\tds\t{}\n", static_cast<int32_t>(words)));
}

void AssemblyWriter::Origin(char space) {
    Line(fmt::format("\torg\t{}:\n", space));
}

void AssemblyWriter::DefUser(std::string_view name) {
    Line(fmt::format("\t.def\tF{}\n", name));
}

void AssemblyWriter::DefCompiler(std::string_view name) {
    Line(fmt::format("\t.def\t_{}\n", name));
}

void AssemblyWriter::DefPlain(std::string_view name) {
    Line(fmt::format("\t.def\t{}\n", name));
}

void AssemblyWriter::DefAnonymous() {
    Line("\t.def\t*\n");
}

void AssemblyWriter::ValUser(std::string_view name) {
    Line(fmt::format("\t.val\tF{}\n", name));
}

void AssemblyWriter::ValCompiler(std::string_view name) {
    Line(fmt::format("\t.val\t_{}\n", name));
}

void AssemblyWriter::ValNumber(int32_t value) {
    Line(fmt::format("\t.val\t{}\n", value));
}

void AssemblyWriter::StorageClass(int32_t value) {
    Line(fmt::format("\t.scl\t{}\n", value));
}

void AssemblyWriter::Type(TypeWord type) {
    Line(fmt::format("\t.type\t${:x}\n", type.Bits()));
}

void AssemblyWriter::Tag(std::string_view tag) {
    Line(fmt::format("\t.tag\tF{}\n", tag));
}

void AssemblyWriter::Size(int64_t words) {
    Line(fmt::format("\t.size\t{}\n", static_cast<int32_t>(words)));
}

void AssemblyWriter::Dimension(int64_t count) {
    Line(fmt::format("\t.dim\t{}\n", static_cast<int32_t>(count)));
}

void AssemblyWriter::Start(int64_t first) {
    Line(fmt::format("\t.strt\t{}\n", static_cast<int32_t>(first)));
}

void AssemblyWriter::EndDef() {
    Line("\t.endef\n");
}

void AssemblyWriter::Header(bool library) {
    Line(fmt::format("\t\t; **** {} file generated: {} ****\n", library ? "LCM" : "BCM", GenerationTime()));
}

void AssemblyWriter::Version(int32_t version) {
    Line(fmt::format("\t.ver\t{}\n", version));
}

int32_t AssemblyWriter::FileDirective(std::string_view name) {
    const int32_t index = nextFileIndex_++;
    Line(fmt::format("\t.file\t\t{},{}\n", index, ToLower(name)));
    return index;
}

void AssemblyWriter::LineDirective(int32_t line) {
    if (!settings_.lineInfo) {
        return;
    }
    if (breakPending_ && line != kEndOfProgram) {
        Op(Opcode::brkdbg);
    } else {
        Op(Opcode::chkdbg);
    }
    breakPending_ = false;
    if (line == kEndOfProgram) {
        Line(fmt::format("\t.ln\t\t{}{}", kEndOfProgram,
                         settings_.listingComments ? "\t\t\t; -- this is the end of the program -- \n" : "\n"));
        return;
    }
    LineInformation(".ln", line);
}

void AssemblyWriter::FunctionBegin(int32_t line) {
    LineInformation(".bf", line);
}

void AssemblyWriter::FunctionEnd(int32_t line) {
    LineInformation(".ef", line);
}

void AssemblyWriter::BlockBegin(int32_t line) {
    LineInformation(".bb", line);
}

void AssemblyWriter::BlockEnd(int32_t line) {
    LineInformation(".eb", line);
}

void AssemblyWriter::LineInformation(std::string_view directive, int32_t line) {
    std::string text = fmt::format("\t{}\t\t{}", directive, LineWord(line));
    text += settings_.listingComments ? fmt::format("\t\t\t;line {} of file {}\n", line, ToLower(place_.currentName))
                                      : "\n";
    Line(text);
}

int32_t AssemblyWriter::LineWord(int32_t line) const {
    return static_cast<int32_t>(static_cast<uint32_t>(line) | (static_cast<uint32_t>(currentFileIndex_) << 20));
}

void AssemblyWriter::Op(Opcode opcode) {
    Op(MnemonicOf(opcode));
}

void AssemblyWriter::Op(std::string_view mnemonic) {
    Line(fmt::format("\t\t{}\n", mnemonic));
}

void AssemblyWriter::Typed(std::string_view stem, BaseType type) {
    Op(TypedMnemonic(stem, type));
}

void AssemblyWriter::OpUser(Opcode opcode, std::string_view name) {
    OpUser(MnemonicOf(opcode), name);
}

void AssemblyWriter::OpUser(std::string_view mnemonic, std::string_view name) {
    Line(fmt::format("\t\t{}\t\tF{}\n", mnemonic, name));
}

void AssemblyWriter::OpCompiler(Opcode opcode, std::string_view name) {
    OpCompiler(MnemonicOf(opcode), name);
}

void AssemblyWriter::OpCompiler(std::string_view mnemonic, std::string_view name) {
    Line(fmt::format("\t\t{}\t\t_{}\n", mnemonic, name));
}

void AssemblyWriter::Branch(uint32_t label) {
    Line(fmt::format("\t\t{}\t\tL{}\n", MnemonicOf(Opcode::bra), label));
}

void AssemblyWriter::BranchIfFalse(uint32_t label) {
    Line(fmt::format("\t\t{}\t\tL{}\n", MnemonicOf(Opcode::brcf), label));
}

void AssemblyWriter::CallLabel(uint32_t label) {
    Line(fmt::format("\t\t{}\t\tL{}\n", MnemonicOf(Opcode::callp), label));
}

void AssemblyWriter::PushInt(uint32_t value) {
    Line(fmt::format("\t\t{}\t\t{}\n", MnemonicOf(Opcode::pushc_i), Word(value)));
}

void AssemblyWriter::PushLong(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    Line(fmt::format("\t\t{}\t\t{} {}\n", MnemonicOf(Opcode::pushc_l), Word(static_cast<uint32_t>(bits >> 32)),
                     Word(static_cast<uint32_t>(bits))));
}

void AssemblyWriter::PushSingle(double value) {
    Line(fmt::format("\t\t{}\t\t{}\n", MnemonicOf(Opcode::pushc_f),
                     Word(std::bit_cast<uint32_t>(static_cast<float>(value)))));
}

void AssemblyWriter::PushDouble(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    Line(fmt::format("\t\t{}\t\t{} {}\n", MnemonicOf(Opcode::pushc_d), Word(static_cast<uint32_t>(bits)),
                     Word(static_cast<uint32_t>(bits >> 32))));
}

void AssemblyWriter::PopWords(uint32_t words) {
    Line(fmt::format("\t\t{}\t\t\t{}\n", MnemonicOf(Opcode::pop), Word(words)));
}

void AssemblyWriter::Return(uint32_t resultWords, uint32_t frameWords) {
    Line(fmt::format("\t\t{}\t\t{}\t\t{}\n", MnemonicOf(Opcode::rtn), Word(resultWords), Word(frameWords)));
}

void AssemblyWriter::UserCall(std::string_view name, uint32_t frameWords) {
    Line(fmt::format("\t\t{}\t\t{}\n", MnemonicOf(Opcode::dclspc), Word(frameWords)));
    OpUser(Opcode::callp, name);
}

void AssemblyWriter::LibraryCall(std::string_view library, std::string_view name) {
    Line(fmt::format("\t\t{}\t\t%LIB *\n", MnemonicOf(Opcode::dclspc)));
    Line(fmt::format("\t\t{}\t\t%LIB {}@F{}\n", MnemonicOf(Opcode::callp), library, name));
}

void AssemblyWriter::OpSymbolAndWord(Opcode opcode, std::string_view name, uint32_t word) {
    PushInt(0);
    OpUser(opcode, name);
    PushInt(1);
    Line(fmt::format("\t\t{}\t\t{}\n", MnemonicOf(opcode), Word(word)));
}

void AssemblyWriter::Comment(std::string_view text) {
    Line(fmt::format("\t\t;{}\n", text));
}

void AssemblyWriter::LibraryFunctionBegin(std::string_view name) {
    Line(fmt::format(
        "\t.blf\tF{}{}", name,
        settings_.listingComments ? fmt::format("\t\t\t; ** Static library function \"{}\" **\n", name) : "\n"));
}

void AssemblyWriter::LibraryFunctionEnd(uint32_t frameWords, std::string_view name) {
    Line(fmt::format(
        "\t.elf\t{}{}", Word(frameWords),
        settings_.listingComments ? fmt::format("\t\t; ** End of static library function \"{}\" **\n", name) : "\n"));
}

void AssemblyWriter::InternalFunctionBegin(std::string_view name) {
    Line(fmt::format("\t.bif\tF{}{}", name,
                     settings_.listingComments ? fmt::format("\t\t\t; ** Internal function \"{}\" **\n", name) : "\n"));
}

void AssemblyWriter::InternalFunctionEnd(std::string_view name) {
    Line(fmt::format("\t.eif{}", settings_.listingComments
                                     ? fmt::format("\t\t\t; ** End of internal function \"{}\" **\n", name)
                                     : "\n"));
}

void AssemblyWriter::GlobalBlockBegin(std::string_view name) {
    Line(fmt::format("\t.big\tF{}\n", name));
}

void AssemblyWriter::HiddenGlobalBlockBegin(std::string_view name) {
    Line(fmt::format("\t.big\t_{}\n", name));
}

void AssemblyWriter::GlobalBlockEnd() {
    Line("\t.eig\n");
}

void AssemblyWriter::ConstantBlockBegin(std::string_view label) {
    Line(fmt::format("\t.bic\t_{}\n", label));
}

void AssemblyWriter::ConstantBlockEnd() {
    Line("\t.eic\n");
}

}  // namespace Vantorel::Kavelcode
