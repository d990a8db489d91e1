// Canonical program text, as a user may write it by hand, straight into the compiler in a private folder, and what
// it compiles to through the assembler. The first byte chooses a program or a library and the listing comments.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "Kavelcode/assembler/AssemblerDriver.h"
#include "Kavelcode/compiler/CompileRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Kavelcode;
    static const Vantorel::Fuzzing::FuzzFolder folder;
    if (size == 0) {
        return 0;
    }
    const bool library = (data[0] & 1) != 0;
    const uint32_t flags = CompileFlag::kQuiet | ((data[0] & 2) != 0 ? CompileFlag::kListingComments : 0) |
                           ((data[0] & 4) != 0 ? CompileFlag::kNoLineInformation : 0);
    const std::string source = folder.Start(library ? "prog.basl" : "prog.bas",
                                            std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (RunCompile(source, folder.Path(), flags) == 1) {
        RunAssemble(folder.PathOf(library ? "prog.lcm" : "prog.bcm"), folder.Path(), kAssembleQuiet);
    }
    return 0;
}
