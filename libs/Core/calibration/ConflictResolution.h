#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/calibration/CalibrationFile.h"

namespace Vantorel::Stratova {

static_assert(sizeof(CalibrationConflict) == 12 && offsetof(CalibrationConflict, ConflictKind) == 8,
              "callers' arrays hold records of three words");

/// Builds a file in which the tables read back from the masked axes replace those of `file` that concern them, and
/// reports what it did, axis by axis. See the public header for the arguments.
template <CalibrationFileHandle File>
void ResolveConflicts(File* file, File** axisFiles, uint32_t numAxisFiles, uint32_t axisMask,
                      CalibrationConflict* conflicts, uint32_t* numConflicts, File** resolved);

}  // namespace Vantorel::Stratova
