// Assembly text, as a compiler run or a user writes it, through all passes of the assembler in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Kavelcode/assembler/AssemblerDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Vantorel::CStdioMemFile source(std::string(reinterpret_cast<const char*>(data), size));
    Vantorel::CStdioMemFile output;
    Vantorel::CStdioMemFile errors;
    Vantorel::Kavelcode::RunQuickAssemble(source, output, errors);
    return 0;
}
