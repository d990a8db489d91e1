#pragma once

#include <span>

namespace Vantorel::Kavelcode {

/// The automaton of one LALR(1) grammar, as the parser generator lays it out. Symbols are numbered internally:
/// 0 is the end of input, 1 the error token, 2 any token the grammar does not know; `translate` maps the lexer's
/// token numbers onto them. Rules are numbered from 1, rule 1 being the augmented start rule.
struct ParserTables {
    std::span<const int> pact;        ///< per state: where its row starts in `table`, or `pactNone`
    std::span<const int> defact;      ///< per state: the default rule, 0 for an error
    std::span<const int> pgoto;       ///< per nonterminal: where its goto row starts in `table`
    std::span<const int> defgoto;     ///< per nonterminal: its default goto
    std::span<const int> table;       ///< shifts (positive), reductions (negative) and errors (`tableError`)
    std::span<const int> check;       ///< which symbol or state an entry of `table` belongs to
    std::span<const int> ruleLhs;     ///< per rule: its left-hand symbol
    std::span<const int> ruleLength;  ///< per rule: its number of right-hand symbols
    std::span<const int> translate;   ///< per lexer token: its symbol
    int pactNone;                     ///< a state that only reduces by default, and reads no token for it
    int tableError;
    int last;        ///< the highest index of `table` and `check`
    int finalState;  ///< entering it accepts the input
    int tokenCount;  ///< symbols below this are tokens, the others nonterminals
};

}  // namespace Vantorel::Kavelcode
