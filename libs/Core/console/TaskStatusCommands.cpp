/*
 * Turns the status operations of a controller into console commands that answer with text. A
 * command takes its numbers from the argument line, runs one operation and hands the result to a
 * formatter, which builds the text that is returned. ControllerQuery joins an operation and its
 * formatter at compile time for commands whose only argument is the controller. The table ties
 * names and help texts to these functions, and TaskStatusCommands gives it out.
 */
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/InterDriveOperations.h"
#include "Core/operations/TaskOperations.h"

namespace Vantorel::Stratova {
namespace {

// A macro rather than a constant, because adjacent string literals join at compile time and so the
// line can sit inside a longer help text.
#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"

/// A command on one controller that shows what its operation gives.
template <auto Operation, auto Format>
std::string ControllerQuery(ConsoleArgumentLine& line) {
    // Arguments are taken from the line in order, and the check for surplus ones comes before the
    // operation runs.
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    // The formatter must accept the controller and the type that the operation returns; a pair
    // that does not fit fails to compile.
    return Format(controller, Operation(controller));
}

// Each state goes on its own line, with the newline in front, so the text ends without one. No
// states leave just the heading.
std::string TaskStatesText(uint32_t controller, const TaskStates& states) {
    std::string text = Sprintf("\tTask States at Controller number %d:", controller);
    for (const uint32_t state : states) {
        text += "\n\t\t" + TaskStateText(state);
    }
    return text;
}

// Shows bare codes in the order of the array; GETTASKERRORSTRING gives the text for one task.
std::string TaskErrorsText(uint32_t controller, const TaskErrors& errors) {
    std::string text = Sprintf("\tTask Errors at Controller number %d:", controller);
    for (const uint32_t error : errors) {
        text += Sprintf("\n\t\t%d", error);
    }
    return text;
}

std::string FatalErrorText(uint32_t controller, uint32_t code) {
    return Sprintf("\tFatal Error at Controller number %d is %d\n", controller, code);
}

// The "Drive Number" shown is the controller index that was typed, not a value from the result.
std::string FatalErrorStringText(uint32_t controller, const ControllerError& error) {
    return Sprintf("\tDrive Number:\t\t%d\n\tFatal Error Code:\t%d\n\tFatal Error String:\t%s", controller, error.code,
                   error.text);
}

// Both times are converted to double, the type that "%f" prints.
std::string KernelTimesText(uint32_t controller, const KernelTimes& times) {
    return Sprintf(
        "\tKernel Timing on Controller %d:\n\t\tLast Interrupt Time (usec): %f\n"
        "\t\tWorst Interrupt Time (usec): %f",
        controller, static_cast<double>(times.last), static_cast<double>(times.worst));
}

// The controller goes unused, but the parameter has to stay: ControllerQuery passes it to
// whichever formatter it is given.
std::string ReEnumerationText(uint32_t /*controller*/, const InterDriveChainInfo& chain) {
    return Sprintf(
        "\tRe-enumeration detected %d devices on chain\n\t\tAxis Mask: 0x%X\n\t\tAxis Mismatch: %d\n"
        "\t\tReboot Count: %d",
        chain.devices, chain.axisMask, chain.axisMismatch, chain.rebootCount);
}

// Written out because ControllerQuery reads one argument and this command needs two. The
// controller comes before the task, as in the help text.
std::string GetTaskErrorStringCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    const ControllerError error = GetTaskErrorString(controller, task);
    return Sprintf("\tDrive Number:\t\t%d\n\tTask Number:\t\t%d\n\tTask Error Code:\t%d\n\tTask Error String:\t%s",
                   controller, task, error.code, error.text);
}

// A new query needs an operation, a formatter and a row here. RESETKERNELTIMES has no formatter in
// this table, so it uses OperationCommand with the type of its argument instead.
constexpr ConsoleCommand kCommands[] = {
    {"GETTASKSTATES",
     "Displays the task states of the the nine system tasks\n\n"
     " GetTaskStates <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ControllerQuery<GetTaskStates, TaskStatesText>},
    {"GETTASKERRORS",
     "Displays the task error codes of the six user tasks\n\n"
     " GETTASKERRORS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ControllerQuery<GetTaskErrors, TaskErrorsText>},
    {"GETFATALERROR",
     "Displays the fatal error code originating from the kernel or communications\ntask\n\n"
     " GETFATALERROR <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ControllerQuery<GetFatalError, FatalErrorText>},
    {"GETTASKERRORSTRING",
     "Displays a text error string associated with the task error active on a user\ntask\n\n"
     " GETTASKERRORSTRING <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the user task number to query\n",
     HelpAccess::Everyone, GetTaskErrorStringCommand},
    {"GETFATALERRORSTRING",
     "Displays the fatal error string associated with a kernel or communication task\nerror\n\n"
     " GETFATALERRORSTRING <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ControllerQuery<GetFatalErrorString, FatalErrorStringText>},
    {"GETKERNELTIMES",
     "Displays the most recent and maximum kernel interrupt times\n\n"
     " GETKERNELTIMES <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ControllerQuery<GetKernelTimes, KernelTimesText>},
    {"RESETKERNELTIMES",
     "Resets the recorded maximum kernel interrupt time\n\n"
     " RESETKERNELTIMES <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, OperationCommand<ResetKernelTimes, uint32_t>},
    {"REENUMAXISMAP",
     "Updates the STRATOVA master to parameter changes on the slave axes\n\n"
     " REENUMAXISMAP <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ControllerQuery<ReEnumerateAxisMap, ReEnumerationText>},
};

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run.
std::span<const ConsoleCommand> TaskStatusCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
