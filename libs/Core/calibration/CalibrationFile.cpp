/*
 * Copies a table for one axis that it names and marks the copy as that axis's share, except that a
 * 1D table with a single axis stays whole. BinaryCalibrationFileGetAxisFile collects the copies
 * and passes over tables that yield nothing.
 */
#include "Core/calibration/CalibrationFile.h"

#include <algorithm>

namespace Vantorel::Stratova {

std::optional<BinaryCalibrationTable1D> AxisShare(const BinaryCalibrationTable1D& table, uint32_t axis) {
    if (table.Axis != axis && table.MasterAxis != axis) {
        return std::nullopt;
    }
    // Tested after the axes, so a share that does not concern the axis yields nothing instead of
    // an error.
    if (table.StorageFormat != 0) {
        throw Unsupported();
    }
    BinaryCalibrationTable1D share = table;
    share.MasterAxis = table.EffectiveMaster();
    if (share.MasterAxis != share.Axis) {
        share.StorageFormat = 1;
        share.StorageAxis = axis;
        share.SourceAxis = axis;
    }
    return share;
}

std::optional<BinaryCalibrationTable2D> AxisShare(const BinaryCalibrationTable2D& table, uint32_t axis) {
    const auto axes = table.NamedAxes();
    if (std::ranges::find(axes, axis) == axes.end()) {
        return std::nullopt;
    }
    if (table.StorageFormat != 0) {
        throw Unsupported();
    }
    BinaryCalibrationTable2D share = table;
    share.StorageFormat = 1;
    share.StorageAxis = axis;
    share.SourceAxis = axis;
    return share;
}

}  // namespace Vantorel::Stratova
