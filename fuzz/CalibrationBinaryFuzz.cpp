// Binary calibration data of version 2.00 or 3, 1D or 2D, as a file or as read back from an axis, and 1D files of
// version 1.00 for the upgrade. The first byte picks the reader; what reads is written back in every form, and split
// into the shares of its axes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Core/calibration/CalibrationFileV2.h"
#include "Core/calibration/CalibrationFileV3.h"
#include "Core/calibration/CalibrationTextFile.h"

namespace {

using namespace Vantorel::Stratova;

/// A conversion that may refuse the file, as each of them may for some files that read.
template <class Conversion>
void Attempt(Conversion conversion) {
    try {
        conversion();
    } catch (const ErrorRecord&) {
    }
}

template <CalibrationFileHandle File>
void ReadAndWrite(std::string_view bytes, uint32_t storageAxis, uint32_t sourceAxis) {
    const OwnedFile<File> file = ReadCalibrationFile<File>(bytes, storageAxis, sourceAxis);
    WriteCalibrationFileV3(*file);
    Attempt([&] { WriteCalibrationText(*file); });
    Attempt([&] { WriteCalibrationAxisData(*file); });
    // What the first axes would keep of the file, and what they would give back.
    for (uint32_t axis = 0; axis < 4; ++axis) {
        Attempt([&] {
            File* share = nullptr;
            BinaryCalibrationFileGetAxisFile(file.get(), axis, &share);
            const OwnedFile<File> owned(share);
            ReadCalibrationFile<File>(WriteCalibrationAxisData(*owned), axis, axis);
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The axes of data read back from an axis: 1 and 3 on the controller's first axis.
    constexpr uint32_t kStorageAxis = 1;
    constexpr uint32_t kSourceAxis = 3;
    try {
        switch (data[0] % 5) {
        case 0:
            ReadAndWrite<BinaryCalibrationFile1D>(bytes, kNoAxis, kNoAxis);
            break;
        case 1:
            ReadAndWrite<BinaryCalibrationFile2D>(bytes, kNoAxis, kNoAxis);
            break;
        case 2:
            ReadAndWrite<BinaryCalibrationFile1D>(bytes, kStorageAxis, kSourceAxis);
            break;
        case 3:
            ReadAndWrite<BinaryCalibrationFile2D>(bytes, kStorageAxis, kSourceAxis);
            break;
        default:
            if (const auto upgraded = UpgradeCalibrationFileV1(bytes)) {
                ReadAndWrite<BinaryCalibrationFile1D>(*upgraded, kNoAxis, kNoAxis);
            }
        }
    } catch (const ErrorRecord&) {
    } catch (const UpgradeRefused&) {
    }
    return 0;
}
