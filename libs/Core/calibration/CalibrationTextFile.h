#pragma once

#include <string>
#include <string_view>

#include "Core/calibration/CalibrationFile.h"

// The 1D and 2D calibration texts (.cal), as users write them by hand.

namespace Vantorel::Stratova {

template <CalibrationFileHandle File>
OwnedFile<File> ReadCalibrationText(std::string_view text);

/// With CR LF line ends. Serial numbers, identifiers and precisions are not written.
std::string WriteCalibrationText(const BinaryCalibrationFile1D& file);
std::string WriteCalibrationText(const BinaryCalibrationFile2D& file);

template <CalibrationFileHandle File>
void CreateBinaryCalibrationFileFromTextData(File** file, const char* text, uint32_t size) {
    RequireNonNull(file, text);
    *file = nullptr;
    HandOut(ReadCalibrationText<File>({text, size}), file);
}

}  // namespace Vantorel::Stratova
