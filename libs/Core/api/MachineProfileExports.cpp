#include <cstddef>

#include "Core/api/ExportFrame.h"
#include "Core/operations/MachineConfiguration.h"
#include "stratova/machine_profile.h"

using namespace Vantorel::Stratova;

static_assert(sizeof(MachineProfileEntry) == 292 && offsetof(MachineProfileEntry, address) == 36);
static_assert(sizeof(MachineConfiguration) == 1024 * 292 + 4);

namespace {

/// The frame of a profile export: the table must be there, and the operation does the rest.
template <class Operation>
ErrorCode ProfileFrame(MachineConfiguration* table, char* errorText, Operation&& operation) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(table);
        operation(*table);
    });
}

}  // namespace

ErrorCode dllUtilMachineConfOpen(MachineConfiguration* table, char* errorText) {
    return ProfileFrame(table, errorText, MachineConfOpen);
}

ErrorCode dllUtilMachineConfSave(MachineConfiguration* table, char* errorText) {
    return ProfileFrame(table, errorText, MachineConfSave);
}

ErrorCode dllUtilMachineConfClose(MachineConfiguration* table, char* errorText) {
    return ProfileFrame(table, errorText, [](MachineConfiguration&) {});
}

ErrorCode dllUtilMachineConfProfileGetCount(MachineConfiguration* table, uint32_t* count, char* errorText) {
    return ProfileFrame(table, errorText, [&](MachineConfiguration& open) {
        RequireNonNull(count);
        *count = MachineConfProfileGetCount(open);
    });
}

ErrorCode dllUtilMachineConfProfileGet(MachineConfiguration* table, uint32_t index, char* name, uint32_t* type,
                                       char* errorText) {
    return ProfileFrame(table, errorText, [&](MachineConfiguration& open) {
        MachineConfProfileGet(open, static_cast<int32_t>(index), name, type);
    });
}

ErrorCode dllUtilMachineConfProfileSet(MachineConfiguration* table, uint32_t index, const char* name, uint32_t type,
                                       char* errorText) {
    return ProfileFrame(table, errorText, [&](MachineConfiguration& open) {
        MachineConfProfileSet(open, static_cast<int32_t>(index), name, type);
    });
}

ErrorCode dllUtilMachineConfProfileAdd(MachineConfiguration* table, const char* name, uint32_t type, char* errorText) {
    return ProfileFrame(table, errorText, [&](MachineConfiguration& open) { MachineConfProfileAdd(open, name, type); });
}

ErrorCode dllUtilMachineConfProfileRemove(MachineConfiguration* table, uint32_t index, char* errorText) {
    return ProfileFrame(table, errorText, [&](MachineConfiguration& open) {
        MachineConfProfileRemove(open, static_cast<int32_t>(index));
    });
}
