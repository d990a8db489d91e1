#include <fmt/format.h>

#include "Common/LineScanner.h"
#include "Common/Text.h"
#include "Kavelcode/assembler/AsmExpression.h"
#include "Kavelcode/assembler/AssemblerPasses.h"
#include "Kavelcode/assembler/ObjectWords.h"

namespace Vantorel::Kavelcode {
namespace {

class AssemblerPass3Run {
public:
    explicit AssemblerPass3Run(Assembler& run) : run_(run) {}

    std::string Resolve(std::string_view text) {
        run_.lineNumber = 0;
        out_.reserve(text.size());
        while (!text.empty()) {
            const std::string_view line = TakeUntil(text, '\n');
            ++run_.lineNumber;
            ResolveLine(line);
        }
        return std::move(out_);
    }

private:
    void ResolveLine(std::string_view line) {
        const auto [field, rest, inLabelColumn] = SplitAsmLine(line);
        if (field.empty()) {
            return;
        }
        if (field.front() == '.') {
            ResolveDirective(field, rest);
        } else if (field.front() == ';') {
            if (run_.IsListing()) {
                out_.append("  ").append(field).append(rest).push_back('\n');
            }
        } else if (inLabelColumn) {
            ResolveWords(field, rest);
        }
    }

    void ResolveDirective(std::string_view directive, std::string_view rest) {
        if (directive == ".def") {
            const std::string_view name = FirstToken(rest);
            if (name.size() != TrimLeft(rest).size()) {
                run_.Fail("Invalid \".def\" statement");
            }
            definitionName_ = name;
            definitionLine_ = run_.lineNumber;
            definitionOpen_ = true;
        } else if (directive == ".endef") {
            definitionOpen_ = false;
        } else if (directive == ".val") {
            if (!definitionOpen_) {
                run_.Fail("\".val\" statement not defined within \".def\" body");
            }
            const auto external = run_.externalDefinitions.find(definitionName_);
            if (external != run_.externalDefinitions.end() && external->second == definitionLine_) {
                const std::string_view value = FirstToken(rest);
                if (value.size() != TrimLeft(rest).size()) {
                    run_.Fail("Invalid \".val\" statement");
                }
                fmt::format_to(std::back_inserter(out_), "\t.val\t\t${:08x}\n",
                               EvaluateAsmExpression(run_, value).Word());
                return;
            }
        }
        out_.append("\t").append(directive).append(rest).push_back('\n');
    }

    void ResolveWords(std::string_view field, std::string_view rest) {
        if (!IsHexDigit(field.front())) {
            run_.Fail("Detected corrupt format");
        }
        const std::string_view operand = TrimLeft(rest);
        if (FirstToken(operand) == "%EXT") {
            const AsmValue address = EvaluateAsmExpression(run_, Trim(operand.substr(4)));
            out_.append(field).push_back(' ');
            AppendWord(out_, address.Word());
            out_.push_back('\n');
        } else {
            out_.append(field).append(rest).push_back('\n');
        }
    }

    static std::string_view FirstToken(std::string_view rest) {
        rest = TrimLeft(rest);
        return TextBeforeBlank(rest);
    }

    Assembler& run_;
    std::string out_;
    bool definitionOpen_ = false;
    std::string definitionName_;
    int32_t definitionLine_ = 0;
};

}  // namespace

std::string AssemblerPass3(Assembler& run, std::string_view text) {
    return AssemblerPass3Run(run).Resolve(text);
}

}  // namespace Vantorel::Kavelcode
