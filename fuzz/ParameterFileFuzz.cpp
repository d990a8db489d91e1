// A parameter file as a user or another program left it: parsed, read for every parameter and its axes, then
// completed and printed as a save would.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Core/parameters/ParameterFile.h"
#include "Core/state/ErrorRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Stratova;
    try {
        const auto file = ParameterFile::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.xml");
        file->GetAllTexts();
        file->GetAxisMask();
        file->GetData("Version");
        file->PrepareForSave();
        file->Print();
    } catch (const ErrorRecord&) {
    }
    return 0;
}
