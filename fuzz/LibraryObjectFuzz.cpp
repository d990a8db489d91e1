// A library object, as a user may copy or edit it, linked into a program that calls one of its functions twice: the
// linker reads it and follows what the function needs, into other libraries too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "Kavelcode/assembler/AssemblerDriver.h"

namespace {

constexpr std::string_view kCaller =
    "\t.ver\t200003\n\torg\tp:\n"
    "\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB mathlib.lco@FTWICE\n"
    "\t\tdclspc\t\t%LIB *\n\t\tcallp\t\t%LIB mathlib.lco@FTWICE\n"
    "\t\tend\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Vantorel::Fuzzing::FuzzFolder folder;
    folder.Start("mathlib.lco", std::string(reinterpret_cast<const char*>(data), size));
    Vantorel::Kavelcode::RunAssemble(folder.Write("main.bcm", kCaller), folder.Path(),
                                     Vantorel::Kavelcode::kAssembleQuiet);
    return 0;
}
