#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/frontend/SemanticValue.h"
#include "Kavelcode/precompiler/AxisDefinitions.h"
#include "Kavelcode/precompiler/AxisParamArrays.h"
#include "Kavelcode/precompiler/DefineValue.h"
#include "Kavelcode/precompiler/PrecompInput.h"
#include "Kavelcode/precompiler/PrecompTokens.h"

namespace Vantorel::Kavelcode::Precompiler {

/// What a lexer reads of its run.
struct LexerSettings {
    Dialect dialect = Dialect::A;
    bool commandWords = true;  ///< off: no word starts a command
    const AxisNames* axes = nullptr;
    const CDefineMap* defines = nullptr;
    AxisParamArrays* operands = nullptr;  ///< a status function inside a command saves the operands here
};

/// The lexer of one source file. It passes most of the text through as Stream Expressions and analyses only the
/// prologue, the directives, the command extensions, numbers, comments and the C-like operators (which it writes as
/// the language's words), and it replaces DEFINE names by their values.
///
/// Its modes follow the parse: a command runs from its word to the end of its line, and the actions end the
/// directive mode and status functions.
class PrecompLexer {
public:
    /// The longest word, and one less than the longest string, number or comment rest.
    static constexpr size_t kLineLimit = 511;
    /// How deeply DEFINE values may expand into names that expand again.
    static constexpr size_t kExpansionLimit = 64;

    PrecompLexer(PrecompInput& input, const LexerSettings& settings, Diagnostics& diagnostics);

    /// The next token, its value in `value`.
    int32_t Next(SemanticValue& value);

    void EndDirectiveMode() { directiveMode_ = false; }
    void BeginDeclarations() {
        declarationsOpen_ = true;
        directiveMode_ = false;
    }
    /// A status function or a command that lets the rest of its line pass as text ends its command.
    int32_t CommandDepth() const { return commandDepth_; }
    void SetCommandDepth(int32_t depth) { commandDepth_ = depth; }

private:
    int32_t Scan(SemanticValue& value);
    int32_t RestOfLine(SemanticValue& value);
    int32_t LineEnd(SemanticValue& value);
    int32_t String(SemanticValue& value);
    int32_t Number(SemanticValue& value);
    int32_t HexNumber(SemanticValue& value);
    int32_t Punctuation(SemanticValue& value);
    /// The token of a word, or none after expanding a DEFINE, whose value is then read instead.
    int32_t Word(SemanticValue& value);
    int32_t WordInCommand(const std::string& word, SemanticValue& value);
    bool AxisName(const std::string& word, SemanticValue& value);
    int32_t ParameterWordToken(const std::string& word, SemanticValue& value);
    bool ExpandDefine(const std::string& word);
    /// END in an open DECLARATIONS section: END when DECLARATIONS follows, else plain text.
    int32_t EndOfDeclarations();
    /// Puts the tail of a word back in front of the lookahead, to be read again.
    void GiveBack(std::string_view tail);

    void Advance() { lookahead_ = input_.Read(); }
    void CountLine() { ++diagnostics_.Place().line; }
    bool InCommandOrDirective() const { return commandDepth_ > 0 || directiveMode_; }
    void EndCommand();
    [[noreturn]] void LineTooLong();

    PrecompInput& input_;
    const LexerSettings& settings_;
    Diagnostics& diagnostics_;
    int lookahead_;
    bool restOfLine_ = false;
    int32_t commandDepth_ = 0;
    bool arcOrLinear_ = false;  ///< the command is LINEAR, CW or CCW in one of their spellings
    bool pointMotion_ = false;  ///< the command is PT, PVT or PV
    bool directiveMode_ = true;
    bool declarationsOpen_ = false;
    bool header_ = false;
};

}  // namespace Vantorel::Kavelcode::Precompiler
