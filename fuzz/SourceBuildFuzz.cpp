// A user's program or library source through the whole build in a private folder: precompiler, compiler and
// assembler, each reading the file that the step before wrote. The first byte chooses the grammar and the kind.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/CStdioMemFile.h"
#include "FuzzFolder.h"
#include "Kavelcode/assembler/AssemblerDriver.h"
#include "Kavelcode/compiler/CompileRun.h"
#include "Kavelcode/precompiler/Precompiler.h"

namespace {

constexpr uint32_t kQuiet = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Kavelcode;
    static const Vantorel::Fuzzing::FuzzFolder folder;
    if (size == 0) {
        return 0;
    }
    const uint32_t grammarMode = data[0] & 1;  // 1 the first dialect, 0 the second
    const bool library = (data[0] & 2) != 0;
    const std::string base = folder.PathOf("prog");
    folder.Start(library ? "prog.kvl" : "prog.kv", std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    Vantorel::CStdioMemFile axes(std::string("DEFINE X 0\nDEFINE Y 1\nDEFINE Z 2\nDEFINE U 3\n"));
    if (!Precompiler::RunPreCompile(base + (library ? ".kvl" : ".kv"), folder.Path(), grammarMode, kQuiet, axes)) {
        return 0;
    }
    if (RunCompile(base + (library ? ".basl" : ".bas"), folder.Path(), CompileFlag::kQuiet) != 1) {
        return 0;
    }
    RunAssemble(base + (library ? ".lcm" : ".bcm"), folder.Path(), kAssembleQuiet);
    return 0;
}
