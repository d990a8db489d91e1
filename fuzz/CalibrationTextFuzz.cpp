// A 1D or 2D calibration text (.cal) as users write it by hand; the first byte picks the dimension. What reads is
// written back as text and as the binary file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Core/calibration/CalibrationFileV3.h"
#include "Core/calibration/CalibrationTextFile.h"

namespace {

using namespace Vantorel::Stratova;

template <CalibrationFileHandle File>
void ReadAndWrite(std::string_view text) {
    const OwnedFile<File> file = ReadCalibrationText<File>(text);
    WriteCalibrationText(*file);
    WriteCalibrationFileV3(*file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            ReadAndWrite<BinaryCalibrationFile1D>(text);
        } else {
            ReadAndWrite<BinaryCalibrationFile2D>(text);
        }
    } catch (const ErrorRecord&) {
    }
    return 0;
}
