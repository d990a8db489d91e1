#include "Common/LineScanner.h"
#include "Common/Text.h"
#include "Kavelcode/assembler/AsmStatements.h"
#include "Kavelcode/assembler/AssemblerPasses.h"

namespace Vantorel::Kavelcode {
namespace {

/// The function blocks of a library, which may not nest.
class FunctionBlockCheck {
public:
    void Enter(Assembler& run, std::string_view directive) {
        if (directive == ".blf" || directive == ".bif") {
            if (inExported_ || inInternal_) {
                run.Fail(directive == ".blf" ? "Found \".blf\" before terminating \".elf\" or \".eif\""
                                             : "Found \".bif\" before terminating \".elf\" or \".eif\"");
            }
            (directive == ".blf" ? inExported_ : inInternal_) = true;
            run.programCounter = 0;
        } else if (directive == ".elf") {
            if (!inExported_ || inInternal_) {
                run.Fail("Found \".elf\" before beginning \".blf\" or ending \".eif\"");
            }
            inExported_ = false;
        } else if (directive == ".eif") {
            if (inExported_ || !inInternal_) {
                run.Fail("Found \".eif\" before ending \".elf\" or beginning  \".bif\"");
            }
            inInternal_ = false;
        }
    }

private:
    bool inExported_ = false;
    bool inInternal_ = false;
};

void EnterLabel(Assembler& run, std::string_view label, std::string_view rest) {
    if (run.IsDefined(label)) {
        run.Fail("Duplicate label");
    }
    const MemorySpace space = run.memoryMode;
    const uint32_t address = space == MemorySpace::None ? 0 : run.CounterOf(space);
    const LabelStatement statement = AssembleLabelStatement(run, rest);
    if (statement.keyword == "EQU") {
        run.equs.emplace(label, statement.equValue);
        return;
    }
    if (space == MemorySpace::None) {
        run.Fail("Label without memory mode defined");
    }
    run.labels.emplace(label, AsmLabel{space, address});
}

}  // namespace

void AssemblerPass1(Assembler& run, std::string_view text) {
    run.lineNumber = 0;
    run.memoryMode = MemorySpace::None;
    FunctionBlockCheck blocks;
    std::string words;
    while (!text.empty()) {
        const std::string_view line = TakeUntil(text, '\n');
        ++run.lineNumber;
        const auto [field, rest, inLabelColumn] = SplitAsmLine(line);
        if (field.empty()) {
            continue;
        }
        if (field == "org") {
            AssembleOrg(run, rest);
        } else if (field == "dc" || field == "ds" || field == "bsc") {
            words.clear();
            AssembleStorage(run, field, rest, words);
        } else if (field.front() == '.') {
            if (run.IsLibrary()) {
                blocks.Enter(run, field);
            }
        } else if (field.front() != ';' && inLabelColumn) {
            EnterLabel(run, field, rest);
        }
    }
}

}  // namespace Vantorel::Kavelcode
