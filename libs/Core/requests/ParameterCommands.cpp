#include "Core/requests/ParameterCommands.h"

#include <array>
#include <string>

#include "Common/ParameterTable.h"
#include "Common/Text.h"
#include "Core/link/CommandChannel.h"
#include "Core/requests/ParameterWords.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

constexpr uint32_t kStringPieces = 4;
constexpr size_t kPieceSize = 8;
constexpr uint32_t kStringType = 4;

const ParameterDefinition& LookUp(const std::string& upperName) {
    const ParameterDefinition* parameter = FindParameter(upperName);
    if (parameter == nullptr) {
        throw ErrorRecord(ErrorCode::InvalidParameterName, upperName);
    }
    return *parameter;
}

void CheckType(const ParameterDefinition& parameter, uint32_t typeCode, const std::string& upperName) {
    if (typeCode != parameter.ParameterTypeCode()) {
        throw ErrorRecord(ErrorCode::ParameterTypeMismatch, upperName);
    }
}

std::span<const uint32_t, 6> ResultOf(const ResultWords& result) {
    return std::span<const uint32_t, 6>(result.words);
}

}  // namespace

void ReadControllerParameter(DriveRecord& drive, uint32_t index, std::string_view name, ParameterValue& record) {
    const std::string upperName = ToUpper(name);
    const ParameterDefinition& parameter = LookUp(upperName);
    SetField(record.name, upperName);
    const auto read = [&](uint32_t piece) {
        SendCommand(drive, {Command::ReadParameter, {parameter.number, index, piece}});
        const uint32_t typeCode = FetchResult(drive)[0];
        return std::pair(typeCode, FetchResult(drive));
    };
    const auto [typeCode, result] = read(0);
    CheckType(parameter, typeCode, upperName);
    DecodeParameterResult(typeCode, ResultOf(result), ReportsLimits(ResultOf(result)), record);
    if ((typeCode & 0xF) != kStringType) {
        return;
    }
    std::array<char, kStringPieces * kPieceSize> text{};
    std::copy_n(record.value.text, kPieceSize, text.begin());
    for (uint32_t piece = 1; piece < kStringPieces; ++piece) {
        const ResultWords next = read(piece).second;
        TextFromWords(std::span<const uint32_t, 2>(next.words.data() + 4, 2), &text[piece * kPieceSize]);
    }
    SetField(record.value.text, FieldText(text));
}

void ReadParameterAllAxes(DriveRecord& drive, std::string_view name, std::span<ParameterValue, kMaxAxes> records) {
    const std::string upperName = ToUpper(name);
    const ParameterDefinition& parameter = LookUp(upperName);
    SetField(records[0].name, upperName);
    SendCommand(drive, {Command::ReadParameterAllAxes, {parameter.number}});
    const uint32_t typeCode = FetchResult(drive)[0];
    const BigResultWords result = FetchBigResult(drive);
    CheckType(parameter, typeCode, upperName);
    if ((typeCode & 0xF) == kStringType) {
        throw ErrorRecord(ErrorCode::StringParameterInGetAll);
    }
    const std::span<const uint32_t> words(result.words);
    const bool hasLimits = ReportsLimits(words.first<6>());
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        DecodeParameterResult(typeCode, words.subspan(6 * axis).first<6>(), hasLimits, records[axis]);
    }
}

void WriteControllerParameter(DriveRecord& drive, uint32_t index, ParameterValue& record) {
    const std::string upperName = ToUpper(FieldText(record.name));
    SetField(record.name, upperName);
    const ParameterDefinition& parameter = LookUp(upperName);
    const auto write = [&](std::array<uint32_t, 2> value, uint32_t piece) {
        SendCommand(drive, {Command::WriteParameter, {parameter.number, value[0], value[1], index, piece}});
    };
    if (record.valueType != static_cast<uint32_t>(ParameterValueType::String)) {
        write(EncodeParameterValue(record), 0);
        return;
    }
    // Zeros behind the text; a text of 32 characters fills the field without a terminator.
    std::array<char, kStringPieces * kPieceSize> field{};
    std::ranges::copy(FieldText(record.value.text), field.begin());
    for (uint32_t piece = 0; piece < kStringPieces; ++piece) {
        write(WordsFromText(&field[piece * kPieceSize]), piece);
    }
}

void SendParameterStore(DriveRecord& drive, ParameterStore mode) {
    SendCommand(drive, {Command::StoreParameters, {static_cast<uint32_t>(mode)}});
    Platform::Sleep(std::chrono::milliseconds(4000));
    FetchResult(drive);
}

}  // namespace Vantorel::Stratova
