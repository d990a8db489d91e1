/*
 * Defines the console commands for program text exchange, optional data setup, callbacks, the
 * program password and the conversion of calibration and cam files. Commands that merely pass
 * their arguments on are bound in the table through OperationCommand. The others have handlers
 * here because they show a result or accept an optional argument. Text that a controller returns
 * arrives as an array of 32-bit words, which BlockText turns into a string for ReadTextCommand and
 * ReadProgramNameCommand.
 */
#include "Common/Text.h"
#include "Core/calibration/ConversionFrontEnds.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/CollectOperations.h"
#include "Core/operations/PasswordOperations.h"
#include "Core/operations/ProgramIoOperations.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"
// The verb must be a string literal, for it is joined to its neighbours at compile time:
// FILE_LINE("verify") begins " <InputFileName> is the name of the file to verify".
#define FILE_LINE(verb)                                          \
    " <InputFileName> is the name of the file to " verb          \
    "\n"                                                         \
    "    The file name must be surrounded by quotation marks.\n" \
    "    If no path is specified, the working directory is assumed.\n"

/// The text of a block that a controller filled, up to its terminator or the block's end.
template <size_t Words>
std::string BlockText(const std::array<uint32_t, Words>& block) {
    // The byte array has the size of the whole block, so four words give 16 characters and the
    // copy below cannot overrun it.
    std::array<char, sizeof block> bytes{};
    // Copying the memory keeps the characters in the order in which they lie there. On a
    // little-endian machine the word 0x64636261 becomes "abcd".
    std::memcpy(bytes.data(), block.data(), sizeof block);
    // The result is an owned string because the local byte array ends with this call.
    return std::string(FieldText(bytes));
}

// The operation is a template argument, so an instance such as ReadTextCommand<ReadPrintString> is
// an ordinary function that fits the table's handler field. It suits operations that take just a
// controller index and return an array of words.
template <auto Operation>
std::string ReadTextCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    // Comes before the operation, so a line with surplus arguments is turned down without a
    // request to the controller.
    line.ExpectNoMoreArguments();
    return BlockText(Operation(controller));
}

// Separate from ReadTextCommand because the operation needs a task index as well as the
// controller.
std::string ReadProgramNameCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    return BlockText(ReadProgramName(controller, task));
}

// Has its own handler because the last argument may be left out, and the operation runs under the
// shared space lock.
std::string SetupOptionalDataCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    // The slot is read as a signed number, unlike the arguments around it.
    const auto slot = line.ParseArgument<int32_t>();
    const auto type = line.ParseArgument<uint32_t>();
    // Without a location the operation receives 0, so "1 2 5" sets controller 1, slot 2, type 5,
    // location 0.
    const uint32_t location = line.ParseOptionalArgument<uint32_t>().value_or(0);
    line.ExpectNoMoreArguments();
    // Taken once the whole line has been parsed, so a bad argument fails before the lock is
    // acquired.
    const SharedSpaceLock lock;
    SetupOptionalData(controller, slot, type, location);
    return {};
}

// Works from a file name alone, so it needs neither a controller index nor a lock.
std::string CheckCalFileCommand(ConsoleArgumentLine& line) {
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    // The number returned by the check goes straight into the sentence: 2 gives "This is a 2D axis
    // cal file".
    return Sprintf("This is a %dD axis cal file", CheckCalFileType(name));
}

// The types after an operation are the arguments to parse, in the order of the help text;
// SetCallbackActive, for example, takes four unsigned numbers, and the file conversions take one
// string. A change to an operation's parameters has to be made in its type list and its help as
// well.
constexpr ConsoleCommand kCommands[] = {
    {"SETPASSWORD",
     "Used to set the PROGRAM LOCK password\n\n"
     " SETPASSWORD <ControllerNumber> <OldPassword> <NewPassword>\n\n" CONTROLLER_LINE
     " <OldPassword> is the old password (must match what is on the controller)\n"
     " <NewPassword> is the new password\n",
     HelpAccess::Everyone, OperationCommand<SetPassword, uint32_t, std::string, std::string>},
    {"SETUPOPTIONALDATA",
     "Sets up optional data collection on the controller\n\n"
     " SETUPOPTIONALDATA <ControllerNumber> <OptNumber> <OptType> <OptLocation>\n\n" CONTROLLER_LINE
     " <OptNumber> is the optional data slot to configure (1 or 2)\n"
     " <OptType> is the type of data to capture\n"
     " <OptLocation> is the memory location to capture (types 5, 6, or 7)\n"
     "    If omitted, a value of zero is assumed\n",
     HelpAccess::Everyone, SetupOptionalDataCommand},
    {"READPRINTSTRING",
     "Displays one string from the PRINT callback command queue\n\n"
     " READPRINTSTRING <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ReadTextCommand<ReadPrintString>},
    {"READPROGRAMNAME",
     "Displays the name of a program that has been loaded to a user task\n\n"
     " READPROGRAMNAME <ControllerNumber> <TaskNumber>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the task number to retrieve the program name\n",
     HelpAccess::Everyone, ReadProgramNameCommand},
    {"READINPUTPROMPT",
     "Displays the string specified as the prompt string in the INPUTBOX callback\ncommand\n\n"
     " READINPUTPROMPT <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ReadTextCommand<ReadInputPrompt>},
    {"READINPUTDEFAULT",
     "Displays the string specified as the default string in the INPUTBOX callback\ncommand\n\n"
     " READINPUTDEFAULT <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, ReadTextCommand<ReadInputDefault>},
    {"WRITEINPUTDATA",
     "Writes return data to the INPUTBOX callback function\n\n"
     " WRITEINPUTDATA <ControllerNumber> <OutputData>\n\n" CONTROLLER_LINE
     " <OutputData> is the string data to be sent to the controller\n",
     HelpAccess::Everyone, OperationCommand<WriteInputData, uint32_t, std::string>},
    {"SETCALLBACKACTIVE",
     "Registers this instance of the dll to receive a specified callback from the\ncontroller\n\n"
     " SETCALLBACKACTIVE <ControllerNumber> <CallbackType> <CallbackState>\n    <ForceCallback>\n\n" CONTROLLER_LINE
     " <CallbackType> is the type of callback (i.e. 0 = PRINT, 1 = INPUTBOX)\n"
     " <CallbackState> is the registered state (1 = register, 0 = un-register)\n"
     " <ForceCallback> forces the state (does not check controller for lock)\n",
     HelpAccess::Everyone, OperationCommand<SetCallbackActive, uint32_t, uint32_t, uint32_t, uint32_t>},
    {"CHECKCALFILE",
     "Determines the type of cal file based on file contents.  Returns whether the\nfile is a 1D or 2D cal file, or "
     "not a cal file at all\n\n"
     " CHECKCALFILE <InputFileName>\n\n" FILE_LINE("verify"),
     HelpAccess::Everyone, CheckCalFileCommand},
    {"PROCESSAXISCALFILE",
     "Used to compile a user \".cal\" file from standard Vantorel text-based format\ninto a binary \".cx1\" format "
     "used by the controller\n\n"
     " PROCESSAXISCALFILE <InputFileName>\n\n" FILE_LINE("process"),
     HelpAccess::Everyone, OperationCommand<ProcessAxisCalFile, std::string>},
    {"UPGRADEAXISCALFILE",
     "Used to upgrade a user \".cx1\" file from version 1.00 to version 2.00\n\n"
     " UPGRADEAXISCALFILE <InputFileName>\n\n" FILE_LINE("process"),
     HelpAccess::Everyone, OperationCommand<UpgradeAxisCalFile, std::string>},
    {"PROCESSAXISCALFILE2D",
     "Used to compile a user \".cal\" file from standard Vantorel text-based format\ninto a binary \".cx2\" format "
     "used by the controller\n\n"
     " PROCESSAXISCALFILE2D <InputFileName>\n\n" FILE_LINE("process"),
     HelpAccess::Everyone, OperationCommand<ProcessAxisCalFile2D, std::string>},
    {"PROCESSCAMFILE",
     "Used to compile a user \".cam\" file from standard Vantorel text-based format\ninto a binary \".cmx\" format "
     "used by the controller\n\n"
     " PROCESSCAMFILE <InputFileName>\n\n" FILE_LINE("process"),
     HelpAccess::Everyone, OperationCommand<ConvertCamFile, std::string>},
};

}  // namespace

// Gives access to the table, which is otherwise private to this source file. Its entries are
// constants with static storage, so the span stays valid after the return.
std::span<const ConsoleCommand> ProgramIoAndCalibrationCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
