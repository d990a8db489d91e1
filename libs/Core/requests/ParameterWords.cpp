#include "Core/requests/ParameterWords.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "Common/Arithmetic.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

static_assert(sizeof(ParameterValueBlock) == 64 && offsetof(ParameterValueBlock, text) == 32);
static_assert(sizeof(ParameterValue) == 336 && offsetof(ParameterValue, name) == 204);

enum TypeBits : uint32_t { kInteger = 0, kFloat = 1, kDouble = 2, kString = 4 };

uint64_t Join(uint32_t low, uint32_t high) {
    return uint64_t{high} << 32 | low;
}

std::array<uint32_t, 2> Split(uint64_t bits) {
    return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

double DoubleAt(std::span<const uint32_t, 6> words, size_t first) {
    return std::bit_cast<double>(Join(words[first], words[first + 1]));
}

/// Fills the one field of the block that the controller's type names.
void SetField(ParameterValueBlock& block, uint32_t typeBits, std::span<const uint32_t, 6> words, size_t first,
              bool limit) {
    switch (typeBits) {
    case kInteger:
        block.integerValue = static_cast<int32_t>(words[first]);
        break;
    case kFloat:
        block.floatValue = std::bit_cast<float>(words[first]);
        break;
    case kDouble:
        block.doubleValue = DoubleAt(words, first);
        break;
    default:  // long, whose limits come as doubles
        block.longValue = limit ? TruncateReal<int64_t>(DoubleAt(words, first))
                                : static_cast<int64_t>(Join(words[first], words[first + 1]));
        break;
    }
}

ParameterValueType ValueTypeOf(uint32_t typeBits) {
    switch (typeBits) {
    case kInteger:
        return ParameterValueType::Integer;
    case kFloat:
        return ParameterValueType::Float;
    case kDouble:
        return ParameterValueType::Double;
    case kString:
        return ParameterValueType::String;
    default:
        return ParameterValueType::Long;
    }
}

template <class Value>
void CheckRange(const ParameterValue& record, Value value, Value minimum, Value maximum) {
    if (!record.hasLimits) {
        return;
    }
    const std::string_view name = FieldText(record.name);
    if constexpr (std::is_floating_point_v<Value>) {
        if (std::isnan(value)) {
            throw ErrorRecord(ErrorCode::InvalidArgument, name);
        }
    }
    if (value < minimum) {
        throw ErrorRecord(ErrorCode::ValueBelowMinimum, name);
    }
    if (value > maximum) {
        throw ErrorRecord(ErrorCode::ValueAboveMaximum, name);
    }
}

}  // namespace

void TextFromWords(std::span<const uint32_t, 2> words, char* text) {
    for (size_t byte = 0; byte < 8; ++byte) {
        text[byte] = static_cast<char>(words[byte / 4] >> (8 * (byte % 4)));
    }
}

std::array<uint32_t, 2> WordsFromText(const char* text) {
    std::array<uint32_t, 2> words{};
    for (size_t byte = 0; byte < 8; ++byte) {
        words[byte / 4] |= uint32_t{static_cast<unsigned char>(text[byte])} << (8 * (byte % 4));
    }
    return words;
}

bool ReportsLimits(std::span<const uint32_t, 6> words) {
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

void DecodeParameterResult(uint32_t typeCode, std::span<const uint32_t, 6> words, bool hasLimits,
                           ParameterValue& record) {
    const uint32_t typeBits = typeCode & 0xF;
    record.valueType = static_cast<uint32_t>(ValueTypeOf(typeBits));
    if (typeBits == kString) {
        TextFromWords(words.subspan<4, 2>(), record.value.text);
        record.hasLimits = 0;
        return;
    }
    SetField(record.value, typeBits, words, 4, false);
    record.hasLimits = hasLimits;
    if (hasLimits) {
        SetField(record.minimum, typeBits, words, 0, true);
        SetField(record.maximum, typeBits, words, 2, true);
    }
}

std::array<uint32_t, 2> EncodeParameterValue(const ParameterValue& record) {
    const ParameterValueBlock& value = record.value;
    switch (static_cast<ParameterValueType>(record.valueType)) {
    case ParameterValueType::Integer:
        CheckRange(record, value.integerValue, record.minimum.integerValue, record.maximum.integerValue);
        return {static_cast<uint32_t>(value.integerValue), 0};
    case ParameterValueType::Float:
        CheckRange(record, value.floatValue, record.minimum.floatValue, record.maximum.floatValue);
        return {std::bit_cast<uint32_t>(value.floatValue), 0};
    case ParameterValueType::Long:
        CheckRange(record, value.longValue, record.minimum.longValue, record.maximum.longValue);
        return Split(static_cast<uint64_t>(value.longValue));
    case ParameterValueType::Double:
        CheckRange(record, value.doubleValue, record.minimum.doubleValue, record.maximum.doubleValue);
        return Split(std::bit_cast<uint64_t>(value.doubleValue));
    default:
        return {0, 0};
    }
}

}  // namespace Vantorel::Stratova
