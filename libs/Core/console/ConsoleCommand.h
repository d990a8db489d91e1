#pragma once

#include <fmt/printf.h>

#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "Core/console/ConsoleArgumentLine.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"

// What every family of console commands is made of. A command is a row: its keyword, its help, and the handler that
// parses the line's arguments, calls the operation and gives the result text, or throws.

namespace Vantorel::Stratova {

using ConsoleCommandHandler = std::string (*)(ConsoleArgumentLine& line);

enum class HelpAccess {
    Everyone,
    MakerOnlyHelp,  ///< the help shows only in maker mode; the command runs in any mode
    NoHelp,         ///< a "?" is an argument like any other
};

struct ConsoleCommand {
    std::string_view keyword;  ///< upper case
    std::string_view help;
    HelpAccess access;
    ConsoleCommandHandler handler;
};

/// The families, each in its own file.
std::span<const ConsoleCommand> ProgramRunCommands();
std::span<const ConsoleCommand> NetworkSetupCommands();
std::span<const ConsoleCommand> NetworkConnectionCommands();
std::span<const ConsoleCommand> TaskStatusCommands();
std::span<const ConsoleCommand> VariableCommands();
std::span<const ConsoleCommand> DriveInfoCommands();
std::span<const ConsoleCommand> FlashConfigCommands();
std::span<const ConsoleCommand> ParameterCommands();
std::span<const ConsoleCommand> BuildAndFlashCommands();
std::span<const ConsoleCommand> DebugAndDriveCommands();
std::span<const ConsoleCommand> DataCollectionCommands();
std::span<const ConsoleCommand> DspMemoryCommands();
std::span<const ConsoleCommand> ControllerAndLinkCommands();
std::span<const ConsoleCommand> FirmwareCommands();
std::span<const ConsoleCommand> ProgramIoAndCalibrationCommands();

/// printf-style formatting of a result text, free of the locale.
template <class... Arguments>
std::string Sprintf(std::string_view format, const Arguments&... arguments) {
    return fmt::sprintf(format, arguments...);
}

/// A command that parses arguments of these kinds, and no more, and hands them to one operation in their order.
/// Its result text is empty.
template <auto Operation, class... Kinds>
std::string OperationCommand(ConsoleArgumentLine& line) {
    const std::tuple<Kinds...> arguments{line.template ParseArgument<Kinds>()...};
    line.ExpectNoMoreArguments();
    std::apply(Operation, arguments);
    return {};
}

/// The same for an operation that takes no lock of its own, run under the lock shared by all processes.
template <auto Operation, class... Kinds>
std::string LockedOperationCommand(ConsoleArgumentLine& line) {
    const std::tuple<Kinds...> arguments{line.template ParseArgument<Kinds>()...};
    line.ExpectNoMoreArguments();
    const SharedSpaceLock lock;
    std::apply(Operation, arguments);
    return {};
}

/// The chain's axes as last reset or read; 0 for a controller number out of range.
uint32_t ControllerAxisMask(uint32_t controller);

/// A listing of the axes 0 to 9 of a controller's chain: the header, then for each axis its line, or the note that
/// it is not on the chain.
template <class Values, class Line>
std::string AxisListing(uint32_t controller, std::string_view header, const Values& values, Line line) {
    const uint32_t mask = ControllerAxisMask(controller);
    std::string text(header);
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        text += (mask >> axis & 1) != 0 ? line(axis, values[axis]) : Sprintf("\tAxis %d not on chain\n", axis);
    }
    return text;
}

/// The name of a task state, or its number beyond the known states.
std::string TaskStateText(uint32_t state);

/// The model word of a drive type code, or "Control" for a code without one.
std::string_view ComponentTypeText(uint32_t driveType);

}  // namespace Vantorel::Stratova
