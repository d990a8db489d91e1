#include "Core/operations/MemoryOperations.h"

#include <array>
#include <bit>
#include <cstddef>

#include "Common/Text.h"
#include "Core/operations/ControllerOperation.h"
#include "Core/requests/ControllerMemory.h"

namespace Vantorel::Stratova {
namespace {

static_assert(sizeof(DspMemoryValue) == 32 && offsetof(DspMemoryValue, floatValue) == 16 &&
              offsetof(DspMemoryValue, longValue) == 24);

template <class Value>
using DspWords = std::array<uint32_t, sizeof(Value) / sizeof(uint32_t)>;

template <class Value>
Value ReadDspValue(uint32_t controller, uint32_t address) {
    return ControllerOperation(controller, [&](DriveRecord& drive) {
        DspWords<Value> words;
        for (size_t word = 0; word < words.size(); ++word) {
            words[word] = ReadDspWord(drive, address + static_cast<uint32_t>(word * sizeof(uint32_t)));
        }
        return std::bit_cast<Value>(words);
    });
}

template <class Value>
void WriteDspValue(uint32_t controller, uint32_t address, Value value) {
    ControllerOperation(controller, [&](DriveRecord& drive) {
        const auto words = std::bit_cast<DspWords<Value>>(value);
        for (size_t word = 0; word < words.size(); ++word) {
            WriteDspWord(drive, address + static_cast<uint32_t>(word * sizeof(uint32_t)), words[word]);
        }
    });
}

void CheckIntegerFormat(std::string_view format) {
    const std::string upper = ToUpper(format);
    if (upper != "HEX" && upper != "DEC") {
        throw ErrorRecord(ErrorCode::InvalidReturnType, upper);
    }
}

}  // namespace

template <class Value>
requires std::is_same_v<std::remove_const_t<Value>, int32_t> || std::is_same_v < std::remove_const_t<Value>,
double > void TransferBulkRegisters(uint32_t controller, uint32_t start, uint32_t count, Value* values) {
    using Register = std::remove_const_t<Value>;
    const RegisterBlock block{std::is_same_v<Register, double> ? RegisterKind::Double : RegisterKind::Integer, start,
                              count};
    const std::span<Value> registers(values, count);
    ControllerOperation(controller, [&](DriveRecord& drive) {
        if constexpr (std::is_const_v<Value>) {
            SetBulkRegisters(drive, block, std::as_bytes(registers));
        } else {
            GetBulkRegisters(drive, block, std::as_writable_bytes(registers));
        }
    });
}

template void TransferBulkRegisters(uint32_t, uint32_t, uint32_t, int32_t*);
template void TransferBulkRegisters(uint32_t, uint32_t, uint32_t, const int32_t*);
template void TransferBulkRegisters(uint32_t, uint32_t, uint32_t, double*);
template void TransferBulkRegisters(uint32_t, uint32_t, uint32_t, const double*);

void ReadDSPMemInt(uint32_t controller, uint32_t address, std::string_view format, DspMemoryValue& value) {
    CheckIntegerFormat(format);
    value.integerValue = ReadDspValue<int32_t>(controller, address);
}

void ReadDSPMemLng(uint32_t controller, uint32_t address, std::string_view format, DspMemoryValue& value) {
    CheckIntegerFormat(format);
    value.longValue = ReadDspValue<int64_t>(controller, address);
}

void ReadDSPMemFlt(uint32_t controller, uint32_t address, DspMemoryValue& value) {
    value.floatValue = ReadDspValue<float>(controller, address);
}

void ReadDSPMemDbl(uint32_t controller, uint32_t address, DspMemoryValue& value) {
    value.doubleValue = ReadDspValue<double>(controller, address);
}

void WriteDSPMemInt(uint32_t controller, uint32_t address, int32_t value) {
    WriteDspValue(controller, address, value);
}

void WriteDSPMemLng(uint32_t controller, uint32_t address, int64_t value) {
    WriteDspValue(controller, address, value);
}

void WriteDSPMemFlt(uint32_t controller, uint32_t address, float value) {
    WriteDspValue(controller, address, value);
}

void WriteDSPMemDbl(uint32_t controller, uint32_t address, double value) {
    WriteDspValue(controller, address, value);
}

}  // namespace Vantorel::Stratova
