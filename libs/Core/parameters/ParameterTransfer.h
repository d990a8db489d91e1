#pragma once

#include <cstdint>

#include "Core/parameters/ParameterFile.h"

namespace Vantorel::Stratova {

/// Fills a parameter file with every transferred value that the controller holds, the axis values for the axes of
/// the mask (bit n for axis n, below 1024), which become the file's existing axes. A failure part way leaves the
/// values read so far in the file. A null file is InvalidArgument.
void ParameterRetrieveFromController(uint32_t controller, ParameterFile* file, uint32_t axisMask);

}  // namespace Vantorel::Stratova
