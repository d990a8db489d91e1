#include "Core/console/ConsoleCommand.h"
#include "Core/operations/MemoryOperations.h"
#include "Core/state/ErrorRecord.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

#define CONTROLLER_LINE " <ControllerNumber> is the controller index from OpenNetwork\n"
#define LOCATION_LINE " <MemoryLocation> is the DSP hardware address\n"
#define DISPLAY_LINE " <DisplayType> is the method to display the data (HEX or DEC)\n    If omitted, DEC is assumed.\n"

/// Writes the words of a range in hexadecimal, eight to a line. The range is counted in 64 bits, so that one that
/// takes in the last word of memory ends.
std::string DumpMemoryCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto start = line.ParseArgument<uint32_t>();
    const auto length = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    constexpr uint64_t kMemoryEnd = uint64_t{1} << 32;
    const uint64_t end = uint64_t{start} + length;
    if (end > kMemoryEnd) {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, "3|invalid length");
    }
    Platform::FileReplacement file(name);
    if (!file.IsOpen()) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, name);
    }
    const auto write = [&](const std::string& text) {
        if (!file.Write(text)) {
            throw ErrorRecord(ErrorCode::FileCreateFailed, name);
        }
    };
    std::string text;
    int words = 0;
    for (uint64_t address = start; address < end; address += 4) {
        DspMemoryValue value{};
        try {
            ReadDSPMemInt(controller, static_cast<uint32_t>(address), "DEC", value);
        } catch (const ErrorRecord&) {
            (void)file.Commit();  // the lines dumped so far are kept; the failed read is what the caller hears of
            throw;
        }
        text += Sprintf(" %8.8X", static_cast<uint32_t>(value.integerValue));
        if (++words == 8 || address + 4 >= end) {
            write(text + "\r\n");
            text.clear();
            words = 0;
        }
    }
    if (!file.Commit()) {
        throw ErrorRecord(ErrorCode::FileCreateFailed, name);
    }
    return "\tMemory Dump Complete";
}

/// The display type is optional, and the read checks it before it is used here.
std::string ParseDisplayType(ConsoleArgumentLine& line) {
    return ParseOptionalTypeWord(line).value_or("DEC");
}

std::string ReadIntCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto address = line.ParseArgument<uint32_t>();
    const std::string type = ParseDisplayType(line);
    DspMemoryValue value{};
    ReadDSPMemInt(controller, address, type, value);
    return Sprintf(IsHexReturnType(type) ? "\tInteger Memory Value: 0x%X" : "\tInteger Memory Value: %d",
                   value.integerValue);
}

std::string ReadLongCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto address = line.ParseArgument<uint32_t>();
    const std::string type = ParseDisplayType(line);
    DspMemoryValue value{};
    ReadDSPMemLng(controller, address, type, value);
    return Sprintf(IsHexReturnType(type) ? "\tLong Memory Value: 0x%llX" : "\tLong Memory Value: %lld",
                   static_cast<long long>(value.longValue));
}

std::string ReadFloatCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto address = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    DspMemoryValue value{};
    ReadDSPMemFlt(controller, address, value);
    return Sprintf("\tFloat Memory Value: %.12g", static_cast<double>(value.floatValue));
}

std::string ReadDoubleCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto address = line.ParseArgument<uint32_t>();
    line.ExpectNoMoreArguments();
    DspMemoryValue value{};
    ReadDSPMemDbl(controller, address, value);
    return Sprintf("\tDouble Memory Value: %.20g", value.doubleValue);
}

#define WRITE_HELP(KEYWORD, article, kind)                                                             \
    "Writes " article " " kind                                                                         \
    " value into DSP memory\n\n"                                                                       \
    " " KEYWORD " <ControllerNumber> <MemoryLocation> <MemoryValue>\n\n" CONTROLLER_LINE LOCATION_LINE \
    " <MemoryValue> is the " kind " value to write\n"

constexpr ConsoleCommand kCommands[] = {
    {"DUMPMEMORY",
     "Dumps values read from DSP memory into a file\n\n"
     " DUMPMEMORY <ControllerNumber> <MemoryLocation> <MemoryLength> <OutputFileName>\n\n" CONTROLLER_LINE
     " <MemoryLocation> is the DSP hardware address to start from\n"
     " <MemoryLength> is the number of bytes to dump\n"
     " <OutputFileName> is the file to write\n"
     "    The file name must be surrounded by quotation marks.\n"
     "    If no path is specified, the working directory is assumed.\n\n"
     " The format of the file will be hexadecimal.  If the output file exists,\n it will be overwritten.",
     HelpAccess::MakerOnlyHelp, DumpMemoryCommand},
    {"READDSPMEMINT",
     "Displays an integer value from DSP memory\n\n"
     " READDSPMEMINT <ControllerNumber> <MemoryLocation> <DisplayType>\n\n" CONTROLLER_LINE LOCATION_LINE DISPLAY_LINE,
     HelpAccess::MakerOnlyHelp, ReadIntCommand},
    {"READDSPMEMFLOAT",
     "Displays a single-precision value from DSP memory\n\n"
     " READDSPMEMFLOAT <ControllerNumber> <MemoryLocation>\n\n" CONTROLLER_LINE LOCATION_LINE,
     HelpAccess::MakerOnlyHelp, ReadFloatCommand},
    {"READDSPMEMLONG",
     "Displays a long integer value from DSP memory\n\n"
     " READDSPMEMLONG <ControllerNumber> <MemoryLocation> <DisplayType>\n\n" CONTROLLER_LINE LOCATION_LINE DISPLAY_LINE,
     HelpAccess::MakerOnlyHelp, ReadLongCommand},
    {"READDSPMEMDOUBLE",
     "Displays a double-precision value from DSP memory\n\n"
     " READDSPMEMDOUBLE <ControllerNumber> <MemoryLocation>\n\n" CONTROLLER_LINE LOCATION_LINE,
     HelpAccess::MakerOnlyHelp, ReadDoubleCommand},
    {"WRITEDSPMEMINT", WRITE_HELP("WRITEDSPMEMINT", "an", "integer"), HelpAccess::MakerOnlyHelp,
     OperationCommand<WriteDSPMemInt, uint32_t, uint32_t, int32_t>},
    {"WRITEDSPMEMFLOAT", WRITE_HELP("WRITEDSPMEMFLOAT", "a", "single-precision"), HelpAccess::MakerOnlyHelp,
     OperationCommand<WriteDSPMemFlt, uint32_t, uint32_t, float>},
    {"WRITEDSPMEMLONG", WRITE_HELP("WRITEDSPMEMLONG", "a", "long integer"), HelpAccess::MakerOnlyHelp,
     OperationCommand<WriteDSPMemLng, uint32_t, uint32_t, int64_t>},
    {"WRITEDSPMEMDOUBLE", WRITE_HELP("WRITEDSPMEMDOUBLE", "a", "double-precision"), HelpAccess::MakerOnlyHelp,
     OperationCommand<WriteDSPMemDbl, uint32_t, uint32_t, double>},
};

}  // namespace

std::span<const ConsoleCommand> DspMemoryCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
