#include <exception>

#include "Common/Text.h"
#include "Kavelcode/assembler/AssemblerDriver.h"
#include "kavelcode/kavelcode.h"

namespace {

/// Nothing may leave the library; what a driver does not catch itself is a failure.
template <class Run>
int32_t CompilerFrame(Run run) noexcept {
    try {
        return run();
    } catch (...) {
        return 0;
    }
}

}  // namespace

int32_t Assemble(const char* sourcePath, const char* libraryFolder, uint32_t, uint32_t flags) {
    return CompilerFrame([&] {
        return Vantorel::Kavelcode::RunAssemble(Vantorel::TextOrEmpty(sourcePath), Vantorel::TextOrEmpty(libraryFolder),
                                                flags);
    });
}

int32_t QuickAssemble(KavelcodeMemoryFile* source, uint32_t, KavelcodeMemoryFile* output, KavelcodeMemoryFile* errors) {
    return CompilerFrame([&] {
        if (source == nullptr || output == nullptr || errors == nullptr) {
            return 0;
        }
        return Vantorel::Kavelcode::RunQuickAssemble(*source, *output, *errors);
    });
}
