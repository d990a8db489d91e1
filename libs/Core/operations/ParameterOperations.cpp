#include "Core/operations/ParameterOperations.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "Common/Arithmetic.h"
#include "Common/ParameterTable.h"
#include "Common/Text.h"
#include "Core/operations/AxisRouting.h"
#include "Core/operations/Guards.h"
#include "Core/requests/ParameterCommands.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {
namespace {

using std::chrono::milliseconds;

const ParameterDefinition& ParameterNumbered(uint32_t number) {
    const ParameterDefinition* parameter = GetParameterDefinition(number);
    if (parameter == nullptr) {
        throw ErrorRecord(ErrorCode::InvalidParameterName, number);
    }
    return *parameter;
}

void CheckNumeric(const ParameterDefinition& parameter) {
    if (parameter.type == ParameterType::String) {
        throw ErrorRecord(ErrorCode::ParameterTypeMismatch, parameter.number);
    }
}

void CheckString(const ParameterDefinition& parameter) {
    if (parameter.type != ParameterType::String) {
        throw ErrorRecord(ErrorCode::ParameterTypeMismatch, parameter.number);
    }
}

/// The float nearest to the value; beyond the range of floats, an infinity.
float RoundToFloat(double value) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? kInfinity : -kInfinity;
    }
    return static_cast<float>(value);
}

/// An integer of 32 bits from a double: -2^31 to 2^32-1, whose low bits are kept, so that masks and addresses fit.
int32_t IntegerFrom(const ParameterDefinition& parameter, double value) {
    if (std::isnan(value)) {
        throw ErrorRecord(ErrorCode::InvalidArgument, ToUpper(parameter.name));
    }
    if (value <= -0x1p31 - 1) {
        throw ErrorRecord(ErrorCode::ValueBelowMinimum, ToUpper(parameter.name));
    }
    if (value >= 0x1p32) {
        throw ErrorRecord(ErrorCode::ValueAboveMaximum, ToUpper(parameter.name));
    }
    return static_cast<int32_t>(static_cast<uint32_t>(TruncateReal<int64_t>(value)));
}

int64_t LongFrom(const ParameterDefinition& parameter, double value) {
    if (std::isnan(value)) {
        throw ErrorRecord(ErrorCode::InvalidArgument, ToUpper(parameter.name));
    }
    if (value < -0x1p63) {
        throw ErrorRecord(ErrorCode::ValueBelowMinimum, ToUpper(parameter.name));
    }
    if (value >= 0x1p63) {
        throw ErrorRecord(ErrorCode::ValueAboveMaximum, ToUpper(parameter.name));
    }
    return TruncateReal<int64_t>(value);
}

/// The controller answers a store late, so the reply time-out is raised for it.
void SendStore(uint32_t controller, ParameterStore mode, milliseconds timeout) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    const OverrideEthernetTimeouts slow(timeout, 6);
    CheckNetworkOpen();
    SendParameterStore(ConnectedDrive(controller), mode);
}

}  // namespace

void GetParameterOnAxis(uint32_t controller, uint32_t axis, uint32_t task, std::string_view name,
                        ParameterValue& value) {
    GuardedOperation(controller, axis, [&] { GetParameterValue(controller, task, name, value); });
}

void GetParameterByNumberOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, double* value) {
    GuardedOperation(controller, axis, [&] { GetParameterByNumber(controller, number, task, value); });
}

void GetStringParameterOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, char* text,
                              uint32_t size) {
    GuardedOperation(controller, axis,
                     [&] { GetStringParameterByNumber(controller, number, task, text, static_cast<int32_t>(size)); });
}

void PutParameterOnAxis(uint32_t controller, uint32_t axis, uint32_t task, std::string_view name,
                        const ParameterValueBlock& value) {
    GuardedOperation(controller, axis, [&] { PutParameterValue(controller, task, name, value); });
}

void SetParameterByNumberOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, double value) {
    const ParameterDefinition& parameter = ParameterNumbered(number);
    ParameterValueBlock block{};
    switch (parameter.type) {
    case ParameterType::Integer:
        block.integerValue = IntegerFrom(parameter, value);
        break;
    case ParameterType::Float:
        block.floatValue = RoundToFloat(value);
        break;
    case ParameterType::Double:
        block.doubleValue = value;
        break;
    case ParameterType::Long:
        block.longValue = LongFrom(parameter, value);
        break;
    case ParameterType::String:
        throw ErrorRecord(ErrorCode::ParameterTypeMismatch, number);
    }
    PutParameterOnAxis(controller, axis, task, parameter.name, block);
}

void SetStringParameterOnAxis(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, const char* text) {
    const ParameterDefinition& parameter = ParameterNumbered(number);
    RequireNonNull(text);
    CheckString(parameter);
    ParameterValueBlock block{};
    if (std::string_view(text).size() > sizeof block.text) {
        throw ErrorRecord(ErrorCode::ParameterStringTooLong, number);
    }
    std::ranges::copy(std::string_view(text), block.text);
    PutParameterOnAxis(controller, axis, task, parameter.name, block);
}

void GetParameterValue(uint32_t controller, uint32_t index, std::string_view name, ParameterValue& value) {
    CheckControllerNumber(controller);
    CheckNetworkOpen();
    ReadControllerParameter(ConnectedDrive(controller), index, name, value);
}

void GetParameterByNumber(uint32_t controller, uint32_t number, uint32_t index, double* value) {
    const SharedSpaceLock lock;
    const ParameterDefinition& parameter = ParameterNumbered(number);
    RequireNonNull(value);
    ParameterValue record{};
    GetParameterValue(controller, index, parameter.name, record);
    CheckNumeric(parameter);
    switch (parameter.type) {
    case ParameterType::Integer:
        *value = record.value.integerValue;
        break;
    case ParameterType::Float:
        *value = record.value.floatValue;
        break;
    case ParameterType::Double:
        *value = record.value.doubleValue;
        break;
    case ParameterType::Long:
        *value = static_cast<double>(record.value.longValue);
        break;
    case ParameterType::String:
        break;
    }
}

void GetStringParameterByNumber(uint32_t controller, uint32_t number, uint32_t index, char* text, int32_t size) {
    const SharedSpaceLock lock;
    const ParameterDefinition& parameter = ParameterNumbered(number);
    if (text == nullptr || size <= 0) {
        throw ErrorRecord(ErrorCode::NullArgument);
    }
    ParameterValue record{};
    GetParameterValue(controller, index, parameter.name, record);
    CheckString(parameter);
    const std::string_view value = FieldText(record.value.text);
    if (value.size() + 1 > static_cast<size_t>(size)) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Get buffer is too small");
    }
    CopyText(text, value);
}

void GetParameterAllAxis(uint32_t controller, std::string_view name, std::span<ParameterValue, kMaxAxes> values) {
    const SharedSpaceLock lock;
    CheckControllerNumber(controller);
    CheckNetworkOpen();
    ReadParameterAllAxes(ConnectedDrive(controller), name, values);
}

void PutParameterValue(uint32_t controller, uint32_t index, std::string_view name, const ParameterValueBlock& value) {
    CheckControllerNumber(controller);
    CheckNetworkOpen();
    DriveRecord& drive = ConnectedDrive(controller);
    ParameterValue record{};
    ReadControllerParameter(drive, index, name, record);
    switch (static_cast<ParameterValueType>(record.valueType)) {
    case ParameterValueType::Integer:
        record.value.integerValue = value.integerValue;
        break;
    case ParameterValueType::Long:
        record.value.longValue = value.longValue;
        break;
    case ParameterValueType::Float:
        record.value.floatValue = value.floatValue;
        break;
    case ParameterValueType::Double:
        record.value.doubleValue = value.doubleValue;
        break;
    case ParameterValueType::String:
        std::ranges::copy(value.text, record.value.text);
        break;
    case ParameterValueType::Unspecified:
        break;
    }
    WriteControllerParameter(drive, index, record);
}

void SaveParameters(uint32_t controller) {
    SendStore(controller, ParameterStore::StoreToFlash, milliseconds(3000));
}

void SetDefaultParameters(uint32_t controller) {
    SendStore(controller, ParameterStore::RestoreDefaults, milliseconds(2000));
}

}  // namespace Vantorel::Stratova
