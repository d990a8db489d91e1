#include "Common/Text.h"
#include "Kavelcode/api/CompilerFrame.h"
#include "Kavelcode/assembler/AssemblerDriver.h"
#include "kavelcode/kavelcode.h"

int32_t Assemble(const char* sourcePath, const char* libraryFolder, uint32_t, uint32_t flags) {
    return Vantorel::Kavelcode::CompilerFrame([&] {
        return Vantorel::Kavelcode::RunAssemble(Vantorel::TextOrEmpty(sourcePath), Vantorel::TextOrEmpty(libraryFolder),
                                                flags);
    });
}

int32_t QuickAssemble(KavelcodeMemoryFile* source, uint32_t, KavelcodeMemoryFile* output, KavelcodeMemoryFile* errors) {
    return Vantorel::Kavelcode::CompilerFrame([&] {
        if (source == nullptr || output == nullptr || errors == nullptr) {
            return 0;
        }
        return Vantorel::Kavelcode::RunQuickAssemble(*source, *output, *errors);
    });
}
