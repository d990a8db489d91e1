#pragma once

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/frontend/ParserTables.h"
#include "Kavelcode/frontend/SemanticValue.h"

namespace Vantorel::Kavelcode {

class LalrParser;

/// What one grammar brings to the parser: its automaton, its lexer, its actions and its way of naming tokens.
class Grammar {
public:
    virtual ~Grammar() = default;

    virtual const ParserTables& Tables() const = 0;
    /// The next token, its value in `value`. 0 or a negative number ends the input.
    virtual int32_t NextToken(SemanticValue& value) = 0;
    /// Runs the action of `rule`, numbered as in the tables. For a rule of n symbols, `top[k - n]` is the value of
    /// its k-th symbol, so `top[0]` is the last one and `top[-n]` lies below the rule. `result` holds a copy of the
    /// first symbol's value, or nothing for an empty rule.
    virtual void Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) = 0;
    virtual std::string TokenName(int32_t token) const = 0;
    /// Reports one syntax error: the offending token, and the lowest-numbered token that the parser would have
    /// shifted instead, if there is one.
    virtual void ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) = 0;
};

/// The one LALR(1) driver of the languages' grammars. It runs a grammar's automaton over the grammar's tokens and
/// runs an action at every reduction; a grammar supplies nothing but its tables and the pieces of `Grammar`.
///
/// After a syntax error it pops states until one takes the error token, shifts that, and then discards tokens in
/// place until one fits. The next error is reported only after three tokens have been shifted. The stack holds at
/// most `kDepthLimit` states; one more is the unrecoverable error "pcyacc stack overflow".
class LalrParser {
public:
    static constexpr int kDepthLimit = 100;

    enum class Result { Accepted, Abandoned };

    /// `trace`, when given, receives a line for each step.
    LalrParser(Grammar& grammar, Diagnostics& diagnostics, std::string* trace = nullptr);

    /// Parses the whole input. Sets the error count to 0 first and counts each syntax error into it; the input may
    /// be accepted after errors. Abandoned when recovery reaches the end of the input or finds no state for the
    /// error token, or when an action asks for it.
    Result Parse();

    // For actions.
    /// The token that the parser has read and not yet shifted, if any.
    std::optional<int32_t> Lookahead() const;
    void DiscardLookahead() { lookahead_.reset(); }
    /// Reports the next syntax error at once, without waiting for three tokens.
    void ResumeAfterError() { recovery_ = 0; }
    /// Ends the parse, as abandoned, once the running action returns.
    void Abandon() { abandoned_ = true; }

private:
    enum class Step { Push, Decide, Error, Accept, Abandon };

    Step Push();
    Step Decide();
    Step Shift(int target);
    Step Reduce(int rule);
    Step Recover();
    int32_t FetchLookahead();
    int Symbol(int32_t token) const;
    /// The target of the state's shift on `symbol`, if it shifts it.
    std::optional<int> ShiftTarget(int state, int symbol) const;
    std::optional<int32_t> FirstExpectedToken(int state) const;
    /// Forms the line only when there is a trace to write it to.
    template <class... Arguments>
    void Trace(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (trace_ != nullptr) {
            fmt::format_to(std::back_inserter(*trace_), format, std::forward<Arguments>(arguments)...);
        }
    }

    Grammar& grammar_;
    Diagnostics& diagnostics_;
    const ParserTables& tables_;
    std::string* trace_;

    std::array<int, kDepthLimit> states_{};
    std::array<SemanticValue, kDepthLimit> values_;
    int depth_ = 0;
    int state_ = 0;
    SemanticValue result_;
    SemanticValue current_;
    std::optional<int32_t> lookahead_;
    int recovery_ = 0;
    bool abandoned_ = false;
};

}  // namespace Vantorel::Kavelcode
