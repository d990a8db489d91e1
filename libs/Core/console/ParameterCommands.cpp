/*
 * Defines the console commands that read, write, save and default controller parameters. A handler
 * takes its arguments off a ConsoleArgumentLine from left to right, calls the parameter operations
 * and returns the text to show. The two display commands share FormatParameterValueText, which
 * picks the union-like field by the parameter's type. PUTPARAMETER first reads the parameter from
 * the controller, since that type decides how the typed text is parsed. Commands with no special
 * output are bound straight from the table through the OperationCommand and LockedOperationCommand
 * templates, and ParameterCommands hands the table out.
 */
#include <array>
#include <optional>

#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/console/ValueText.h"
#include "Core/operations/ParameterOperations.h"
#include "Core/parameters/ParameterTransfer.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

// The help macros expand to string literals that join with the literals beside them in the table,
// so they must stay plain literals and keep their closing newline.
#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"
#define TASK_LINE " <TaskNumber> is the task index of task parameters\n"
#define RETURN_TYPE_LINE \
    " <ReturnType> is the method to display the data (DEC or HEX)\n    If omitted, DEC is assumed.\n"

/// One value of a parameter in the field of its type.
std::string FormatParameterValueText(const ParameterValueBlock& value, uint32_t type, bool hex) {
    // The prefix goes on Integer and Long values alone: 255 as an Integer gives "DEC: 255" or
    // "HEX: ff". Floating-point and string values look the same for both return types.
    const char* prefix = hex ? "HEX: " : "DEC: ";
    switch (static_cast<ParameterValueType>(type)) {
    case ParameterValueType::Integer:
        return prefix + Sprintf(hex ? "%x" : "%d", value.integerValue);
    case ParameterValueType::Long:
        // The cast makes the argument match the "ll" conversion whatever integer type the field is
        // declared with.
        return prefix + Sprintf(hex ? "%llx" : "%lld", static_cast<long long>(value.longValue));
    case ParameterValueType::Float:
        // Twenty significant digits show the stored binary value rather than a rounded one, so a
        // float set to 0.1 prints as 0.10000000149011611938.
        return Sprintf("%.20g", static_cast<double>(value.floatValue));
    case ParameterValueType::Double:
        return Sprintf("%.20g", value.doubleValue);
    case ParameterValueType::String:
        return std::string(FieldText(value.text));
    default:
        // A type without a case gives empty text instead of an error, so the surrounding reply is
        // still printed.
        return {};
    }
}

// Shows one parameter of one task, with its bounds when it has them.
std::string GetParameterCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    const bool hex = IsHexReturnType(ParseOptionalTypeWord(line));
    ParameterValue value{};
    {
        // The inner block limits the lock to the read. The value is declared outside it so that
        // the formatting below can run after the lock is released.
        const SharedSpaceLock lock;
        GetParameterValue(controller, task, name, value);
    }
    const std::string valueLine = Sprintf("\tValue of Parameter \"%s\" is %s\n", FieldText(value.name),
                                          FormatParameterValueText(value.value, value.valueType, hex));
    // The minimum and maximum hold meaningful text only when hasLimits is set. They are formatted
    // with the value's own type and return type, so all three read alike.
    if (value.hasLimits == 0) {
        return valueLine + "This parameter has no bounds";
    }
    return Sprintf("%s\t\tIts minimum value is %s\n\t\tIts maximum value is %s\n", valueLine,
                   FormatParameterValueText(value.minimum, value.valueType, hex),
                   FormatParameterValueText(value.maximum, value.valueType, hex));
}

// Takes no task argument, because the operation fills one record per axis.
std::string GetParameterAllCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    const bool hex = IsHexReturnType(ParseOptionalTypeWord(line));
    std::array<ParameterValue, kMaxAxes> values{};
    GetParameterAllAxis(controller, name, values);
    // The name and the bounds are printed once, from the first record, while the lines below use
    // the type and value of their own axis.
    const ParameterValue& first = values[0];
    std::string header = Sprintf("\tValue of Parameter \"%s\":\n", FieldText(first.name));
    header += first.hasLimits == 0 ? std::string("\t\tThis parameter has no bounds\n\n")
                                   : Sprintf("\t\tIts minimum value is %s\n\t\tIts maximum value is %s\n\n",
                                             FormatParameterValueText(first.minimum, first.valueType, hex),
                                             FormatParameterValueText(first.maximum, first.valueType, hex));
    return AxisListing(controller, header, values, [&](uint32_t axis, const ParameterValue& value) {
        return Sprintf("\tAxis %d Value: %s\n", axis, FormatParameterValueText(value.value, value.valueType, hex));
    });
}

// Lets PUTPARAMETER refuse "1.5" for an integer parameter. It looks for the point alone, so "1e3"
// passes here and is left to the value parser.
bool ArgumentHasDecimalPoint(std::string_view text) {
    return text.find('.') != std::string_view::npos;
}

std::string PutParameterCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    // The value is optional at this stage because the parameter's type is not known yet; a string
    // parameter may go without it, a number may not.
    const std::optional<std::string> text = line.ParseOptionalArgument<std::string>();
    line.ExpectNoMoreArguments();
    // Held from the type lookup to the write, so both happen under one lock. It is taken after the
    // arguments are parsed, and a throw below releases it on the way out.
    const SharedSpaceLock lock;
    ParameterValue current{};
    GetParameterValue(controller, task, name, current);
    ParameterValueBlock block{};
    const auto type = static_cast<ParameterValueType>(current.valueType);
    if (type == ParameterValueType::String) {
        // Leaving the value out sets a string parameter to empty text.
        const std::string_view value = text ? std::string_view(*text) : std::string_view();
        // Text that exactly fills the field is accepted. The copy below adds no terminator, so
        // such a value occupies the field to its last byte.
        if (value.size() > sizeof block.text) {
            throw ErrorRecord(ErrorCode::ParameterStringTooLong, name);
        }
        value.copy(block.text, value.size());
    } else {
        if (!text) {
            throw ErrorRecord(ErrorCode::MissingArgument, "string | 4");
        }
        const bool integer = type == ParameterValueType::Integer || type == ParameterValueType::Long;
        // Checked before parsing, so that a fractional value is reported as an error together with
        // the parameter's name.
        if (integer && ArgumentHasDecimalPoint(*text)) {
            throw ErrorRecord(ErrorCode::InvalidIntegerParameter, *text + " | " + name);
        }
        switch (type) {
        case ParameterValueType::Float:
            block.floatValue = ParseFloatValueText(*text);
            break;
        case ParameterValueType::Double:
            block.doubleValue = ParseDoubleValueText(*text);
            break;
        case ParameterValueType::Integer:
            block.integerValue = ParseIntValueText(*text);
            break;
        // Long is handled here, as is any type value without a case of its own.
        default:
            block.longValue = ParseLongValueText(*text);
            break;
        }
    }
    PutParameterValue(controller, task, name, block);
    return {};
}

// The template's type list gives the arguments in the order of the help text, so the two must
// change together. The parameter file transfers use the locked variant, saving and defaulting the
// plain one.
constexpr ConsoleCommand kCommands[] = {
    {"GETPARAMETER",
     "Displays a parameter value from RAM\n\n"
     " GETPARAMETER <ControllerNumber> <TaskNumber> <ParmName> <ReturnType>\n\n" CONTROLLER_LINE TASK_LINE
     " <ParmName> is the name of the parameter to get\n" RETURN_TYPE_LINE,
     HelpAccess::Everyone, GetParameterCommand},
    {"GETPARAMETERALL",
     "Displays a parameter value for every axis in an STRATOVA from RAM\n\n"
     " GETPARAMETERALL <ControllerNumber> <ParmName> <ReturnType>\n\n" CONTROLLER_LINE
     " <ParmName> is the name of the parameter to get\n" RETURN_TYPE_LINE,
     HelpAccess::Everyone, GetParameterAllCommand},
    {"PUTPARAMETER",
     "Sets a parameter value in RAM\n\n"
     " PUTPARAMETER <ControllerNumber> <TaskNumber> <ParmName> <ParmValue>\n\n" CONTROLLER_LINE TASK_LINE
     " <ParmName> is the name of the parameter to set\n"
     " <ParmValue> is the value to set the parameter to\n",
     HelpAccess::Everyone, PutParameterCommand},
    {"GETPARAMETERFILE",
     "Retrieves the parameters and writes them to the specified file\n\n"
     " GETPARAMETERFILE <ControllerNumber> <Path>\n\n" CONTROLLER_LINE
     " <Path> is the path to save the parameter file to\n",
     HelpAccess::Everyone, LockedOperationCommand<GetParameterFileFromController, uint32_t, std::string>},
    {"PUTPARAMETERFILE",
     "Sends the specified parameter file to the controller\n\n"
     " PUTPARAMETERFILE <ControllerNumber> <Path>\n\n" CONTROLLER_LINE " <Path> is the path to the parameter file\n",
     HelpAccess::Everyone, LockedOperationCommand<PutParameterFileToController, uint32_t, std::string>},
    {"SAVEPARAMETERS",
     "Saves parameter values from RAM to FLASH on the controller\n\n"
     " SAVEPARAMETERS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, OperationCommand<SaveParameters, uint32_t>},
    {"SETDEFAULTPARAMETERS",
     "Defaults the parameters on a given controller\nDoes not take effect until the controller is rebooted\n"
     "On the STRATOVA, parameters must be defaulted on an axis-by-axis basis\n\n"
     " SETDEFAULTPARAMETERS <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::Everyone, OperationCommand<SetDefaultParameters, uint32_t>},
};

}  // namespace

// The span refers to the constant table, which lives as long as the program, so callers need no
// copy.
std::span<const ConsoleCommand> ParameterCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
