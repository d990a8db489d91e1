#include "Kavelcode/assembler/AsmExpression.h"

#include <array>

#include "Common/Arithmetic.h"
#include "Common/NumberText.h"
#include "Common/Text.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr std::array<bool, 256> kIsOperator = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("<>!=&|%(+-*/)")) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

/// Recursive descent over one expression, with the operands on a bounded stack.
class AsmExpressionParser {
public:
    AsmExpressionParser(const Assembler& run, std::string_view text) : run_(run), text_(text) {}

    AsmValue Evaluate() {
        ScanAsmToken();
        ParseAsmRelation();
        return {PopAsmValue(), memoryType_};
    }

private:
    static constexpr size_t kStackDepth = 199;
    // Parentheses and "!" nest by recursion, so their depth has a bound of its own.
    static constexpr int kMostNesting = 1000;

    void ScanAsmToken() {
        text_ = TrimLeft(text_);
        size_t length = 0;
        while (length < text_.size() && !kIsOperator[static_cast<unsigned char>(text_[length])]) {
            ++length;
        }
        if (length == 0 && !text_.empty()) {
            length = 1;
            const char first = text_.front();
            const char second = text_.size() > 1 ? text_[1] : '\0';
            if (((first == '<' || first == '>' || first == '=' || first == '!') && second == '=') ||
                (first == '&' && second == '&') || (first == '|' && second == '|')) {
                length = 2;
            }
        }
        token_ = Trim(text_.substr(0, length));
        text_.remove_prefix(length);
    }

    void ParseAsmRelation() {
        ParseAsmSum();
        const std::string_view relation = token_;
        if (relation != "==" && relation != "!=" && relation != "<" && relation != ">" && relation != "<=" &&
            relation != ">=" && relation != "&&" && relation != "||") {
            return;
        }
        ScanAsmToken();
        ParseAsmSum();
        const int64_t right = PopAsmValue();
        const int64_t left = PopAsmValue();
        const bool holds = relation == "=="   ? left == right
                           : relation == "!=" ? left != right
                           : relation == "<"  ? left < right
                           : relation == ">"  ? left > right
                           : relation == "<=" ? left <= right
                           : relation == ">=" ? left >= right
                           : relation == "&&" ? left != 0 && right != 0
                                              : left != 0 || right != 0;
        PushAsmValue(holds ? 1 : 0);
    }

    void ParseAsmSum() {
        const bool negate = token_ == "-";
        if (negate || token_ == "+") {
            ScanAsmToken();
        }
        ParseAsmTerm();
        if (negate) {
            PushAsmValue(WrappingNegate(PopAsmValue()));
        }
        while (token_ == "+" || token_ == "-" || token_ == "|") {
            const char operation = token_.front();
            ScanAsmToken();
            ParseAsmTerm();
            const int64_t right = PopAsmValue();
            const int64_t left = PopAsmValue();
            PushAsmValue(operation == '+'   ? WrappingAdd(left, right)
                         : operation == '-' ? WrappingSubtract(left, right)
                                            : static_cast<int64_t>(left != 0 || right != 0));
        }
    }

    void ParseAsmTerm() {
        ParseAsmFactor();
        while (token_ == "*" || token_ == "/" || token_ == "%" || token_ == "&") {
            const char operation = token_.front();
            ScanAsmToken();
            ParseAsmFactor();
            const int64_t right = PopAsmValue();
            const int64_t left = PopAsmValue();
            if ((operation == '/' || operation == '%') && right == 0) {
                run_.Fail("Division by zero near " + std::string(token_));
            }
            PushAsmValue(operation == '*'   ? WrappingMultiply(left, right)
                         : operation == '/' ? WrappingDivide(left, right)
                         : operation == '%' ? WrappingRemainder(left, right)
                                            : left & right);
        }
    }

    void ParseAsmFactor() {
        if (token_ == "(" || token_ == "!") {
            const bool isNot = token_ == "!";
            if (++nesting_ > kMostNesting) {
                run_.Fail("Evaluation stack overflow");
            }
            ScanAsmToken();
            if (isNot) {
                ParseAsmFactor();
                PushAsmValue(PopAsmValue() == 0 ? 1 : 0);
            } else {
                ParseAsmRelation();
                if (token_ != ")") {
                    run_.Fail("Missing right parenthesis");
                }
                ScanAsmToken();
            }
            --nesting_;
            return;
        }
        if (token_.empty()) {
            return;
        }
        PushAsmValue(ValueOfToken());
        ScanAsmToken();
    }

    int64_t ValueOfToken() {
        const char first = token_.front();
        if (first == '$') {
            return NumberOf(token_.substr(1), 16);
        }
        if (IsDigit(first)) {
            return NumberOf(token_, 10);
        }
        if (first == '\'') {
            return CharacterOf(token_);
        }
        return ValueOfName(token_);
    }

    int64_t NumberOf(std::string_view digits, int base) const {
        const std::optional<uint64_t> magnitude = WholeUnsigned(digits, base);
        if (!magnitude || (base == 10 && *magnitude > static_cast<uint64_t>(INT64_MAX))) {
            run_.Fail("Invalid factor");
        }
        return static_cast<int64_t>(*magnitude);
    }

    int64_t CharacterOf(std::string_view quoted) const {
        if (!quoted.ends_with('\'')) {
            run_.Fail("Missing right character designator");
        }
        const std::string_view inside = TrimRight(quoted.substr(1), "'");
        if (inside.size() != 1) {
            run_.Fail("Invalid factor");
        }
        return static_cast<signed char>(inside.front());
    }

    int64_t ValueOfName(std::string_view name) {
        if (const auto equ = run_.equs.find(name); equ != run_.equs.end()) {
            return static_cast<int64_t>(equ->second);
        }
        const auto label = run_.labels.find(name);
        if (label == run_.labels.end()) {
            run_.Fail("Undefined symbol or label " + std::string(name));
        }
        if (memoryType_ == MemorySpace::None) {
            memoryType_ = label->second.space;
        } else if (memoryType_ != label->second.space) {
            run_.Fail("More than one memory type found in expression");
        }
        return label->second.address;
    }

    void PushAsmValue(int64_t value) {
        if (depth_ == kStackDepth) {
            run_.Fail("Evaluation stack overflow");
        }
        stack_[depth_++] = value;
    }

    int64_t PopAsmValue() {
        if (depth_ == 0) {
            run_.Fail("Evaluation stack underflow");
        }
        return stack_[--depth_];
    }

    const Assembler& run_;
    std::string_view text_;
    std::string_view token_;
    MemorySpace memoryType_ = MemorySpace::None;
    std::array<int64_t, kStackDepth> stack_;
    size_t depth_ = 0;
    int nesting_ = 0;
};

}  // namespace

AsmValue EvaluateAsmExpression(const Assembler& run, std::string_view text) {
    return AsmExpressionParser(run, text).Evaluate();
}

}  // namespace Vantorel::Kavelcode
