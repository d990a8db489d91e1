#include <fmt/format.h>

#include "Common/LineScanner.h"
#include "Common/Text.h"
#include "Kavelcode/assembler/AssemblerPasses.h"
#include "Kavelcode/assembler/LibraryCodeWriter.h"
#include "Kavelcode/assembler/LibraryLinker.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr std::string_view kLibraryMark = "%LIB";

/// A call's first line names no library: its operand is "%LIB *".
bool IsCallFrameLine(std::string_view line) {
    const size_t mark = line.find(kLibraryMark);
    return mark + 5 < line.size() && line[mark + 5] == '*';
}

bool OpensLibraryCall(std::string_view line) {
    return Contains(line, kLibraryMark) && !SplitAsmLine(line).field.starts_with(';');
}

}  // namespace

std::string ExpandLibraryCalls(Assembler& run, std::string_view program) {
    run.lineNumber = 0;
    LibraryLinker linker(run);
    bool linked = false;
    std::string out;
    out.reserve(program.size() + program.size() / 8);
    while (!program.empty()) {
        const std::string_view line = TakeLine(program);
        ++run.lineNumber;
        if (!OpensLibraryCall(line)) {
            out.append(line).push_back('\n');
            continue;
        }
        linked = true;
        if (!IsCallFrameLine(line)) {
            run.Fail("Invalid \"%LIB\" library statement");
        }
        if (program.empty()) {
            run.Fail("Missing \"%LIB\" library statement");
        }
        const std::string_view call = TakeLine(program);
        ++run.lineNumber;
        const size_t mark = call.find(kLibraryMark);
        if (mark == call.npos) {
            run.Fail("Missing \"%LIB\" library statement");
        }
        const std::optional<LibraryCallTarget> target =
            SplitLibraryCallTarget(call.substr(std::min(mark + kLibraryMark.size() + 1, call.size())));
        if (!target) {
            run.Fail("Invalid \"%LIB\" library statement");
        }
        const LinkedFunction function = linker.LinkCall(target->library, target->function);
        fmt::format_to(std::back_inserter(out), "\t\tdclspc\t\t${:08x}\n\t\tcallp\t\t{}@{}\n", function.frameWords,
                       target->function, function.instance);
    }
    if (linked) {
        out.append(run.IsListing() ? "\n\n\n\t;**** Library code inserted after this point ****\n\n\n" : "\n\n");
        out.append(linker.LibraryCode());
    }
    return out;
}

}  // namespace Vantorel::Kavelcode
