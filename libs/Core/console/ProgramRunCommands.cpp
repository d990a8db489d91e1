/*
 * Defines the console commands that open, load, run, step, reset and stop programs on the user
 * tasks of a controller. Nearly the whole source is one table that ties a command word to its help
 * text and its operation. OperationCommand supplies the argument parsing for those entries, while
 * StepApplicationCommand is written out because it has a line to show afterwards. According to the
 * help texts, the usual path is to open an application to load its symbols, load the program into
 * the controller, and then run or step it.
 */
#include "Core/console/ConsoleCommand.h"
#include "Core/console/LineText.h"
#include "Core/operations/NetworkOperations.h"
#include "Core/operations/TaskOperations.h"
#include "Core/program/Applications.h"
#include "Core/program/Download.h"
#include "Core/program/RunAndStep.h"

namespace Vantorel::Stratova {
namespace {

// Private to this source file as a macro; other command sources define the same name for
// themselves, so a change of wording here does not reach them.
#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"
// Takes the verb as a string literal, so that entries can share the sentence: TASK_LINE("step")
// gives " <TaskNumber> is the user task number to step" and a newline.
#define TASK_LINE(verb) " <TaskNumber> is the user task number to " verb "\n"

// Steps a paused program into its next line and replies with the line record that the step filled
// in. The no-wait, over and out variants have no such record to display and are bound through
// OperationCommand in the table.
std::string StepApplicationCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    // Must stay ahead of the step, which moves the program: a line with surplus arguments is then
    // refused while the program is still where it was.
    line.ExpectNoMoreArguments();
    // Starts out zeroed and is passed to the step to be filled, so it has to be declared before
    // the call and read after it.
    LineNumberRecord record{};
    // The command's help says that it waits for the program to reach the next line, so the console
    // call can last as long as that line takes.
    StepApplication(controller, task, record);
    // LineText does the formatting, which keeps the layout of a line record out of this handler.
    return LineText(record);
}

// The command word and the operation do not always share a name: STOPAPPLICATION calls StopTask,
// LOADAPPLICATION calls LoadApplicationFile and CLOSE calls CloseAllDrives, so search by the table
// and not by the word. An empty type list, as for CLOSE, means that the command has no arguments
// to parse. DUMPALLREFERENCES is the one entry whose help is not marked for everyone. The type
// list has to follow the operation's parameters and the order shown in the help.
constexpr ConsoleCommand kCommands[] = {
    {"OPENAPPLICATION",
     "Opens a \".bco\" file, creates a \".bcx\" file, and loads the symbol information\n\n"
     " OPENAPPLICATION <ControllerNumber> <TaskNumber> <FileName>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the task to load the symbols on\n"
     " <FileName> is the \".bco\" file to open\n"
     "    The file name must be surrounded by quotation marks.\n"
     "    If omitted, the output of the last Assemble command is assumed.\n",
     HelpAccess::Everyone, OperationCommand<OpenApplication, uint32_t, uint32_t, std::string>},
    {"OPENIMMEDIATEAPPLICATION",
     "Creates a \".bcx\" file from a \".bco\" file without requiring a connection to a\ncontroller\n\n"
     " OPENIMMEDIATEAPPLICATION <FileName>\n\n"
     " <FileName> is the \".bco\" file to open\n",
     HelpAccess::Everyone, OperationCommand<OpenImmediateApplication, std::string>},
    {"CLOSEAPPLICATION",
     "Unloads symbol information for a specified user task\n\n"
     " CLOSEAPPLICATION <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the task the symbols are loaded on\n",
     HelpAccess::Everyone, OperationCommand<CloseApplication, uint32_t, uint32_t>},
    {"CLOSE",
     "Performs a CloseApplication on all tasks on all controllers\n\n"
     " CLOSE\n",
     HelpAccess::Everyone, OperationCommand<CloseAllDrives>},
    {"DUMPALLREFERENCES",
     "Dumps all symbol references loaded on all tasks of all controllers\n\n"
     " DUMPALLREFERENCES\n",
     HelpAccess::MakerOnlyHelp, OperationCommand<DumpAllSymbolTables>},
    {"RESETTASK",
     "Stops task execution and resets a user task so it can be loaded with a new\nprogram\n\n"
     " RESETTASK <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("reset"),
     HelpAccess::Everyone, OperationCommand<ResetTask, uint32_t, uint32_t>},
    {"RUNDOWNLOADEDPROGRAM",
     "Runs a compiled \".bcx\" program stored in the file system of the controller\n\n"
     " RUNDOWNLOADEDPROGRAM <ControllerNumber> <TaskNumber> <ProgramName>\n\n" CONTROLLER_LINE TASK_LINE(
         "load") " <ProgramName> is the \".bcx\" file name to run\n",
     HelpAccess::Everyone, OperationCommand<RunDownloadedProgram, uint32_t, uint32_t, std::string>},
    {"STARTTASKWITHNOPROGRAM", "This command is not useful\n", HelpAccess::Everyone,
     OperationCommand<StartTaskWithNoProgram, uint32_t, uint32_t>},
    {"LOADAPPLICATION",
     "When symbols are loaded on a user task through the OpenApplication command,\nthis command loads the program "
     "into the controller memory\n\n"
     " LOADAPPLICATION <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("load"),
     HelpAccess::Everyone, OperationCommand<LoadApplicationFile, uint32_t, uint32_t>},
    {"RUNAPPLICATION",
     "When a program on a user task is loaded or paused, this command starts the\nprogram running continuously\n\n"
     " RUNAPPLICATION <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("run"),
     HelpAccess::Everyone, OperationCommand<RunApplication, uint32_t, uint32_t>},
    {"STEPAPPLICATION",
     "When a program on a user task is paused, this command executes a step to the\nnext line in the program\n\n"
     "If the next line is a function call, this will step INTO the function\n\n"
     "This command waits for the program to reach the next line\n\n"
     " STEPAPPLICATION <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("step"),
     HelpAccess::Everyone, StepApplicationCommand},
    {"STEPAPPLICATIONNOWAIT",
     "When a program on a user task is paused, this command executes a step to the\nnext line in the program\n\n"
     "If the next line is a function call, this will step INTO the function\n\n"
     "This command does not wait for the program to reach the next line\n\n"
     " STEPAPPLICATIONNOWAIT <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("step"),
     HelpAccess::Everyone, OperationCommand<StepApplicationNoWait, uint32_t, uint32_t>},
    {"STEPAPPLICATIONOVERLINE",
     "When a program on a user task is paused, this command executes a step over\nthe next line in the current "
     "function level\n\nIf the next line is NOT a function call, this is the same as\nStepApplicationNoWait\n\n"
     " STEPAPPLICATIONOVERLINE <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("step"),
     HelpAccess::Everyone, OperationCommand<StepApplicationOverLine, uint32_t, uint32_t>},
    {"STEPAPPLICATIONOUT",
     "When a program on a user task is paused, this command executes a step out of\nthe current function level to "
     "the previous function level\n\nWhen used from the lowest function level, this is the same as\n"
     "StepApplicationNoWait\n\n"
     " STEPAPPLICATIONOUT <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("step"),
     HelpAccess::Everyone, OperationCommand<StepApplicationOut, uint32_t, uint32_t>},
    {"STOPAPPLICATION",
     "Stops a program on a user task\n\nIf the program is run using RunApplication, is starts over from the "
     "beginning.\n\n"
     " STOPAPPLICATION <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE TASK_LINE("stop"),
     HelpAccess::Everyone, OperationCommand<StopTask, uint32_t, uint32_t>},
};

}  // namespace

// The one name here that is visible to other sources; the table and the handler sit in the unnamed
// namespace, which lets other command sources use the name kCommands too.
std::span<const ConsoleCommand> ProgramRunCommands() {
    // The array converts to a span with its length, so a new entry is included without a count to
    // update.
    return kCommands;
}

}  // namespace Vantorel::Stratova
