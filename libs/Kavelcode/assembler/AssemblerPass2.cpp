#include <algorithm>

#include <fmt/format.h>

#include "Common/GenerationTime.h"
#include "Common/LineScanner.h"
#include "Common/ObjectText.h"
#include "Common/Text.h"
#include "Kavelcode/assembler/AsmExpression.h"
#include "Kavelcode/assembler/AsmStatements.h"
#include "Kavelcode/assembler/AssemblerPasses.h"
#include "Kavelcode/assembler/InstructionTable.h"
#include "Kavelcode/assembler/ObjectWords.h"

namespace Vantorel::Kavelcode {
namespace {

bool IsLineDirective(std::string_view directive) {
    return directive == ".ln" || directive == ".bb" || directive == ".eb" || directive == ".bf" || directive == ".ef";
}

/// The first token of an operand text and what follows it.
struct Operand {
    std::string_view token;
    std::string_view after;
};

Operand TakeOperand(std::string_view rest) {
    rest = TrimLeft(rest);
    const std::string_view token = TextBeforeBlank(rest);
    return {token, rest.substr(token.size())};
}

class AssemblerPass2Run {
public:
    explicit AssemblerPass2Run(Assembler& run) : run_(run) {}

    std::string Assemble(std::string_view text) {
        run_.lineNumber = 0;
        run_.memoryMode = MemorySpace::None;
        out_.reserve(text.size() + text.size() / 2);
        while (!text.empty()) {
            const std::string_view line = TakeUntil(text, '\n');
            ++run_.lineNumber;
            AssembleLine(line);
        }
        return std::move(out_);
    }

private:
    bool IsLibrary() const { return run_.IsLibrary(); }

    void WriteRawLine(std::string_view line) { out_.append(line).push_back('\n'); }

    void WriteListing(uint32_t address, std::string_view text, std::string_view rest = {}) {
        fmt::format_to(std::back_inserter(out_), "  ; <{:08x}> {}{}\n", address, text, rest);
    }

    void AssembleLine(std::string_view line) {
        const auto [field, rest, inLabelColumn] = SplitAsmLine(line);
        if (field.empty()) {
            if (IsLibrary() && run_.IsListing()) {
                out_.push_back('\n');
            }
        } else if (field.front() == ';') {
            RelistComment(rest);
        } else if (field == "org") {
            const uint32_t counter = AssembleOrg(run_, rest);
            if (IsLibrary()) {
                WriteRawLine(line);
            } else {
                fmt::format_to(std::back_inserter(out_), "\t.org\t\t{}:${:08x}\n", LetterOf(run_.memoryMode), counter);
            }
        } else if (field == "dc" || field == "ds" || field == "bsc") {
            words_.clear();
            AssembleStorage(run_, field, rest, words_);
            WriteStorage(line, field, words_);
        } else if (field.front() == '.') {
            AssembleDirective(line, field, rest);
        } else if (inLabelColumn) {
            AssembleLabel(line, field, rest);
        } else {
            AssembleInstruction(field, rest);
        }
    }

    void WriteStorage(std::string_view line, std::string_view keyword, std::string_view words) {
        if (IsLibrary()) {
            WriteRawLine(line);
        } else {
            out_.append(keyword == "dc" ? "" : "00000000 @DUP ").append(words).push_back('\n');
        }
    }

    // Listing comments of linked library code carry the addresses that the library had; they get the program's.
    void RelistComment(std::string_view rest) {
        const size_t open = rest.find('<');
        const size_t close = rest.find('>');
        if (!run_.IsListing() || open == rest.npos || close == rest.npos || close < open) {
            return;
        }
        const std::string_view text = TrimLeft(rest.substr(close + 1));
        if (!text.empty() && text.front() != 'F') {
            WriteListing(run_.programCounter, text);
        }
    }

    void AssembleLabel(std::string_view line, std::string_view label, std::string_view rest) {
        const bool inProgramSpace = run_.memoryMode == MemorySpace::Program;
        const uint32_t address = run_.programCounter;
        if (inProgramSpace && run_.IsListing()) {
            WriteListing(address, label, rest);
        }
        const LabelStatement statement = AssembleLabelStatement(run_, rest);
        if (statement.keyword == "EQU") {
            return;
        }
        if (inProgramSpace) {
            if (AsmLabel* entry = run_.labels.find(label)) {
                *entry = {MemorySpace::Program, address};
            }
        }
        if (IsLibrary()) {
            WriteRawLine(line);
        } else if (!statement.keyword.empty()) {
            WriteStorage(line, statement.keyword, statement.words);
        }
    }

    void AssembleInstruction(std::string_view mnemonic, std::string_view rest) {
        if (run_.memoryMode != MemorySpace::Program) {
            run_.Fail("Opcode must be contained inside an \"org\" statement of \"p:\"");
        }
        lastInstructionAddress_ = run_.programCounter;
        const Instruction* instruction = FindInstruction(mnemonic);
        if (instruction == nullptr) {
            run_.Fail(fmt::format("Parsed an unidentified instruction \"{}\"", mnemonic));
        }
        if (run_.IsListing()) {
            WriteListing(run_.programCounter, mnemonic, rest);
        }
        const uint32_t opcode = static_cast<uint32_t>(instruction->opcode);
        if (IsLibrary()) {
            out_.append("\t\t.obj ");
            AppendSpacedWord(out_, opcode);
        } else {
            AppendSpacedWord(out_, opcode);
        }
        ++run_.programCounter;
        switch (instruction->operand) {
        case OperandKind::None:
            break;
        case OperandKind::Symbol:
            EncodeSymbolOperand(rest);
            break;
        case OperandKind::Word:
            EncodeWordOperand(mnemonic, rest);
            break;
        case OperandKind::TwoWords:
            EncodeTwoWordOperand(mnemonic, rest);
            break;
        }
        out_.push_back('\n');
    }

    /// Calls into other libraries stay as the compiler wrote them, for the linker.
    bool CopiedLibraryCall(const Operand& operand) {
        if (!IsLibrary() || operand.token != "%LIB") {
            return false;
        }
        out_.append("%LIB").append(operand.after);
        ++run_.programCounter;
        return true;
    }

    void EncodeSymbolOperand(std::string_view rest) {
        const Operand operand = TakeOperand(rest);
        if (CopiedLibraryCall(operand)) {
            return;
        }
        if (!operand.after.empty()) {
            run_.Fail(fmt::format("Invalid opcode extension \"{}\"", operand.after));
        }
        WriteSymbolWord(operand.token);
    }

    /// A word that names the program space waits for pass 3, as do all of a library's.
    void WriteSymbolWord(std::string_view expression) {
        const AsmValue value = EvaluateAsmExpression(run_, expression);
        if (value.IsProgramAddress() || IsLibrary()) {
            out_.append("%EXT ").append(expression);
        } else {
            AppendSpacedWord(out_, value.Word());
        }
        ++run_.programCounter;
    }

    void EncodeWordOperand(std::string_view mnemonic, std::string_view rest) {
        const Operand operand = TakeOperand(rest);
        if (CopiedLibraryCall(operand)) {
            return;
        }
        if (!operand.after.empty()) {
            FailExtension(mnemonic);
        }
        AppendSpacedWord(out_, EvaluateAsmExpression(run_, operand.token).Word());
        ++run_.programCounter;
    }

    void EncodeTwoWordOperand(std::string_view mnemonic, std::string_view rest) {
        const Operand first = TakeOperand(rest);
        if (first.after.empty()) {
            FailExtension(mnemonic);
        }
        const uint32_t firstWord = EvaluateAsmExpression(run_, first.token).Word();
        const Operand second = TakeOperand(first.after);
        if (!second.after.empty()) {
            FailExtension(mnemonic);
        }
        const uint32_t secondWord = EvaluateAsmExpression(run_, second.token).Word();
        AppendSpacedWord(out_, firstWord);
        AppendWord(out_, secondWord);
        run_.programCounter += 2;
    }

    [[noreturn]] void FailExtension(std::string_view mnemonic) {
        run_.Fail(fmt::format("Opcode \"{}\" has invalid extension ", mnemonic));
    }

    void AssembleDirective(std::string_view line, std::string_view directive, std::string_view rest) {
        if (IsLineDirective(directive)) {
            AssembleLineDirective(line, directive, rest);
        } else if (directive == ".ver") {
            AssembleVersion(line, rest);
        } else if (directive == ".obj") {
            AssembleLibraryCode(rest);
        } else {
            if (IsLibrary()) {
                WriteRawLine(line);
            } else {
                out_.append("\t").append(directive).append("\t").append(rest).push_back('\n');
            }
            AssembleSymbolDirective(directive, rest);
        }
    }

    void AssembleLineDirective(std::string_view line, std::string_view directive, std::string_view rest) {
        const Operand operand = TakeOperand(rest);
        const std::string_view after = TrimLeft(operand.after);
        if (!after.empty() && after.front() != ';') {
            run_.Fail(fmt::format("Invalid \"{}\" statement", directive));
        }
        const int32_t lineWord = static_cast<int32_t>(EvaluateAsmExpression(run_, operand.token).Word());
        if (IsLibrary()) {
            WriteRawLine(line);
            return;
        }
        // A line's address is one above that of its first instruction, which the host relies on.
        const uint32_t address = directive == ".ln" ? lastInstructionAddress_ + 1 : run_.programCounter;
        out_.append("\t").append(directive).append("\t\t");
        AppendDecimal(out_, lineWord);
        out_.append(",$");
        AppendWord(out_, address);
        out_.push_back('\n');
    }

    void AssembleVersion(std::string_view line, std::string_view rest) {
        const Operand operand = TakeOperand(rest);
        if (!TrimLeft(operand.after).empty()) {
            run_.Fail("Invalid \".ver\" statement");
        }
        const int32_t version = static_cast<int32_t>(EvaluateAsmExpression(run_, operand.token).Word());
        if (version != kObjectTextVersion) {
            run_.driverNote = fmt::format("Current compiler version {} does not match \".bcm\" build version {}\n",
                                          kObjectTextVersion, version);
            run_.ReportAssemblerFatal();
        }
        fmt::format_to(std::back_inserter(out_), "\t\t; **** {} file generated: {} ****\n", IsLibrary() ? "LCO" : "BCO",
                       GenerationTime());
        if (IsLibrary()) {
            WriteRawLine(line);
        } else {
            fmt::format_to(std::back_inserter(out_), "\t.ver\t\t{}\n", version);
        }
    }

    void AssembleLibraryCode(std::string_view rest) {
        lastInstructionAddress_ = run_.programCounter;
        rest = Trim(rest);
        while (!rest.empty()) {
            const std::string_view word = TextBeforeBlank(rest);
            rest = TrimLeft(rest.substr(word.size()));
            if (word == "%EXT") {
                const Operand symbol = TakeOperand(rest);
                if (!TrimLeft(symbol.after).empty()) {
                    run_.Fail(fmt::format("Invalid opcode extension \"{}\"", TrimLeft(symbol.after)));
                }
                WriteSymbolWord(symbol.token);
                break;
            }
            out_.append(word).push_back(' ');
            ++run_.programCounter;
        }
        out_.push_back('\n');
    }

    void AssembleSymbolDirective(std::string_view directive, std::string_view rest) {
        if (directive == ".def") {
            const Operand name = TakeOperand(rest);
            if (!name.after.empty()) {
                run_.Fail("Invalid \".def\" statement");
            }
            definitionName_ = name.token;
            definitionLine_ = OutputLineCount();
            definitionOpen_ = true;
        } else if (directive == ".endef") {
            definitionOpen_ = false;
        } else if (directive == ".scl") {
            if (!definitionOpen_) {
                run_.Fail("\".scl\" statement not defined within \".def\" body");
            }
            const Operand storageClass = TakeOperand(rest);
            if (!storageClass.after.empty()) {
                run_.Fail("Invalid \".scl\" statement");
            }
            if (storageClass.token == "2" || storageClass.token == "20") {
                if (!run_.externalDefinitions.emplace(definitionName_, definitionLine_).second) {
                    run_.Fail("Duplicate external symbol definitions in coff definition");
                }
            }
        }
    }

    int32_t OutputLineCount() {
        outputLines_ +=
            static_cast<int32_t>(std::count(out_.begin() + static_cast<ptrdiff_t>(countedTo_), out_.end(), '\n'));
        countedTo_ = out_.size();
        return outputLines_;
    }

    Assembler& run_;
    std::string out_;
    std::string words_;
    uint32_t lastInstructionAddress_ = 0;
    size_t countedTo_ = 0;
    int32_t outputLines_ = 0;
    bool definitionOpen_ = false;
    std::string definitionName_;
    int32_t definitionLine_ = 0;
};

}  // namespace

std::string AssemblerPass2(Assembler& run, std::string_view text) {
    return AssemblerPass2Run(run).Assemble(text);
}

}  // namespace Vantorel::Kavelcode
