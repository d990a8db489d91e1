#include "Common/CStdioMemFile.h"
#include "Kavelcode/api/CompilerFrame.h"
#include "Kavelcode/compiler/CompileRun.h"
#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/precompiler/Precompiler.h"
#include "kavelcode/kavelcode.h"

namespace Vantorel::Kavelcode {
namespace {

/// Both halves of a quick run, into the caller's files: the precompiler's text stays in memory between them.
int RunQuickCompile(CStdioMemFile& source, uint32_t grammarMode, CStdioMemFile& output, CStdioMemFile& errors,
                    CStdioMemFile& axisDefinitions) {
    Diagnostics diagnostics;
    diagnostics.SetQuiet(true);
    diagnostics.UseErrorMemoryFile(errors);
    diagnostics.Place() = {"quick.kv", "quick.kv", 0};
    int result = 0;
    if (source.GetLength() != 0) {
        if (const std::optional<std::string> text =
                Precompiler::PrecompileInMemory(source, grammarMode, axisDefinitions, diagnostics)) {
            result = CompileQuick(*text, output, diagnostics);
        }
    }
    diagnostics.Close();
    source.Seek(0, CStdioMemFile::Origin::Begin);
    output.Seek(0, CStdioMemFile::Origin::Begin);
    errors.Seek(0, CStdioMemFile::Origin::Begin);
    return result;
}

}  // namespace
}  // namespace Vantorel::Kavelcode

int32_t QuickCompile(KavelcodeMemoryFile* source, uint32_t grammarMode, KavelcodeMemoryFile* output,
                     KavelcodeMemoryFile* errors, KavelcodeMemoryFile* axisDefinitions) {
    return Vantorel::Kavelcode::CompilerFrame([&] {
        if (source == nullptr || output == nullptr || errors == nullptr || axisDefinitions == nullptr) {
            return 0;
        }
        return Vantorel::Kavelcode::RunQuickCompile(*source, grammarMode, *output, *errors, *axisDefinitions);
    });
}
