#include "Core/calibration/CalibrationTable.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "Platform/Process.h"

using namespace Vantorel::Stratova;

std::vector<uint32_t> BinaryCalibrationTable1D::Axes() const {
    if (EffectiveMaster() == Axis) {
        return {Axis};
    }
    return {Axis, MasterAxis};
}

std::vector<uint32_t> BinaryCalibrationTable2D::Axes() const {
    std::vector<uint32_t> axes{RowAxis, ColumnAxis, OutputAxis1, OutputAxis2};
    if (HasOutputAxis3()) {
        axes.push_back(OutputAxis3);
    }
    std::sort(axes.begin(), axes.end());
    axes.erase(std::unique(axes.begin(), axes.end()), axes.end());
    return axes;
}

namespace Vantorel::Stratova {
namespace {

/// One round of Bob Jenkins' 96-bit mix, which spreads the bits of three words that change slowly over the third.
uint32_t MixedSeed(uint32_t a, uint32_t b, uint32_t c) {
    a = (a - b - c) ^ (c >> 13);
    b = (b - c - a) ^ (a << 8);
    c = (c - a - b) ^ (b >> 13);
    a = (a - b - c) ^ (c >> 12);
    b = (b - c - a) ^ (a << 16);
    c = (c - a - b) ^ (b >> 5);
    a = (a - b - c) ^ (c >> 3);
    b = (b - c - a) ^ (a << 10);
    c = (c - a - b) ^ (b >> 15);
    return c;
}

/// Seeded once, from the processor time, the calendar time and the process, so that processes started together and
/// imports in quick succession still draw different identifiers. The host's own rand() is left alone.
std::minstd_rand& TableIdGenerator() {
    static std::minstd_rand generator(MixedSeed(
        static_cast<uint32_t>(std::clock()), static_cast<uint32_t>(std::time(nullptr)), Platform::CurrentProcessId()));
    return generator;
}

}  // namespace

uint32_t RandomTableId() {
    uint32_t id = 0;
    for (unsigned byte = 0; byte < 4; ++byte) {
        id |= (TableIdGenerator()() & 0xFFU) << (8 * byte);
    }
    return id;
}

}  // namespace Vantorel::Stratova
