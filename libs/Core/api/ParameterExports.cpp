#include <string>

#include "Common/Text.h"
#include "Core/api/CallerArray.h"
#include "Core/api/ExportFrame.h"
#include "Core/operations/ParameterOperations.h"
#include "Core/operations/PasswordOperations.h"
#include "stratova/parameters.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

ErrorCode dllGetParameter(uint32_t controller, uint32_t axis, uint32_t task, ParameterValue* value, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(value);
        const std::string name(FieldText(value->name));
        GetParameterOnAxis(controller, axis, task, name, *value);
    });
}

ErrorCode dllGetParameterByNumber(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, double* value,
                                  char* errorText) {
    return ExportFrame(errorText, [&] { GetParameterByNumberOnAxis(controller, number, axis, task, value); });
}

ErrorCode dllGetStringParameter(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task, char* text,
                                uint32_t size, char* errorText) {
    return ExportFrame(errorText, [&] { GetStringParameterOnAxis(controller, number, axis, task, text, size); });
}

ErrorCode dllGetParameterAllAxis(uint32_t controller, const char* name, ParameterValue** values, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(name, values);
        // The array is the caller's also when the read fails.
        *values = AllocateForCaller<ParameterValue>(kMaxAxes);
        GetParameterAllAxis(controller, name, std::span<ParameterValue, kMaxAxes>(*values, kMaxAxes));
    });
}

ErrorCode dllFreeParameterAllAxis(ParameterValue** values, char* /*errorText*/) {
    return ReleaseFromCallerAt(values);
}

ErrorCode dllPutParameter(uint32_t controller, uint32_t axis, uint32_t task, ParameterValue* value, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(value);
        if (value->valueType == static_cast<uint32_t>(ParameterValueType::Unspecified)) {
            throw ErrorRecord(ErrorCode::ParameterTypeMissing);
        }
        const std::string name(FieldText(value->name));
        PutParameterOnAxis(controller, axis, task, name, value->value);
    });
}

ErrorCode dllSetParameterByNumber(uint32_t controller, int32_t number, uint32_t axis, uint32_t task, double value,
                                  char* errorText) {
    return ExportFrame(
        errorText, [&] { SetParameterByNumberOnAxis(controller, static_cast<uint32_t>(number), axis, task, value); });
}

ErrorCode dllSetStringParameter(uint32_t controller, int32_t number, uint32_t axis, uint32_t task, const char* text,
                                char* errorText) {
    return ExportFrame(errorText,
                       [&] { SetStringParameterOnAxis(controller, static_cast<uint32_t>(number), axis, task, text); });
}

ErrorCode dllSaveParameters(uint32_t controller, char* errorText) {
    return ExportFrame(errorText, [&] { SaveParameters(controller); });
}

ErrorCode dllSetDefaultParameters(uint32_t controller, char* errorText) {
    return ExportFrame(errorText, [&] { SetDefaultParameters(controller); });
}

ErrorCode dllSetPassword(uint32_t controller, const char* oldPassword, const char* newPassword, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(oldPassword, newPassword);
        SetPassword(controller, oldPassword, newPassword);
    });
}
