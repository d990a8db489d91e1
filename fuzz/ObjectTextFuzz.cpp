// Object text, as the assembler writes it or a user edits it, turned into a program image and its symbol tables, and
// the tables written out again as the dumps and the XML that a caller may ask for.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Core/state/ErrorRecord.h"
#include "Core/symbols/ObjectTextReader.h"
#include "Core/symbols/SymbolDumps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Stratova;
    try {
        const ConvertedProgram program = ConvertObjectText(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const auto& [dump, name] : kSymbolDumps) {
            DumpSymbols(program.symbols, dump);
        }
        ReferencesXml(program.symbols);
    } catch (const ErrorRecord&) {
    }
    return 0;
}
