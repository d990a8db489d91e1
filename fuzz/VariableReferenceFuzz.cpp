// A caller's reference to a program variable by name, on the first line, resolved in the symbols of the object text
// that follows it, or of a program with globals, structures, arrays, functions and a library when none follows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/state/ErrorRecord.h"
#include "Core/symbols/ObjectTextReader.h"
#include "Core/symbols/VariableReference.h"

namespace {

constexpr std::string_view kProgram =
    "\t.lib\t\t3,C:\\Lib\\Mylib.lco\n"
    "\t.def\tFCOUNTER\n\t.val\t$20\n\t.scl\t2\n\t.type\t$4\n\t.endef\n"
    "\t.def\tFGRID\n\t.val\t$40\n\t.scl\t2\n\t.type\t$37\n\t.size\t12\n\t.dim\t3\n\t.strt\t0\n\t.size\t12\n"
    "\t.dim\t2\n\t.strt\t0\n\t.size\t4\n\t.endef\n"
    "\t.def\tFPOINT\n\t.scl\t10\n\t.type\t$8\n\t.size\t2\n\t.endef\n"
    "\t.def\tFX\n\t.val\t0\n\t.scl\t8\n\t.type\t$4\n\t.endef\n"
    "\t.def\tFY\n\t.val\t1\n\t.scl\t8\n\t.type\t$6\n\t.endef\n"
    "\t.def\t.eos\n\t.val\t2\n\t.scl\t102\n\t.tag\tFPOINT\n\t.size\t2\n\t.endef\n"
    "\t.def\tFPTS\n\t.val\t$60\n\t.scl\t2\n\t.type\t$38\n\t.tag\tFPOINT\n\t.size\t4\n\t.dim\t2\n\t.strt\t0\n"
    "\t.size\t4\n\t.endef\n"
    "\t.def\tFMAIN\n\t.val\t$100\n\t.scl\t2\n\t.type\t$24\n\t.endef\n"
    "\t.def\tFI\n\t.val\t2\n\t.scl\t1\n\t.type\t$4\n\t.endef\n"
    "\t.def\t.eof\n\t.scl\t-1\n\t.endef\n"
    "\t.def\tFF@3\n\t.val\t$300\n\t.scl\t2\n\t.type\t$24\n\t.endef\n"
    "\t.def\tFV@3\n\t.val\t5\n\t.scl\t1\n\t.type\t$5\n\t.endef\n"
    "\t.def\t.eof\n\t.scl\t-1\n\t.endef\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Stratova;
    static const SymbolTables kSymbols = ConvertObjectText(kProgram).symbols;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string_view objectText = input.substr(std::min(lineEnd + 1, input.size()));
    try {
        const SymbolTables symbols = objectText.empty() ? kSymbols : ConvertObjectText(objectText).symbols;
        ResolveVariableReference(symbols, input.substr(0, lineEnd));
    } catch (const ErrorRecord&) {
    }
    return 0;
}
