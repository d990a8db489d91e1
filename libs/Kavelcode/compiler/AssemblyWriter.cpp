/*
 * Turns each request of the compiler into lines of assembly text and appends them to the string
 * behind sink_, which SetPass switches between the two passes. Text is either formatted whole and
 * handed to Line, or appended piece by piece by the small helpers at the top. The line directives
 * also depend on state kept between calls: a requested break, and the current file index, which
 * the caller must set because FileDirective only hands out a number. Listing comments change only
 * the tail of a line, so that tail also has to supply the line feed.
 */
#include "Kavelcode/compiler/AssemblyWriter.h"

#include <fmt/format.h>

#include <bit>
#include <initializer_list>
#include <stdexcept>

#include "Common/GenerationTime.h"
#include "Common/Text.h"
#include "Kavelcode/assembler/ObjectWords.h"

namespace Vantorel::Kavelcode {
namespace {

/// The line directive of the program's end.
constexpr int32_t kEndOfProgram = -1;

// The writers of instructions run for every statement: they append their pieces straight to the text.

void Append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
}

/// Appends a word operand: "$" and its eight digits.
void AppendOperandWord(std::string& text, uint32_t word) {
    // The value 10 becomes "$0000000a"; leading zeros are kept.
    text.push_back('$');
    AppendWord(text, word);
}

/// Appends an instruction with word operands: `gap` after the mnemonic, `between` between the words.
void AppendWordInstruction(std::string& text, std::string_view mnemonic, std::string_view gap,
                           std::initializer_list<uint32_t> words, std::string_view between = " ") {
    Append(text, {"\t\t", mnemonic, gap});
    // The loop variable must be a reference: its address tells whether this is the first word. A
    // copy would never match begin(), and a separator would appear before the first word.
    for (const uint32_t& word : words) {
        if (&word != words.begin()) {
            text.append(between);
        }
        AppendOperandWord(text, word);
    }
    text.push_back('\n');
}

/// Appends an instruction whose operand is a code label.
void AppendLabelInstruction(std::string& text, std::string_view mnemonic, uint32_t label) {
    Append(text, {"\t\t", mnemonic, "\t\tL"});
    // The label is widened to 64 bits, so a large unsigned number does not turn negative.
    AppendDecimal(text, label);
    text.push_back('\n');
}

std::string Word(uint32_t value) {
    std::string text;
    AppendOperandWord(text, value);
    return text;
}

}  // namespace

// Joins stem and type letter and looks the result up. A type without a letter leaves the stem as
// it is, and the stem alone must then be an instruction.
std::string_view TypedMnemonic(std::string_view stem, BaseType type) {
    const std::optional<char> letter = TypeLetter(type);
    const std::string name = std::string(stem) + (letter ? std::string(1, *letter) : "");
    const Instruction* instruction = FindInstruction(name);
    if (instruction == nullptr) {
        throw std::logic_error("the instruction set has no " + name);
    }
    // The view must come from the table's entry; one of the local name would dangle after the
    // return.
    return instruction->mnemonic;
}

void AssemblyWriter::UserLabel(std::string_view name) {
    Line(fmt::format("F{}\n", name));
}

void AssemblyWriter::CompilerLabel(std::string_view name) {
    Line(fmt::format("_{}\n", name));
}

// Must print the number just as AppendLabelInstruction does, since "L12" here is what a branch to
// label 12 names.
void AssemblyWriter::CodeLabel(uint32_t number) {
    sink_->push_back('L');
    AppendDecimal(*sink_, number);
    sink_->push_back('\n');
}

// The size is printed as a signed 32-bit decimal, as in CompilerStorage and ReserveLine.
void AssemblyWriter::UserStorage(std::string_view name, uint32_t words) {
    Line(fmt::format("F{}\t\tbsc\t{}\n", name, static_cast<int32_t>(words)));
}

void AssemblyWriter::CompilerStorage(std::string_view name, uint32_t words) {
    Line(fmt::format("_{}\t\tbsc\t{}\n", name, static_cast<int32_t>(words)));
}

// Writes the words on one "dc" line, separated by ", ". The line feed follows the last word, so
// the caller must pass at least one: an empty span would leave the line open.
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

// The type word is hexadecimal without padding: 124 is written as "$7c", not as eight digits.
void AssemblyWriter::Type(TypeWord type) {
    Line(fmt::format("\t.type\t${:x}\n", type.Bits()));
}

void AssemblyWriter::Tag(std::string_view tag) {
    Line(fmt::format("\t.tag\tF{}\n", tag));
}

// Takes 64 bits but writes the low 32 as a signed number, as Dimension and Start do.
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

// Numbers run from 0 in the order of the calls, so the main source must be written first to get
// index 0. Later line directives keep the old index until the caller passes the returned one to
// SetCurrentFileIndex.
int32_t AssemblyWriter::FileDirective(std::string_view name) {
    const int32_t index = nextFileIndex_++;
    Line(fmt::format("\t.file\t\t{},{}\n", index, ToLower(name)));
    return index;
}

// Writes the debug instruction first and the ".ln" line after it.
void AssemblyWriter::LineDirective(int32_t line) {
    // Leaving here keeps a requested break pending, as nothing has been written that could carry
    // it.
    if (!settings_.lineInfo) {
        return;
    }
    // The end of the program gets the plain check even when a break is pending, and the request is
    // then dropped.
    if (breakPending_ && line != kEndOfProgram) {
        Op(Opcode::brkdbg);
    } else {
        Op(Opcode::chkdbg);
    }
    breakPending_ = false;
    // The end marker is written as a bare -1, without a file index and with a listing comment of
    // its own.
    if (line == kEndOfProgram) {
        Line(fmt::format("\t.ln\t\t{}{}", kEndOfProgram,
                         settings_.listingComments ? "\t\t\t; -- this is the end of the program -- \n" : "\n"));
        return;
    }
    LineInformation(".ln", line);
}

// Unlike LineDirective, this and the three writers below do not look at lineInfo and write no
// debug instruction.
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

// The number is the packed word, while the listing comment shows the plain line. The comment's
// file name comes from place_ and the packed index from currentFileIndex_, so the caller has to
// keep the two in step.
void AssemblyWriter::LineInformation(std::string_view directive, int32_t line) {
    Append(*sink_, {"\t", directive, "\t\t"});
    AppendDecimal(*sink_, LineWord(line));
    Line(settings_.listingComments ? fmt::format("\t\t\t;line {} of file {}\n", line, ToLower(place_.currentName))
                                   : "\n");
}

int32_t AssemblyWriter::LineWord(int32_t line) const {
    return static_cast<int32_t>(static_cast<uint32_t>(line) | (static_cast<uint32_t>(currentFileIndex_) << 20));
}

void AssemblyWriter::Op(Opcode opcode) {
    Op(MnemonicOf(opcode));
}

void AssemblyWriter::Op(std::string_view mnemonic) {
    Append(*sink_, {"\t\t", mnemonic, "\n"});
}

// Cuts the tail off and inserts it at `to`, which must not lie after `from`. With "A\nB\nC\n",
// from 4 and to 2 give "A\nC\nB\n". Positions noted between the two no longer point at the same
// text afterwards.
void AssemblyWriter::MoveSince(size_t from, size_t to) {
    std::string moved = sink_->substr(from);
    sink_->erase(from);
    sink_->insert(to, moved);
}

void AssemblyWriter::Typed(std::string_view stem, BaseType type) {
    Op(TypedMnemonic(stem, type));
}

void AssemblyWriter::OpUser(Opcode opcode, std::string_view name) {
    OpUser(MnemonicOf(opcode), name);
}

// The "F" prefix keeps program names apart from the compiler's, which OpCompiler writes with "_";
// the operand must match the label written by UserLabel.
void AssemblyWriter::OpUser(std::string_view mnemonic, std::string_view name) {
    Append(*sink_, {"\t\t", mnemonic, "\t\tF", name, "\n"});
}

void AssemblyWriter::OpCompiler(Opcode opcode, std::string_view name) {
    OpCompiler(MnemonicOf(opcode), name);
}

void AssemblyWriter::OpCompiler(std::string_view mnemonic, std::string_view name) {
    Append(*sink_, {"\t\t", mnemonic, "\t\t_", name, "\n"});
}

void AssemblyWriter::Branch(uint32_t label) {
    AppendLabelInstruction(*sink_, MnemonicOf(Opcode::bra), label);
}

void AssemblyWriter::BranchIfFalse(uint32_t label) {
    AppendLabelInstruction(*sink_, MnemonicOf(Opcode::brcf), label);
}

void AssemblyWriter::CallLabel(uint32_t label) {
    AppendLabelInstruction(*sink_, MnemonicOf(Opcode::callp), label);
}

// Negative values arrive as their two's complement, so -1 is written as $ffffffff.
void AssemblyWriter::PushInt(uint32_t value) {
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::pushc_i), "\t\t", {value});
}

// The high word comes first: 4294967298 is written as $00000001 $00000002. PushDouble uses the
// opposite order.
void AssemblyWriter::PushLong(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::pushc_l), "\t\t",
                          {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)});
}

// The value is rounded to single precision before its bits are taken: 1.5 is written as $3fc00000.
void AssemblyWriter::PushSingle(double value) {
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::pushc_f), "\t\t",
                          {std::bit_cast<uint32_t>(static_cast<float>(value))});
}

// The low word comes first, unlike in PushLong: 1.0 is written as $00000000 $3ff00000.
void AssemblyWriter::PushDouble(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::pushc_d), "\t\t",
                          {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)});
}

void AssemblyWriter::PopWords(uint32_t words) {
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::pop), "\t\t\t", {words});
}

// The result's size precedes the frame's, and two tabs separate them instead of the usual blank.
void AssemblyWriter::Return(uint32_t resultWords, uint32_t frameWords) {
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::rtn), "\t\t", {resultWords, frameWords}, "\t\t");
}

// The frame instruction has to come directly before the call it belongs to; LibraryCall keeps the
// same order.
void AssemblyWriter::UserCall(std::string_view name, uint32_t frameWords) {
    AppendWordInstruction(*sink_, MnemonicOf(Opcode::dclspc), "\t\t", {frameWords});
    OpUser(Opcode::callp, name);
}

// The frame size of a function in another library is not passed in, so "*" stands in its place.
// The call names its target as library, "@" and the prefixed function.
void AssemblyWriter::LibraryCall(std::string_view library, std::string_view name) {
    Line(fmt::format("\t\t{}\t\t%LIB *\n", MnemonicOf(Opcode::dclspc)));
    Line(fmt::format("\t\t{}\t\t%LIB {}@F{}\n", MnemonicOf(Opcode::callp), library, name));
}

// Writes the same opcode twice, first with the symbol and then with the word. Each is preceded by
// its own push, 0 for the symbol and 1 for the word, so the four lines must stay in this order.
void AssemblyWriter::OpSymbolAndWord(Opcode opcode, std::string_view name, uint32_t word) {
    PushInt(0);
    OpUser(opcode, name);
    PushInt(1);
    AppendWordInstruction(*sink_, MnemonicOf(opcode), "\t\t", {word});
}

// Writes the comment whatever listingComments says; a caller that wants it only in listings must
// test the setting.
void AssemblyWriter::Comment(std::string_view text) {
    Line(fmt::format("\t\t;{}\n", text));
}

void AssemblyWriter::LibraryFunctionBegin(std::string_view name) {
    Line(fmt::format(
        "\t.blf\tF{}{}", name,
        settings_.listingComments ? fmt::format("\t\t\t; ** Static library function \"{}\" **\n", name) : "\n"));
}

// The frame size stands at the end because ".blf" carries none; a reader of the object has to
// match the two lines to learn it.
void AssemblyWriter::LibraryFunctionEnd(uint32_t frameWords, std::string_view name) {
    Line(fmt::format(
        "\t.elf\t{}{}", Word(frameWords),
        settings_.listingComments ? fmt::format("\t\t; ** End of static library function \"{}\" **\n", name) : "\n"));
}

void AssemblyWriter::InternalFunctionBegin(std::string_view name) {
    Line(fmt::format("\t.bif\tF{}{}", name,
                     settings_.listingComments ? fmt::format("\t\t\t; ** Internal function \"{}\" **\n", name) : "\n"));
}

// Carries neither frame size nor name, except for the name in the listing comment, so it is
// matched to its ".bif" by position.
void AssemblyWriter::InternalFunctionEnd(std::string_view name) {
    Line(fmt::format("\t.eif{}", settings_.listingComments
                                     ? fmt::format("\t\t\t; ** End of internal function \"{}\" **\n", name)
                                     : "\n"));
}

void AssemblyWriter::GlobalBlockBegin(std::string_view name) {
    Line(fmt::format("\t.big\tF{}\n", name));
}

// Uses the same directive as GlobalBlockBegin and is closed by the same GlobalBlockEnd; only the
// "_" prefix sets the name apart.
void AssemblyWriter::HiddenGlobalBlockBegin(std::string_view name) {
    Line(fmt::format("\t.big\t_{}\n", name));
}

void AssemblyWriter::GlobalBlockEnd() {
    Line("\t.eig\n");
}

// A constant pool has its own pair of directives, so it must be closed by ConstantBlockEnd and not
// by GlobalBlockEnd.
void AssemblyWriter::ConstantBlockBegin(std::string_view label) {
    Line(fmt::format("\t.bic\t_{}\n", label));
}

void AssemblyWriter::ConstantBlockEnd() {
    Line("\t.eic\n");
}

}  // namespace Vantorel::Kavelcode
