#include "Core/calibration/ConversionFrontEnds.h"

#include "Common/LineScanner.h"
#include "Common/PathText.h"
#include "Common/Text.h"
#include "Core/calibration/CalibrationFileV2.h"
#include "Core/calibration/CalibrationFileV3.h"
#include "Core/calibration/CalibrationTextFile.h"
#include "Core/calibration/CamTable.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

std::string ReadInput(std::string_view fileName) {
    std::optional<std::string> content = Platform::ReadFile(fileName);
    if (!content) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, fileName);
    }
    return std::move(*content);
}

/// The output may be the only copy of a table that the controller holds, and can even be the input itself, so it is
/// replaced only once the new content is whole.
void WriteOutput(const std::string& fileName, std::string_view bytes) {
    if (!Platform::ReplaceFile(fileName, bytes)) {
        throw ErrorRecord(ErrorCode::FileCreateFailed, fileName);
    }
}

/// Where the output of an input goes: the input's folder, its name up to a dot, and the suffix.
enum class NameEnd { FirstDot, LastDot };

std::string OutputName(std::string_view input, NameEnd end, std::string_view suffix) {
    const std::string path = Platform::AbsolutePath(input);
    const std::string_view name = FileNameOf(path);
    const size_t dot = end == NameEnd::FirstDot ? name.find('.') : name.rfind('.');
    return std::string(FolderOf(path)).append(name.substr(0, dot)).append(suffix);
}

template <CalibrationFileHandle File>
void ConvertCalibrationText(std::string_view fileName, std::string_view suffix) {
    const std::string text = ReadInput(fileName);
    const std::string data = WriteCalibrationFileV3(*ReadCalibrationText<File>(text));
    WriteOutput(OutputName(fileName, NameEnd::LastDot, suffix), data);
}

}  // namespace

uint32_t CheckCalFileType(std::string_view fileName) {
    const std::string text = ReadInput(fileName);
    bool oneDimension = false;
    bool twoDimensions = false;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = TakeLine(rest);
        if (line.starts_with(';')) {
            continue;
        }
        const std::string_view first = LineScanner(line).NextScanToken();
        oneDimension = oneDimension || first == ":START";
        twoDimensions = twoDimensions || first == ":START2D";
    }
    if (oneDimension && twoDimensions) {
        throw ErrorRecord(ErrorCode::MixedCalibrationFormats, fileName);
    }
    if (!oneDimension && !twoDimensions) {
        throw ErrorRecord(ErrorCode::InvalidCalibrationFile, fileName);
    }
    return oneDimension ? 1 : 2;
}

void ProcessAxisCalFile(std::string_view fileName) {
    ConvertCalibrationText<BinaryCalibrationFile1D>(fileName, ".cx1");
}

void ProcessAxisCalFile2D(std::string_view fileName) {
    ConvertCalibrationText<BinaryCalibrationFile2D>(fileName, ".cx2");
}

void UpgradeAxisCalFile(std::string_view fileName) {
    const std::string file = ReadInput(fileName);
    std::optional<std::string> upgraded;
    try {
        upgraded = UpgradeCalibrationFileV1(file);
    } catch (const UpgradeRefused&) {
        throw ErrorRecord(ErrorCode::InvalidCalibrationFile, fileName);
    }
    if (upgraded) {
        WriteOutput(OutputName(fileName, NameEnd::LastDot, "U.cx1"), *upgraded);
    }
}

void ConvertCamFile(std::string_view fileName) {
    const std::string image = ConvertCamText(ReadInput(fileName), fileName);
    WriteOutput(OutputName(fileName, NameEnd::FirstDot, ".cmx"), image);
}

}  // namespace Vantorel::Stratova
