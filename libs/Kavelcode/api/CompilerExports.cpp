#include "Common/Text.h"
#include "Kavelcode/api/CompilerFrame.h"
#include "Kavelcode/compiler/CompileRun.h"
#include "kavelcode/kavelcode.h"

int32_t Compile(const char* sourcePath, const char* includeFolder, uint32_t, uint32_t flags) {
    return Vantorel::Kavelcode::CompilerFrame([&] {
        return Vantorel::Kavelcode::RunCompile(std::string(Vantorel::TextOrEmpty(sourcePath)),
                                               std::string(Vantorel::TextOrEmpty(includeFolder)), flags);
    });
}
