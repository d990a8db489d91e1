// Text to binary calibration data and back, for square 2D grids and long 1D tables: the time grows with the number of
// values alone. Many times the values may take up to half as long again as that many times the time, since the larger
// tables no longer fit the caches.

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "stratova/calibration.h"
#include "support/Ratios.h"

namespace {

/// A grid of n by n points with two output axes, as a user would write it: one row a line.
std::string GridText(int64_t n) {
    std::string text = fmt::format(":START2D 1 2 3 4 0.5 0.5 {}\r\n", n);
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t column = 0; column < n; ++column) {
            fmt::format_to(std::back_inserter(text), "{} {} ", 0.001 * row, -0.002 * column);
        }
        text.append("\r\n");
    }
    return text.append(":END\r\n");
}

/// A 1D table of n points with positions.
std::string TableText(int64_t n) {
    std::string text = ":START 1 POSUNIT=PRIMARY\r\n";
    for (int64_t point = 0; point < n; ++point) {
        fmt::format_to(std::back_inserter(text), "{} {}\r\n", 0.5 * point, 0.001 * point);
    }
    return text.append(":END\r\n");
}

void Check(ErrorCode code) {
    if (code != ErrorCode::NoError) {
        throw std::runtime_error(fmt::format("calibration call failed with {}", static_cast<uint32_t>(code)));
    }
}

template <class File, class FromText, class ToBinary, class FromBinary, class ToText, class Close>
void RoundTrip(benchmark::State& state, const std::string& text, FromText fromText, ToBinary toBinary,
               FromBinary fromBinary, ToText toText, Close close) {
    for (auto _ : state) {
        File* file = nullptr;
        Check(fromText(&file, text.data(), static_cast<uint32_t>(text.size()), nullptr));
        uint32_t size = 0;
        Check(toBinary(file, nullptr, &size, nullptr));
        std::string data(size, '\0');
        Check(toBinary(file, reinterpret_cast<uint8_t*>(data.data()), &size, nullptr));
        close(file, nullptr);
        Check(fromBinary(&file, reinterpret_cast<const uint8_t*>(data.data()), size, nullptr));
        Check(toText(file, nullptr, &size, nullptr));
        std::string back(size, '\0');
        Check(toText(file, back.data(), &size, nullptr));
        close(file, nullptr);
        benchmark::DoNotOptimize(back);
    }
}

void TextToBinaryAndBack2D(benchmark::State& state) {
    RoundTrip<BinaryCalibrationFile2D>(state, GridText(state.range(0)), dllCreateBinaryCalibrationFile2DFromTextData,
                                       dllBinaryCalibrationFile2DConvertToBinaryFileData,
                                       dllCreateBinaryCalibrationFile2DFromBinaryFileData,
                                       dllBinaryCalibrationFile2DConvertToTextData, dllCloseBinaryCalibrationFile2D);
}

void TextToBinaryAndBack1D(benchmark::State& state) {
    RoundTrip<BinaryCalibrationFile1D>(state, TableText(state.range(0)), dllCreateBinaryCalibrationFile1DFromTextData,
                                       dllBinaryCalibrationFile1DConvertToBinaryFileData,
                                       dllCreateBinaryCalibrationFile1DFromBinaryFileData,
                                       dllBinaryCalibrationFile1DConvertToTextData, dllCloseBinaryCalibrationFile1D);
}

BENCHMARK(TextToBinaryAndBack2D)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(TextToBinaryAndBack1D)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Vantorel::Bench::RunAndShowRatios(
        argc, argv,
        {
            {"2D text to binary and back, 1000 by 1000 over 100 by 100 points (100 times the values)",
             "TextToBinaryAndBack2D/1000", "TextToBinaryAndBack2D/100", 150},
            {"1D text to binary and back, 1000000 over 100000 points (10 times the values)",
             "TextToBinaryAndBack1D/1000000", "TextToBinaryAndBack1D/100000", 15},
        });
}
