#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Kavelcode/frontend/LalrParser.h"

namespace Vantorel::Kavelcode::Testing {

/// Runs the test grammar over a list of tokens, and keeps what its actions and its error reports say.
class TestContext : public Grammar {
public:
    struct Token {
        int32_t number;
        SemanticValue value;
    };

    explicit TestContext(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    const ParserTables& Tables() const override;
    int32_t NextToken(SemanticValue& value) override;
    void Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) override;
    std::string TokenName(int32_t token) const override;
    void ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) override;

    void Printed(int64_t value, const std::string& mark) { printed.push_back(std::to_string(value) + " " + mark); }

    std::vector<std::string> printed;
    std::vector<std::string> errors;

private:
    std::vector<Token> tokens_;
    size_t next_ = 0;
};

}  // namespace Vantorel::Kavelcode::Testing

using TestContext = Vantorel::Kavelcode::Testing::TestContext;

// Made of the test grammar.
const Vantorel::Kavelcode::ParserTables& TestTables();
void TestAct(TestContext& context, Vantorel::Kavelcode::LalrParser& parser, int rule,
             Vantorel::Kavelcode::SemanticValue& result, Vantorel::Kavelcode::SemanticValue* top);
