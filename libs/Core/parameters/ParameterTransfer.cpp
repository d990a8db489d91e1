/*
 * Moves parameter values between a controller and a ParameterFile, in either direction. A retrieve
 * walks the ParameterDefinitionTable and stores what it reads, parameter by parameter; a send
 * turns the whole file into one SETPARM program and runs it. The two functions that take a path
 * wrap these with opening or saving the file, and reset the chain to learn its axis mask. They
 * take the SharedSpaceLock and then call functions that take it again, so it must stay
 * re-enterable.
 */
#include "Core/parameters/ParameterTransfer.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Core/operations/AxisRouting.h"
#include "Core/operations/Guards.h"
#include "Core/operations/InterDriveOperations.h"
#include "Core/operations/ParameterOperations.h"
#include "Core/parameters/ParameterFileOperations.h"
#include "Core/parameters/SetParmProgram.h"
#include "Core/program/ImmediateLines.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {
namespace {

// Room for 31 characters and the terminator, the longest text that a file's value can hold.
constexpr uint32_t kStringRoom = 32;
// One bit for each axis: with axes 0 to 9 this is (1 << 10) - 1 = 1023.
constexpr uint32_t kEveryAxis = (1U << kMaxAxes) - 1;

// A template, so that the retrieve can pass a file it changes and the send a const one. Testing
// here gives InvalidArgument before a file operation could answer null with NullArgument.
template <class File>
File& RequireFile(File* file) {
    if (file == nullptr) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Null Parameter File");
    }
    return *file;
}

// Gives nothing for a record that holds no number, and the caller then leaves the file's value as
// it was.
std::optional<double> NumberIn(const ParameterValue& record) {
    switch (static_cast<ParameterValueType>(record.valueType)) {
    case ParameterValueType::Integer:
        return record.value.integerValue;
    case ParameterValueType::Long:
        return static_cast<double>(record.value.longValue);
    case ParameterValueType::Float:
        return record.value.floatValue;
    case ParameterValueType::Double:
        return record.value.doubleValue;
    default:
        return std::nullopt;
    }
}

/// A numeric axis parameter comes in one read for all axes.
void RetrieveAxisNumbers(uint32_t controller, ParameterFile& file, const ParameterDefinition& parameter,
                         uint32_t axisMask) {
    std::array<ParameterValue, kMaxAxes> records{};
    GetParameterAllAxis(controller, parameter.name, records);
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        const std::optional<double> value = NumberIn(records[axis]);
        // The read covers every axis, so the mask is applied here. With mask 5, binary 101, only
        // axes 0 and 2 are stored.
        if ((axisMask >> axis & 1) != 0 && value) {
            ParameterFileSetValue(&file, parameter.number, axis, *value);
        }
    }
}

/// Everything else comes one instance at a time; an axis string is read on its own axis.
void RetrieveInstance(uint32_t controller, ParameterFile& file, const ParameterDefinition& parameter,
                      uint32_t instance) {
    // Only a task parameter is read by its instance. For an axis string the routing picks the
    // axis, so the string of axis 3 is read with index 0 and stored under instance 3.
    const uint32_t index = parameter.scope == ParameterScope::Task ? instance : 0;
    if (parameter.type != ParameterType::String) {
        double value = 0;
        GetParameterByNumber(controller, parameter.number, index, &value);
        ParameterFileSetValue(&file, parameter.number, instance, value);
        return;
    }
    std::optional<AxisRouting> routing;
    if (parameter.scope == ParameterScope::Axis) {
        routing.emplace(controller, instance);
    }
    char text[kStringRoom];
    GetStringParameterByNumber(controller, parameter.number, index, text, kStringRoom);
    // The text reaches the file only after the routing back has succeeded.
    if (routing) {
        routing->RouteBack();
    }
    ParameterFileSetValueString(&file, parameter.number, instance, text);
}

}  // namespace

void ParameterRetrieveFromController(uint32_t controller, ParameterFile* file, uint32_t axisMask) {
    const SharedSpaceLock lock;
    ParameterFile& document = RequireFile(file);
    // Set before the first read, so the file already has the new axes when a later read fails.
    ParameterFileSetAxisMask(&document, axisMask);
    // Named, so that it lives until the function returns; a temporary would end before the loop
    // starts.
    const AxisRouting controllerItself(controller, kControllerItself);
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        if (!parameter.transferred) {
            continue;
        }
        if (parameter.scope == ParameterScope::Axis && parameter.type != ParameterType::String) {
            RetrieveAxisNumbers(controller, document, parameter, axisMask);
            continue;
        }
        const uint32_t instances = TransferredInstances(parameter.scope, axisMask);
        for (uint32_t instance = 0; instance < kMaxAxes; ++instance) {
            if ((instances >> instance & 1) != 0) {
                RetrieveInstance(controller, document, parameter, instance);
            }
        }
    }
}

void ParameterSendToController(uint32_t controller, const ParameterFile* file, uint32_t axisMask) {
    constexpr uint32_t kSettingTask = 0;
    const SharedSpaceLock lock;
    // The program is complete before anything is sent: an invalid value throws here and the
    // controller receives no part of the file.
    const std::string program = BuildSetParmProgram(RequireFile(file), axisMask);
    uint32_t errorCount = 0;
    CommandExecuteInternal(controller, kSettingTask, program, nullptr, nullptr, errorCount);
}

// Both take the axes that a reset of the controller's chain finds. Their documents close on every path, and the
// close leaves the failure that ended the operation as it is.

void GetParameterFileFromController(uint32_t controller, std::string_view path) {
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    const std::unique_ptr<ParameterFile> file = ParameterFileGetDefault();
    ParameterRetrieveFromController(controller, file.get(), InterDriveReset(controller).axisMask);
    // Reached only when every read succeeded, so a failed retrieve leaves the file on disk alone.
    ParameterFileSave(file.get(), path);
}

void PutParameterFileToController(uint32_t controller, std::string_view path) {
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    const std::unique_ptr<ParameterFile> file = ParameterFileOpen(path);
    // Every value that the chain's axes could take is tested first, so that a file refused sends nothing, not even
    // the reset of the chain.
    BuildSetParmProgram(*file, kEveryAxis);
    // The send builds the program anew, this time with only the axes that the reset found.
    ParameterSendToController(controller, file.get(), InterDriveReset(controller).axisMask);
}

}  // namespace Vantorel::Stratova
