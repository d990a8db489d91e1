#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Kavelcode/assembler/InstructionTable.h"
#include "Kavelcode/compiler/TypeWord.h"
#include "Kavelcode/frontend/Diagnostics.h"

namespace Vantorel::Kavelcode {

/// The writers of assembly text: each produces one whole line form, ended by a line feed. Labels and storage start in
/// column 0, directives after one tab, instructions after two. Word operands are "$" and eight lower-case hexadecimal
/// digits; program symbols get the prefix "F", the compiler's own "_", code labels "L".
///
/// Pass 1 writes into a buffer that the run appends after the main program's code; pass 2 writes the output.
class AssemblyWriter {
public:
    struct Settings {
        bool listingComments = false;  ///< instructions and directives get comments that show the source
        bool lineInfo = true;          ///< statements get their line directive and debug instruction
        bool library = false;          ///< the file is a library's
    };

    AssemblyWriter(Settings settings, const SourcePlace& place) : settings_(settings), place_(place) {}

    const Settings& Options() const { return settings_; }

    /// Pass 1 writes into the pass-one buffer, pass 2 into the output.
    void SetPass(int pass) { sink_ = pass == 1 ? &passOne_ : &output_; }
    std::string& PassOneBuffer() { return passOne_; }
    std::string& Output() { return output_; }

    /// Index of the file whose lines the line directives name; 0 for the main source.
    void SetCurrentFileIndex(int32_t index) { currentFileIndex_ = index; }
    int32_t CurrentFileIndex() const { return currentFileIndex_; }
    /// The next line directive writes a break instruction in place of the debug check.
    void RequestBreak() { breakPending_ = true; }

    void Line(std::string_view text) { sink_->append(text); }
    /// Where the next line will stand in the current sink.
    size_t Position() const { return sink_->size(); }
    /// Moves the lines written from `from` on back to `to`, an earlier position of the same sink.
    void MoveSince(size_t from, size_t to);

    // Labels, storage and data.
    void UserLabel(std::string_view name);
    void CompilerLabel(std::string_view name);
    void CodeLabel(uint32_t number);
    void UserStorage(std::string_view name, uint32_t words);
    void CompilerStorage(std::string_view name, uint32_t words);
    void DataLine(std::span<const uint32_t> words);
    void ReserveLine(uint32_t words);
    void Origin(char space);
    void BlankLine() { Line("\n"); }

    // Symbol blocks.
    void DefUser(std::string_view name);
    void DefCompiler(std::string_view name);
    void DefPlain(std::string_view name);
    void DefAnonymous();
    void ValUser(std::string_view name);
    void ValCompiler(std::string_view name);
    void ValNumber(int32_t value);
    void StorageClass(int32_t value);
    void Type(TypeWord type);
    void Tag(std::string_view tag);
    void Size(int64_t words);
    void Dimension(int64_t count);
    void Start(int64_t first);
    void EndDef();

    // File, version and line information.
    void Header(bool library);
    void Version(int32_t version);
    /// Writes the file's index and lower-cased name, and returns the index.
    int32_t FileDirective(std::string_view name);
    /// A statement's start: the debug instruction and the line; nothing without line information. Line -1 ends
    /// the program.
    void LineDirective(int32_t line);
    void FunctionBegin(int32_t line);
    void FunctionEnd(int32_t line);
    void BlockBegin(int32_t line);
    void BlockEnd(int32_t line);

    // Instructions.
    void Op(Opcode opcode);
    void Op(std::string_view mnemonic);
    /// The instruction `stem` followed by the letter of `type`, such as "add_" and INTEGER for "add_i". The
    /// instruction must exist.
    void Typed(std::string_view stem, BaseType type);
    void OpUser(Opcode opcode, std::string_view name);
    void OpUser(std::string_view mnemonic, std::string_view name);
    void OpCompiler(Opcode opcode, std::string_view name);
    void OpCompiler(std::string_view mnemonic, std::string_view name);
    void Branch(uint32_t label);
    void BranchIfFalse(uint32_t label);
    void CallLabel(uint32_t label);
    void PushInt(uint32_t value);
    void PushLong(int64_t value);
    void PushSingle(double value);
    void PushDouble(double value);
    void PopWords(uint32_t words);
    void Return(uint32_t resultWords, uint32_t frameWords);
    void UserCall(std::string_view name, uint32_t frameWords);
    void LibraryCall(std::string_view library, std::string_view name);
    void OpSymbolAndWord(Opcode opcode, std::string_view name, uint32_t word);
    /// A listing comment; `text` brings its own leading tab where it wants one.
    void Comment(std::string_view text);

    // Library brackets.
    void LibraryFunctionBegin(std::string_view name);
    void LibraryFunctionEnd(uint32_t frameWords, std::string_view name);
    void InternalFunctionBegin(std::string_view name);
    void InternalFunctionEnd(std::string_view name);
    void GlobalBlockBegin(std::string_view name);
    void HiddenGlobalBlockBegin(std::string_view name);
    void GlobalBlockEnd();
    void ConstantBlockBegin(std::string_view label);
    void ConstantBlockEnd();

private:
    void LineInformation(std::string_view directive, int32_t line);
    int32_t LineWord(int32_t line) const;

    Settings settings_;
    const SourcePlace& place_;
    std::string passOne_;
    std::string output_;
    std::string* sink_ = &passOne_;
    int32_t currentFileIndex_ = 0;
    int32_t nextFileIndex_ = 0;
    bool breakPending_ = false;
};

/// The mnemonic of `stem` and the letter of `type`; throws std::logic_error when the instruction set lacks it.
std::string_view TypedMnemonic(std::string_view stem, BaseType type);

}  // namespace Vantorel::Kavelcode
