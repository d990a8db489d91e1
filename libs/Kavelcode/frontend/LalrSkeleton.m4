# The parser generator's template for the languages' grammars. It writes only what LalrParser runs: the tables of
# the automaton, and one function that runs the action of a rule. For `%define api.prefix {P}` it defines
#   const Vantorel::Kavelcode::ParserTables& PTables();
#   void PAct(PContext& context, Vantorel::Kavelcode::LalrParser& parser, int rule,
#             Vantorel::Kavelcode::SemanticValue& result, Vantorel::Kavelcode::SemanticValue* top);
# and the grammar's prologue declares PContext. In an action, $$ is `result` and $k is `top[k - n]`.

m4_include(b4_skeletonsdir/[c++.m4])

m4_define([b4_lhs_value], [result])
m4_define([b4_rhs_value], [top@{b4_subtract([$2], [$1])@}])

m4_define([b4_kavelcode_table],
[constexpr int $1[[]] = {$2};])

b4_output_begin([b4_parser_file_name])[
// Made by the parser generator from the grammar; not to be edited.
]b4_user_pre_prologue[
#include "Kavelcode/frontend/LalrParser.h"
#include "Kavelcode/frontend/ParserTables.h"

namespace {

]b4_kavelcode_table([pact], [b4_pact])[
]b4_kavelcode_table([defact], [b4_defact])[
]b4_kavelcode_table([pgoto], [b4_pgoto])[
]b4_kavelcode_table([defgoto], [b4_defgoto])[
]b4_kavelcode_table([table], [b4_table])[
]b4_kavelcode_table([check], [b4_check])[
]b4_kavelcode_table([ruleLhs], [b4_r1])[
]b4_kavelcode_table([ruleLength], [b4_r2])[
]b4_kavelcode_table([translate], [b4_translate])[

}  // namespace

const Vantorel::Kavelcode::ParserTables& ]b4_prefix[Tables() {
    static const Vantorel::Kavelcode::ParserTables tables{
        pact, defact, pgoto, defgoto, table, check, ruleLhs, ruleLength, translate,
        ]b4_pact_ninf[, ]b4_table_ninf[, ]b4_last[, ]b4_final_state_number[, ]b4_tokens_number[,
    };
    return tables;
}

void ]b4_prefix[Act(]b4_prefix[Context& context, Vantorel::Kavelcode::LalrParser& parser, int rule,
        Vantorel::Kavelcode::SemanticValue& result, Vantorel::Kavelcode::SemanticValue* top) {
    (void)context;
    (void)parser;
    (void)result;
    (void)top;
    switch (rule) {
]b4_user_actions[
    default:
        break;
    }
}
]b4_output_end
