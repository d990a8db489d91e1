#include "Common/Text.h"
#include "Kavelcode/api/CompilerFrame.h"
#include "Kavelcode/precompiler/Precompiler.h"
#include "kavelcode/kavelcode.h"

int32_t PreCompile(const char* sourcePath, const char* includeFolder, uint32_t grammarMode, uint32_t flags,
                   KavelcodeMemoryFile* axisDefinitions) {
    return Vantorel::Kavelcode::CompilerFrame([&] {
        if (axisDefinitions == nullptr) {
            return 0;
        }
        return Vantorel::Kavelcode::Precompiler::RunPreCompile(Vantorel::TextOrEmpty(sourcePath),
                                                               Vantorel::TextOrEmpty(includeFolder), grammarMode, flags,
                                                               *axisDefinitions)
                   ? 1
                   : 0;
    });
}
