#include "Core/api/ExportFrame.h"
#include "Core/operations/MemoryOperations.h"
#include "stratova/controller_memory.h"

using namespace Vantorel::Stratova;

namespace {

template <class Value>
ErrorCode BulkRegisters(uint32_t controller, uint32_t start, uint32_t count, Value* values, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(values);
        TransferBulkRegisters(controller, start, count, values);
    });
}

/// The integer reads of the exports show nothing, so their format is fixed.
constexpr std::string_view kDecimal = "DEC";

}  // namespace

ErrorCode dllSetBulkDoubleReg(uint32_t controller, uint32_t start, uint32_t count, const double* values,
                              char* errorText) {
    return BulkRegisters(controller, start, count, values, errorText);
}

ErrorCode dllSetBulkIntegerReg(uint32_t controller, uint32_t start, uint32_t count, const int32_t* values,
                               char* errorText) {
    return BulkRegisters(controller, start, count, values, errorText);
}

ErrorCode dllGetBulkDoubleReg(uint32_t controller, uint32_t start, uint32_t count, double* values, char* errorText) {
    return BulkRegisters(controller, start, count, values, errorText);
}

ErrorCode dllGetBulkIntegerReg(uint32_t controller, uint32_t start, uint32_t count, int32_t* values, char* errorText) {
    return BulkRegisters(controller, start, count, values, errorText);
}

ErrorCode dllReadDSPMemInt(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(value);
        ReadDSPMemInt(controller, address, kDecimal, *value);
    });
}

ErrorCode dllReadDSPMemLng(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(value);
        ReadDSPMemLng(controller, address, kDecimal, *value);
    });
}

ErrorCode dllReadDSPMemFlt(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(value);
        ReadDSPMemFlt(controller, address, *value);
    });
}

ErrorCode dllReadDSPMemDbl(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(value);
        ReadDSPMemDbl(controller, address, *value);
    });
}

ErrorCode dllWriteDSPMemInt(uint32_t controller, uint32_t address, int32_t value, char* errorText) {
    return ExportFrame(errorText, [&] { WriteDSPMemInt(controller, address, value); });
}

ErrorCode dllWriteDSPMemLng(uint32_t controller, uint32_t address, int64_t value, char* errorText) {
    return ExportFrame(errorText, [&] { WriteDSPMemLng(controller, address, value); });
}

ErrorCode dllWriteDSPMemFlt(uint32_t controller, uint32_t address, float value, char* errorText) {
    return ExportFrame(errorText, [&] { WriteDSPMemFlt(controller, address, value); });
}

ErrorCode dllWriteDSPMemDbl(uint32_t controller, uint32_t address, double value, char* errorText) {
    return ExportFrame(errorText, [&] { WriteDSPMemDbl(controller, address, value); });
}
