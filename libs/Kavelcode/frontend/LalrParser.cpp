/*
 * Runs a grammar's LALR(1) tables over its tokens as a small state machine. Push stores the
 * pending state_ and result_ at the same stack index, Decide picks an action from the tables, and
 * Shift or Reduce leaves a new pending pair for the next Push. A syntax error leads to Recover,
 * which either uncovers a state that shifts the error token or drops the lookahead.
 */
#include "Kavelcode/frontend/LalrParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Vantorel::Kavelcode {
namespace {

constexpr int kEndSymbol = 0;
constexpr int kErrorSymbol = 1;
constexpr int kUnknownSymbol = 2;
/// Tokens to shift after an error before the next one is reported.
constexpr int kRecoveryTokens = 3;

}  // namespace

LalrParser::LalrParser(Grammar& grammar, Diagnostics& diagnostics, std::string* trace)
    : grammar_(grammar), diagnostics_(diagnostics), tables_(grammar.Tables()), trace_(trace) {}

LalrParser::Result LalrParser::Parse() {
    Trace("state 0\n");
    lookahead_.reset();
    diagnostics_.SetErrorCount(0);
    recovery_ = 0;
    state_ = 0;
    depth_ = 0;
    result_ = {};
    abandoned_ = false;
    // Starting with Push puts state 0 at the bottom of the stack, so Decide and Recover can rely
    // on depth_ being at least 1.
    Step step = Step::Push;
    while (true) {
        switch (step) {
        case Step::Push:
            step = Push();
            break;
        case Step::Decide:
            step = Decide();
            break;
        case Step::Error:
            step = Recover();
            break;
        case Step::Accept:
            Trace("accept\n");
            return Result::Accepted;
        case Step::Abandon:
            Trace("abort\n");
            return Result::Abandoned;
        }
    }
}

std::optional<int32_t> LalrParser::Lookahead() const {
    return lookahead_;
}

LalrParser::Step LalrParser::Push() {
    if (depth_ == kDepthLimit) {
        diagnostics_.Unrecoverable("pcyacc stack overflow");
    }
    states_[depth_] = state_;
    values_[depth_] = std::move(result_);
    ++depth_;
    return Step::Decide;
}

LalrParser::Step LalrParser::Decide() {
    const int row = tables_.pact[state_];
    // A state without a row goes straight to its default rule. No token is fetched for it, so the
    // rule's action can run before the lexer moves on.
    if (row != tables_.pactNone) {
        const int symbol = Symbol(FetchLookahead());
        const int index = row + symbol;
        // Rows overlap in the table, so check must confirm that the entry belongs to this symbol.
        // A row of -5 and symbol 3 give index -2, which is out of range and falls to the default
        // rule.
        if (index >= 0 && index <= tables_.last && tables_.check[index] == symbol) {
            const int action = tables_.table[index];
            if (action > 0) {
                return Shift(action);
            }
            return action == tables_.tableError ? Step::Error : Reduce(-action);
        }
    }
    const int rule = tables_.defact[state_];
    return rule == 0 ? Step::Error : Reduce(rule);
}

LalrParser::Step LalrParser::Shift(int target) {
    if (target == tables_.finalState) {
        return Step::Accept;
    }
    if (trace_ != nullptr) {
        Trace("shift on [{}] to state {}\n", grammar_.TokenName(*lookahead_), target);
    }
    lookahead_.reset();
    result_ = std::move(current_);
    state_ = target;
    if (recovery_ > 0) {
        --recovery_;
    }
    return Step::Push;
}

LalrParser::Step LalrParser::Reduce(int rule) {
    const int length = tables_.ruleLength[rule];
    // top is taken before the pop, and Push overwrites popped values only after Act, so the action
    // can still read them. With depth_ 7 and length 3, top is values_[6], result_ copies
    // values_[4], and states_[3] is uncovered.
    SemanticValue* const top = &values_[depth_ - 1];
    result_ = length > 0 ? values_[depth_ - length] : SemanticValue{};
    depth_ -= length;
    const int uncovered = states_[depth_ - 1];
    const int nonterminal = tables_.ruleLhs[rule] - tables_.tokenCount;
    // In a goto row, check holds the uncovered state instead of a symbol; without a match, the
    // nonterminal's default goto applies.
    const int index = tables_.pgoto[nonterminal] + uncovered;
    state_ = index >= 0 && index <= tables_.last && tables_.check[index] == uncovered ? tables_.table[index]
                                                                                      : tables_.defgoto[nonterminal];
    Trace("reduce w/ rule {}, uncover state {}, go to state {}\n", rule - 1, uncovered, state_);
    grammar_.Act(*this, rule, result_, top);
    return abandoned_ ? Step::Abandon : Step::Push;
}

// recovery_ is 3 right after the error token is shifted. Another error at 3 means that no token
// has been shifted since, so the lookahead is dropped; at 2 or 1 the stack is popped again without
// a new report.
LalrParser::Step LalrParser::Recover() {
    if (recovery_ == 0) {
        grammar_.ReportSyntaxError(FetchLookahead(), FirstExpectedToken(state_));
        diagnostics_.SetErrorCount(diagnostics_.ErrorCount() + 1);
    }
    if (recovery_ < kRecoveryTokens) {
        recovery_ = kRecoveryTokens;
        while (!ShiftTarget(states_[depth_ - 1], kErrorSymbol)) {
            if (--depth_ == 0) {
                return Step::Abandon;
            }
            Trace("error: pop state {}, uncovering state {}\n", states_[depth_], states_[depth_ - 1]);
        }
        state_ = *ShiftTarget(states_[depth_ - 1], kErrorSymbol);
        Trace("shift on [error] to state {}\n", state_);
        return Step::Push;
    }
    Trace("error: discard [{}]\n", grammar_.TokenName(FetchLookahead()));
    // The end of input cannot be discarded, so recovery gives up here.
    if (*lookahead_ == 0) {
        return Step::Abandon;
    }
    lookahead_.reset();
    return Step::Decide;
}

int32_t LalrParser::FetchLookahead() {
    if (!lookahead_) {
        lookahead_ = std::max(grammar_.NextToken(current_), 0);
    }
    return *lookahead_;
}

int LalrParser::Symbol(int32_t token) const {
    if (token <= 0) {
        return kEndSymbol;
    }
    return static_cast<size_t>(token) < tables_.translate.size() ? tables_.translate[token] : kUnknownSymbol;
}

std::optional<int> LalrParser::ShiftTarget(int state, int symbol) const {
    const int row = tables_.pact[state];
    if (row == tables_.pactNone) {
        return std::nullopt;
    }
    const int index = row + symbol;
    if (index < 0 || index > tables_.last || tables_.check[index] != symbol || tables_.table[index] <= 0) {
        return std::nullopt;
    }
    return tables_.table[index];
}

// Starts at token 1, so token 0, the end of input, is never offered. Only direct shifts of this
// state count, not those it would reach after a reduction.
std::optional<int32_t> LalrParser::FirstExpectedToken(int state) const {
    for (size_t token = 1; token < tables_.translate.size(); ++token) {
        const int symbol = tables_.translate[token];
        if (symbol != kErrorSymbol && symbol != kUnknownSymbol && ShiftTarget(state, symbol)) {
            return static_cast<int32_t>(token);
        }
    }
    return std::nullopt;
}

}  // namespace Vantorel::Kavelcode
