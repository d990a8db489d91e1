#include "Kavelcode/assembler/AsmStatements.h"

#include <optional>

#include <fmt/format.h>

#include "Common/Text.h"
#include "Kavelcode/assembler/AsmExpression.h"
#include "Kavelcode/assembler/ObjectWords.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr std::string_view kWhite = " \t\n";

enum class Statement { Constants, Block, Equ };

constexpr uint64_t kEquBits = 0xffffffffffffu;

/// Values separated by commas, of which only "dc" may have more than one. Returns the last value.
int64_t AssembleValues(Assembler& run, Statement statement, std::string_view values, std::string_view tooManyMessage,
                       std::string& words) {
    int64_t last = 0;
    for (;;) {
        const std::string_view value = values.substr(0, values.find(','));
        if (value.empty()) {
            return last;
        }
        values = TrimLeft(values.substr(value.size()), ", \t\n");
        if (statement != Statement::Constants && !values.empty()) {
            run.Fail(std::string(tooManyMessage));
        }
        const AsmValue evaluated = EvaluateAsmExpression(run, value);
        last = evaluated.value;
        if (statement == Statement::Equ) {
            fmt::format_to(std::back_inserter(words), "{:012x} ", static_cast<uint64_t>(last) & kEquBits);
            continue;
        }
        const uint32_t size = statement == Statement::Block ? evaluated.Word() : 1;
        if (run.memoryMode != MemorySpace::None) {
            run.CounterOf(run.memoryMode) += size;
        }
        AppendSpacedWord(words, evaluated.Word());
    }
}

}  // namespace

uint32_t AssembleOrg(Assembler& run, std::string_view rest) {
    rest = TrimLeft(rest);
    const std::string_view mode = rest.substr(0, rest.find(':'));
    rest = TrimLeft(rest.substr(std::min(mode.size() + 1, rest.size())), kWhite);
    std::optional<uint32_t> address;
    if (!rest.empty()) {
        address = EvaluateAsmExpression(run, rest).Word();
    }
    if (mode == "p" || mode == "y") {
        run.memoryMode = mode == "p" ? MemorySpace::Program : MemorySpace::Data;
        uint32_t& counter = run.CounterOf(run.memoryMode);
        counter = address.value_or(counter);
        return counter;
    }
    run.memoryMode = MemorySpace::None;
    run.Fail(mode == "none" ? "Program Section not found" : "Invalid memory mode for \"org\"");
}

void AssembleStorage(Assembler& run, std::string_view field, std::string_view rest, std::string& words) {
    rest = TrimLeft(rest, kWhite);
    if (rest.empty()) {
        run.Fail("Expected statement after \"dc, bsc or ds\"");
    }
    AssembleValues(run, field == "dc" ? Statement::Constants : Statement::Block, rest,
                   "Only one statement allowed after \"bsc or ds\"", words);
}

LabelStatement AssembleLabelStatement(Assembler& run, std::string_view rest) {
    rest = TrimLeft(rest, kWhite);
    LabelStatement statement;
    if (rest.empty()) {
        return statement;
    }
    statement.keyword = rest.substr(0, rest.find_first_of(kBlanks));
    if (statement.keyword != "bsc" && statement.keyword != "dc" && statement.keyword != "ds" &&
        statement.keyword != "EQU") {
        run.Fail("Expected \"bsc, dc, ds or EQU\" statement");
    }
    rest = TrimLeft(rest.substr(statement.keyword.size()), kWhite);
    if (rest.empty()) {
        run.Fail("Expected statement after \"bsc, dc, ds or EQU\"");
    }
    const Statement kind = statement.keyword == "dc"    ? Statement::Constants
                           : statement.keyword == "EQU" ? Statement::Equ
                                                        : Statement::Block;
    const int64_t last =
        AssembleValues(run, kind, rest, "Only one statement allowed after \"bsc, ds or EQU\"", statement.words);
    statement.equValue = static_cast<uint64_t>(last) & kEquBits;
    return statement;
}

}  // namespace Vantorel::Kavelcode
