#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/DriveInfoOperations.h"
#include "Core/operations/FlashConfigOperations.h"
#include "Core/requests/DriveInfoItems.h"
#include "Core/state/ErrorRecord.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

/// How many bytes the controller's FlashConfig memory holds.
size_t FlashConfigCapacity(uint32_t controller) {
    double capacity = 0;
    {
        const SharedSpaceLock lock;
        capacity = GetDriveInfoItem(controller, kFlashConfigCapacityItem, 0);
    }
    if (!(capacity >= 0) || capacity > 1e12) {
        throw ErrorRecord(ErrorCode::OutOfMemory);
    }
    return static_cast<size_t>(capacity);
}

/// The file may hold the only copy of an earlier memory, so it is replaced only once the new one is whole.
void ReadToFile(uint32_t controller, std::vector<std::byte>& memory, const std::string& name) {
    ReadFlashConfigMemory(controller, memory);
    Platform::FileReplacement file(name);
    if (!file.IsOpen()) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, name);
    }
    if (!file.Write({reinterpret_cast<const char*>(memory.data()), memory.size()})) {
        throw ErrorRecord(ErrorCode::OutOfMemory);
    }
    if (!file.Commit()) {
        throw ErrorRecord(ErrorCode::FileCorrupt, name);
    }
}

/// A file longer than the memory is cut to it; a shorter one writes only its own bytes. The file is found as every
/// other is, and one that is no regular file (a folder, a pipe that would wait for a writer) cannot be opened.
void WriteFromFile(uint32_t controller, std::vector<std::byte>& memory, const std::string& name) {
    const std::optional<std::string> bytes = Platform::ReadFile(name);
    if (!bytes) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, name);
    }
    const size_t wanted = std::min(memory.size(), bytes->size());
    std::memcpy(memory.data(), bytes->data(), wanted);
    WriteFlashConfigMemory(controller, std::span(memory).first(wanted));
}

std::string FlashConfigCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string mode = ToUpper(line.ParseArgument<std::string>());
    const bool withFile = mode == "READ" || mode == "WRITE";
    if (!withFile && mode != "RETRIEVE" && mode != "COMMIT") {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "2|unknown mode type");
    }
    const std::string name = withFile ? line.ParseArgument<std::string>() : std::string();
    line.ExpectNoMoreArguments();
    std::vector<std::byte> memory(FlashConfigCapacity(controller));
    if (mode == "READ") {
        ReadToFile(controller, memory, name);
    } else if (mode == "WRITE") {
        WriteFromFile(controller, memory, name);
    } else if (mode == "RETRIEVE") {
        RetrieveFlashConfigMemory(controller);
    } else {
        CommitFlashConfigMemory(controller);
    }
    return {};
}

std::string FlashConfigApplyCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto axis = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    int32_t result = 0;
    FlashConfigApplyOnAxis(controller, axis, result);
    return Sprintf("Result for AxisIndex %d : %d\n", axis, result);
}

constexpr ConsoleCommand kCommands[] = {
    {"FLASHCONFIG",
     "This command handles FlashConfig memory reads and writes at the controller and \nstage level.\n\n"
     " FLASHCONFIG <ControllerNumber> <Mode> <File>\n\n"
     " <ControllerNumber> is the controller to read from or write to.\n"
     " <Mode> is the mode to use.\n"
     "   RETRIEVE retrieves the stage's FlashConfig to the controller's Flash memory.\n"
     "   READ reads the Flash memory from the controller to the given file.\n"
     "   COMMIT commits the controller's Flash memory to the stages's FlashConfig.\n"
     "   WRITE writes from the given file to the Flash memory on the controller.\n"
     " <File> is the file to READ or WRITE the Flash memory to or from.\n",
     HelpAccess::Everyone, FlashConfigCommand},
    {"FLASHCONFIGAPPLY",
     "Applies the parameters from the given Axis FlashConfig to its active Parameters.\n\n"
     "FLASHCONFIGAPPLY <ControllerNumber> <AxisMask>\n\n"
     " <ControllerNumber> is the controller index from OpenNetwork.\n"
     " <AxisIndex> is the index of the axis to apply FlashConfig parameters to.\n",
     HelpAccess::Everyone, FlashConfigApplyCommand},
};

}  // namespace

std::span<const ConsoleCommand> FlashConfigCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
