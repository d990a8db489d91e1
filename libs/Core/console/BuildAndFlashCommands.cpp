#include <optional>

#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/operations/FlashOperations.h"
#include "Core/operations/Guards.h"
#include "Core/program/Builds.h"
#include "Core/program/ImmediateLines.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Settings.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"

enum FlashValueType : uint32_t { kInt = 1, kFloat = 2, kLong = 3, kDouble = 4 };

/// A build's optional flags follow its file name; what may follow them is not looked at.
uint32_t ParseBuildFlags(ConsoleArgumentLine& line, std::string_view tool) {
    if (!line.HasMoreArguments()) {
        return 0;
    }
    try {
        return line.ParseArgument<uint32_t>();
    } catch (const ErrorRecord&) {
        throw ErrorRecord(ErrorCode::DirectiveNotBitMask, tool);
    }
}

std::string CompileCommand(ConsoleArgumentLine& line) {
    const std::string source = line.ParseArgument<std::string>();
    const uint32_t flags = ParseBuildFlags(line, "Compiler");
    CompileErrors errors;
    CompileFile(source, "", flags, AxisDefinitionFile(), errors);
    return "Compiled";
}

std::string AssembleCommand(ConsoleArgumentLine& line) {
    const std::string source = line.ParseArgument<std::string>();
    const uint32_t flags = ParseBuildFlags(line, "Assembler");
    AssembleFile(source, "", flags);
    return "Assembled";
}

std::optional<FlashValueType> FlashValueTypeOf(std::string_view word) {
    if (word == "INT") {
        return kInt;
    }
    if (word == "FLOAT") {
        return kFloat;
    }
    if (word == "DOUBLE") {
        return kDouble;
    }
    if (word == "LONG") {
        return kLong;
    }
    return std::nullopt;
}

[[noreturn]] void ThrowUnknownWord(std::string_view word) {
    throw ErrorRecord(ErrorCode::CommandParameterWithoutSize, word);
}

FlashValueType ParseFlashValueType(ConsoleArgumentLine& line, std::string& word) {
    word = ToUpper(line.ParseArgument<std::string>());
    return FlashValueTypeOf(word).value_or(FlashValueType{});
}

std::string FlashReadText(FlashValueType type, uint32_t offset, const FlashValueRecord& record, bool hex) {
    switch (type) {
    case kInt:
        return Sprintf(hex ? "\tValue of integer parameter %d is 0x%x\n" : "\tValue of integer parameter %d is %d\n",
                       offset, record.intValue);
    case kFloat:
        return Sprintf("\tValue of float parameter %d is %.12g\n", offset, static_cast<double>(record.floatValue));
    case kDouble:
        return Sprintf("\tValue of double parameter %d is %.20g\n", offset, record.doubleValue);
    case kLong:
        return Sprintf(hex ? "\tValue of long parameter %d is 0x%llx\n" : "\tValue of long parameter %d is %lld\n",
                       offset, static_cast<long long>(record.longValue));
    }
    return {};
}

std::string FlashCommandCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const std::string mode = ToUpper(line.ParseArgument<std::string>());
    uint32_t operation = 0;
    // An erase and a save act on the whole flash; their type and offset are those the controller expects.
    FlashValueType type = kInt;
    uint32_t offset = 0;
    FlashValueRecord record{};
    if (mode == "SAVE" || mode == "ERASE") {
        operation = mode == "SAVE" ? FlashOperation_Save : FlashOperation_Erase;
    } else if (mode == "READ" || mode == "WRITE") {
        std::string typeWord;
        type = ParseFlashValueType(line, typeWord);
        offset = line.ParseArgument<uint32_t>();
        if (type == FlashValueType{}) {
            ThrowUnknownWord(typeWord);
        }
        if (mode == "WRITE") {
            switch (type) {
            case kInt:
                record.intValue = line.ParseArgument<int32_t>();
                break;
            case kFloat:
                record.floatValue = line.ParseArgument<float>();
                break;
            case kDouble:
                record.doubleValue = line.ParseArgument<double>();
                break;
            case kLong:
                record.longValue = line.ParseArgument<int64_t>();
                break;
            }
        }
        operation = mode == "READ" ? FlashOperation_Read : FlashOperation_Write;
    } else {
        ThrowUnknownWord(mode);
    }
    CheckNetworkOpen();
    const bool hex = IsHexReturnType(line.ParseOptionalArgument<std::string>());
    line.ExpectNoMoreArguments();
    {
        const SharedSpaceLock lock;
        FlashCommand(controller, operation, type, offset, record);
    }
    return operation == FlashOperation_Read ? FlashReadText(type, offset, record, hex) : std::string();
}

std::string ReturnValueText(const VariableValueRecord& record, bool hex) {
    switch (record.type) {
    case 6:
        return Sprintf("Variable RET Return Value - DOUBLE: %.12g", record.doubleValue);
    case 5:
        return Sprintf("Variable RET Return Value - FLOAT: %.8g", static_cast<double>(record.floatValue));
    case 3:
        return Sprintf(hex ? "Variable RET Return Value - HEX: 0x%X" : "Variable RET Return Value - DEC: %d",
                       record.intValue);
    case 4:
        return Sprintf(hex ? "Variable RET Return Value - HEX: 0x%llX" : "Variable RET Return Value - DEC: %lld",
                       static_cast<long long>(record.longValue));
    default:
        return "Executed.";
    }
}

/// Builds the line in memory, runs it on the task to its end and shows its RET. The line may be of any length.
std::string ImmediateCommandCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string text = line.ParseArgument<std::string>();
    CheckNetworkOpen();
    const bool hex = IsHexReturnType(line.ParseOptionalArgument<std::string>());
    line.ExpectNoMoreArguments();
    uint32_t errorCount = 0;
    CompileErrors errors;
    VariableValueRecord result{};
    BuildOpenLoadLine(controller, text, task, errorCount, errors, ImmediateMode::kWait, &result, nullptr);
    return ReturnValueText(result, hex);
}

enum class FlashDisplay { Decimal, Hexadecimal, DottedAddress };

/// One flash parameter as FLASHINFO lists it. The name is shown filled out to the width of its part.
struct FlashParameterRow {
    uint32_t number;
    FlashValueType type;
    FlashDisplay display;
    std::string_view name;
    char fill = '.';
    bool makerOnly = false;
};

using enum FlashDisplay;

constexpr FlashParameterRow kWordParameters[] = {
    {0, kInt, Decimal, "Flash Parameters are Valid"},
    {1, kInt, Hexadecimal, "Unused"},
    {2, kInt, Hexadecimal, "Unused"},
    {3, kFloat, Decimal, "Analog Input 0 Gain"},
    {4, kFloat, Decimal, "Analog Input 0 Offset"},
    {5, kFloat, Decimal, "Analog Input 1 Gain"},
    {6, kFloat, Decimal, "Analog Input 1 Offset"},
    {7, kInt, DottedAddress, "Ethernet IP Address"},
    {8, kInt, DottedAddress, "Ethernet Subnet Mask"},
    {9, kInt, DottedAddress, "Ethernet Gateway"},
    {11, kFloat, Decimal, "Analog Output 0 Gain"},
    {12, kFloat, Decimal, "Analog Output 0 Offset"},
    {13, kFloat, Decimal, "Analog Output 1 Gain"},
    {14, kFloat, Decimal, "Analog Output 1 Offset"},
    {15, kInt, Hexadecimal, "Configuration Word"},
    {16, kInt, Hexadecimal, "Drive Name - First 4 characters"},
    {17, kInt, Hexadecimal, "Drive Name - Second 4 characters"},
    {18, kInt, Hexadecimal, "Drive Name - Third 4 characters"},
    {19, kInt, Hexadecimal, "Drive Name - Fourth 4 characters"},
    {20, kInt, Hexadecimal, "Drive Name - Fifth 4 characters"},
    {21, kInt, Hexadecimal, "Drive Name - Sixth 4 characters"},
    {22, kInt, Hexadecimal, "Drive Name - Seventh 4 characters"},
    {23, kInt, Hexadecimal, "Drive Name - Eighth 4 characters"},
    {24, kInt, Hexadecimal, "Unused"},
    {25, kInt, Hexadecimal, "Unused"},
    {26, kFloat, Decimal, "Amplifier Max Current"},
    {27, kInt, Hexadecimal, "Unused"},
    {28, kInt, Decimal, "Drive Name Locked"},
    {29, kInt, Hexadecimal, "Drive Name Unlock Code - First 4 characters"},
    {30, kInt, Hexadecimal, "Drive Name Unlock Code - Last 4 characters"},
    {31, kFloat, Decimal, "Voltage Command A Gain"},
    {32, kFloat, Decimal, "Voltage Command A Offset"},
    {33, kFloat, Decimal, "Voltage Command B Gain"},
    {34, kFloat, Decimal, "Voltage Command B Offset"},
    {35, kFloat, Decimal, "Voltage Command C Gain"},
    {36, kFloat, Decimal, "Voltage Command C Offset"},
    {37, kFloat, Decimal, "Analog Input 2 Gain"},
    {38, kFloat, Decimal, "Analog Input 2 Offset"},
    {39, kFloat, Decimal, "Analog Input 3 Gain"},
    {40, kFloat, Decimal, "Analog Input 3 Offset"},
    {41, kFloat, Decimal, "Analog Output 2 Gain"},
    {42, kFloat, Decimal, "Analog Output 2 Offset"},
    {43, kFloat, Decimal, "Analog Output 3 Gain"},
    {44, kFloat, Decimal, "Analog Output 3 Offset"},
    {45, kInt, Decimal, "Serial Number"},
    {46, kInt, Decimal, "Board Number"},
    {47, kInt, Decimal, "DHCP is Enabled"},
    {49, kInt, Hexadecimal, "Safety Fault Mask"},
    {50, kInt, Hexadecimal, "Safety Fault Mask Decel"},
    {51, kInt, Hexadecimal, "Safety Fault Mask Disable"},
    {52, kFloat, Decimal, "Voltage Command A Gain....(Zel Axis 1)"},
    {53, kFloat, Decimal, "Voltage Command A Gain....(Zel Axis 2)"},
    {54, kFloat, Decimal, "Voltage Command A Gain....(Zel Axis 3)"},
    {55, kFloat, Decimal, "Voltage Command A Offset..(Zel Axis 1)"},
    {56, kFloat, Decimal, "Voltage Command A Offset..(Zel Axis 2)"},
    {57, kFloat, Decimal, "Voltage Command A Offset..(Zel Axis 3)"},
    {58, kFloat, Decimal, "Voltage Command B Gain....(Zel Axis 1)"},
    {59, kFloat, Decimal, "Voltage Command B Gain....(Zel Axis 2)"},
    {60, kFloat, Decimal, "Voltage Command B Gain....(Zel Axis 3)"},
    {61, kFloat, Decimal, "Voltage Command B Offset..(Zel Axis 1)"},
    {62, kFloat, Decimal, "Voltage Command B Offset..(Zel Axis 2)"},
    {63, kFloat, Decimal, "Voltage Command B Offset..(Zel Axis 3)"},
    {64, kInt, Hexadecimal, "Safety Fault Mask.........(Zel Axis 1)"},
    {65, kInt, Hexadecimal, "Safety Fault Mask.........(Zel Axis 2)"},
    {66, kInt, Hexadecimal, "Safety Fault Mask.........(Zel Axis 3)"},
    {67, kInt, Hexadecimal, "Safety Fault Mask Decel...(Zel Axis 1)"},
    {68, kInt, Hexadecimal, "Safety Fault Mask Decel...(Zel Axis 2)"},
    {69, kInt, Hexadecimal, "Safety Fault Mask Decel...(Zel Axis 3)"},
    {70, kInt, Hexadecimal, "Safety Fault Mask Disable.(Zel Axis 1)"},
    {71, kInt, Hexadecimal, "Safety Fault Mask Disable.(Zel Axis 2)"},
    {72, kInt, Hexadecimal, "Safety Fault Mask Disable.(Zel Axis 3)"},
    {75, kFloat, Decimal, "Analog Output 4 Gain"},
    {76, kFloat, Decimal, "Analog Output 4 Offset"},
    {78, kInt, Hexadecimal, "1D Calibration File CRC", '.', true},
    {79, kInt, Hexadecimal, "2D Calibration File CRC", '.', true},
    {80, kFloat, Decimal, "Voltage Feedback Gain"},
    {81, kFloat, Decimal, "Voltage Feedback Gain.....(Mivo Axis 1)"},
    {82, kFloat, Decimal, "Voltage Feedback Gain.....(Mivo Axis 2)"},
    {83, kFloat, Decimal, "Voltage Feedback Gain.....(Mivo Axis 3)"},
    {84, kFloat, Decimal, "Voltage Feedback Offset"},
    {85, kFloat, Decimal, "Voltage Feedback Offset...(Mivo Axis 1)"},
    {86, kFloat, Decimal, "Voltage Feedback Offset...(Mivo Axis 2)"},
    {87, kFloat, Decimal, "Voltage Feedback Offset...(Mivo Axis 3)"},
    {88, kInt, Decimal, "Configured Drive Type"},
    {89, kInt, Decimal, "Cap Calibration Version"},
};

constexpr FlashParameterRow kDoubleWordParameters[] = {
    {0, kLong, Hexadecimal, "Ethernet MAC Address"},
    {2, kDouble, Decimal, "Safety Abort Decel Rate"},
    {3, kDouble, Decimal, "Safety Abort Decel Rate.(Zel Axis 1)"},
    {4, kDouble, Decimal, "Safety Abort Decel Rate.(Zel Axis 2)"},
    {5, kDouble, Decimal, "Safety Abort Decel Rate.(Zel Axis 3)"},
    {6, kDouble, Decimal, "Cap Oscillator Voltage LVL1", ' '},
    {7, kDouble, Decimal, "Cap Oscillator Temperature", ' '},
    {8, kDouble, Decimal, "Cap Oscillator Voltage LVL2", ' '},
    {9, kDouble, Decimal, "Cap Oscillator Voltage LVL3", ' '},
    {10, kDouble, Decimal, "Cap Oscillator Voltage LVL4", ' '},
};

constexpr size_t kWordNameWidth = 44;
constexpr size_t kDoubleWordNameWidth = 37;

/// The name filled out to the width of its part, the last character a blank. A row shows it and its value with a
/// further blank between them.
std::string FilledName(const FlashParameterRow& row, size_t width) {
    std::string name(row.name);
    name.resize(std::max(width - 1, name.size()), row.fill);
    return name + ' ';
}

std::string FlashValueText(const FlashParameterRow& row, const FlashValueRecord& record) {
    switch (row.type) {
    case kInt: {
        const auto word = static_cast<uint32_t>(record.intValue);
        switch (row.display) {
        case Hexadecimal:
            return Sprintf("0x%x", word);
        case DottedAddress:
            return Sprintf("%d.%d.%d.%d", word >> 24, word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF);
        case Decimal:
            return Sprintf("%d", record.intValue);
        }
        break;
    }
    case kFloat:
        return Sprintf("%.12g", static_cast<double>(record.floatValue));
    case kDouble:
        return Sprintf("%.20g", record.doubleValue);
    case kLong:
        return Sprintf(row.display == Hexadecimal ? "0x%llx" : "%lld", static_cast<long long>(record.longValue));
    }
    return {};
}

std::string FlashInfoCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    CheckNetworkOpen();
    const bool maker = IsMakerModeEnabled();
    const SharedSpaceLock lock;
    const auto list = [&](std::span<const FlashParameterRow> rows, size_t width) {
        std::string text;
        for (const FlashParameterRow& row : rows) {
            if (row.makerOnly && !maker) {
                continue;
            }
            FlashValueRecord record{};
            FlashCommand(controller, FlashOperation_Read, row.type, row.number, record);
            text += "\t" + FilledName(row, width) + " " + FlashValueText(row, record) + "\n";
        }
        return text;
    };
    std::string text = "\nInteger and Single-Precision Float Values:\n" + list(kWordParameters, kWordNameWidth);
    text += "\nLong and Double-Precision Float Values:\n" + list(kDoubleWordParameters, kDoubleWordNameWidth);
    return text;
}

/// The flash parameters of a safety setting, by the axis on the hardware: 1 to 3 on a drive of three axes, any
/// other number for a drive of one.
struct SafetyParameters {
    uint32_t faultMask, decelMask, disableMask, abortDecelRate;
};

SafetyParameters SafetyParametersOf(int32_t axis) {
    if (axis >= 1 && axis <= 3) {
        const auto offset = static_cast<uint32_t>(axis - 1);
        return {64 + offset, 67 + offset, 70 + offset, 3 + offset};
    }
    return {49, 50, 51, 2};
}

void WriteAndSaveFlash(uint32_t controller, std::initializer_list<std::pair<uint32_t, FlashValueRecord>> writes,
                       FlashValueType type) {
    const SharedSpaceLock lock;
    for (auto [number, record] : writes) {
        FlashCommand(controller, FlashOperation_Write, type, number, record);
    }
    FlashValueRecord none{};
    FlashCommand(controller, FlashOperation_Save, kInt, 0, none);
}

FlashValueRecord IntRecord(int32_t value) {
    FlashValueRecord record{};
    record.intValue = value;
    return record;
}

std::string SafetySetEstopActionCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto axis = line.ParseArgument<int32_t>();
    const std::string mode = ToUpper(line.ParseArgument<std::string>());
    constexpr int32_t kEstopBit = 0x800;
    struct Masks {
        int32_t fault, decel, disable;
    };
    Masks masks{};
    if (mode == "OFF") {
        masks = {0, 0, 0};
    } else if (mode == "DISABLE") {
        masks = {kEstopBit, 0, kEstopBit};
    } else if (mode == "DECEL") {
        masks = {kEstopBit, kEstopBit, 0};
    } else if (mode == "BOTH") {
        masks = {kEstopBit, kEstopBit, kEstopBit};
    } else {
        ThrowUnknownWord(mode);
    }
    CheckNetworkOpen();
    line.ExpectNoMoreArguments();
    const SafetyParameters numbers = SafetyParametersOf(axis);
    WriteAndSaveFlash(controller,
                      {{numbers.faultMask, IntRecord(masks.fault)},
                       {numbers.decelMask, IntRecord(masks.decel)},
                       {numbers.disableMask, IntRecord(masks.disable)}},
                      kInt);
    return {};
}

std::string SafetySetAbortRateCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto axis = line.ParseArgument<int32_t>();
    FlashValueRecord record{};
    record.doubleValue = line.ParseArgument<double>();
    CheckNetworkOpen();
    line.ExpectNoMoreArguments();
    WriteAndSaveFlash(controller, {{SafetyParametersOf(axis).abortDecelRate, record}}, kDouble);
    return {};
}

constexpr ConsoleCommand kCommands[] = {
    {"COMPILE",
     "Compiles a \".kv\" file into a \".bcm\" file\n\n"
     " COMPILE <InputFileName> <CompileFlags>\n\n"
     " <InputFileName> is the \".kv\" file to compile\n"
     "    The file name must be surrounded by quotation marks.\n"
     "    If no path is specified, the working directory is assumed.\n"
     " <CompileFlags> is an integer bit mask of compiler settings\n"
     "    If omitted, zero is assumed.\n",
     HelpAccess::Everyone, CompileCommand},
    {"ASSEMBLE",
     "Assembles a \".bcm\" file into a \".bco\" file\n\n"
     " ASSEMBLE <InputFileName> <AssembleFlags>\n\n"
     " <InputFileName> is the \".bcm\" file to assemble\n"
     "    The file name must be surrounded by quotation marks.\n"
     "    If omitted, the output of the last Compile command is assumed.\n"
     " <AssembleFlags> is an integer bit mask of assembler settings\n"
     "    If omitted, zero is assumed.\n",
     HelpAccess::Everyone, AssembleCommand},
    {"IMMEDIATECOMMAND",
     "Executes an immediate command on a user task\n\n"
     " IMMEDIATECOMMAND <ControllerNumber> <TaskNumber> <Command>\n\n" CONTROLLER_LINE
     " <TaskNumber> is the user task number to run the command on\n"
     " <Command> is the command to execute\n"
     "    The command must be surrounded by quotation marks.\n"
     "    A value is returned through the variable RET, as in \"RET=PFBK(X)\"\n",
     HelpAccess::Everyone, ImmediateCommandCommand},
    {"FLASHCOMMAND",
     "Executes a flash command on the Stratova/Pellaro\n\n"
     " FLASHCOMMAND <ControllerNumber> <Mode> <Type> <Offset> <Value> <ReturnType>\n\n" CONTROLLER_LINE
     " <Mode> is the flash operation: ERASE, SAVE, READ or WRITE\n"
     " <Type> is the type of the value for READ and WRITE: INT, FLOAT, DOUBLE or LONG\n"
     " <Offset> is the number of the flash parameter to READ or WRITE\n"
     " <Value> is the value to WRITE\n"
     " <ReturnType> is the method to display the value of a READ (DEC or HEX)\n"
     "    If omitted, DEC is assumed.\n",
     HelpAccess::MakerOnlyHelp, FlashCommandCommand},
    {"FLASHINFO",
     "Reads the define set of flash parameters on the Stratova/Pellaro\n\n"
     " FLASHINFO <ControllerNumber>\n\n" CONTROLLER_LINE,
     HelpAccess::MakerOnlyHelp, FlashInfoCommand},
    {"SAFETYSETESTOPACTION",
     "Enables or disables the ESTOP safety feature on an axis\n\n"
     "The feature forces its actions on an ESTOP fault even if the fault\nparameters disable them\n\n"
     " SAFETYSETESTOPACTION <ControllerNumber> <AxisNumber> <Mode>\n\n" CONTROLLER_LINE
     " <AxisNumber> is the axis number on the hardware (zero for single-axis drives)\n"
     " <Mode> is the action on an ESTOP fault\n"
     "    OFF, DISABLE, DECEL or BOTH (decelerate, then disable)\n",
     HelpAccess::Everyone, SafetySetEstopActionCommand},
    {"SAFETYSETABORTRATE",
     "Sets the safety abort decel rate on an axis\n\n"
     "The value overrides the abort decel rate parameter\n\n"
     " SAFETYSETABORTRATE <ControllerNumber> <AxisNumber> <AbortRate>\n\n" CONTROLLER_LINE
     " <AxisNumber> is the axis number on the hardware (zero for single-axis drives)\n"
     " <AbortRate> is the abort decel rate in user units per second\n",
     HelpAccess::Everyone, SafetySetAbortRateCommand},
};

}  // namespace

std::span<const ConsoleCommand> BuildAndFlashCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
