// A cam text (.cam) as users write it, converted into the image (.cmx) that the controller loads.

#include <cstddef>
#include <cstdint>

#include "Core/calibration/CamTable.h"
#include "Core/state/ErrorRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Vantorel::Stratova::ConvertCamText({reinterpret_cast<const char*>(data), size}, "fuzz.cam");
    } catch (const Vantorel::Stratova::ErrorRecord&) {
    }
    return 0;
}
