#include "Core/state/ErrorMessages.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "Common/Text.h"

namespace Vantorel::Stratova {
namespace {

struct MessageRow {
    uint32_t code;
    std::string_view text;
};

constexpr MessageRow ErrorMessageTable[] = {
#define STRATOVA_ERROR(code, name, message) {code, message},
#include "stratova/error_codes.def"
#undef STRATOVA_ERROR
};

constexpr MessageRow TaskErrorMessageTable[] = {
    {0, "No Error"},
    {1, "An argument value was specified outside its bounds"},
    {2, "REGX command attempted to access a register space that has no allocation"},
    {3, "OPENCOM command attempted to open a port that was already open"},
    {4, "A sync was attempted on a non real-time task"},
    {5, "Program password does not match controller password"},
    {6, "Attempt was made to execute an invalid embedded command"},
    {7, "Controller flash memory is corrupted"},
    {8, "The attempted command is currently not available"},
    {10, "Attempted feature is not supported by the hardware being used"},
    {11, "The axis being commanded is in a fault condition."},
    {12, "Executed an embedded function with an incompatible revision number"},
    {13, "Attempt was made to run a program on an inactive task"},
    {14, "Code section is too small for the current program"},
    {15, "Data section is too small for the current program"},
    {16, "Compiler version does not match the firmware runtime version"},
    {17, "Axis provided is invalid"},
    {18, "Current axis configuration is invalid"},
    {20, "No enabled (active) joystick pairs found"},
    {21, "File name is too long to use for the controller file system"},
    {22, "Insufficient free memory to store the file"},
    {23, "File already exists in the controller file system"},
    {24, "File does not exist in the controller file system"},
    {25, "Attempt was made to open a file that is corrupted"},
    {26, "File system optimization failed during the CLOSE command"},
    {27, "Attempt was made to read or write past the end of file"},
    {28, "File number has not been opened"},
    {29, "File opened for INPUT access, not OUTPUT"},
    {30, "File opened for OUTPUT access, not INPUT"},
    {31, "All file handles are currently in use"},
    {32,
     "File number specified has already been opened, or a second file was opened for output while one was already "
     "open"},
    {33, "ReadFileBufferTooSmall causes system error on controller"},
    {34, "FileWriteWithCRCOn causes system error on controller"},
    {35, "HeapAllocationFailure causes system error on controller"},
    {37, "AxisNotInTasksPlane not yet implemented"},
    {38, "ErrorOnFirmwareUpload causes system error on controller"},
    {39, "Motion is currently active on this task"},
    {40, "An error occurred during the execution of a synchronous motion command"},
    {41, "Invalid HOME configuration detected"},
    {42, "Axis is currently disabled"},
    {43, "A radius length can not be programmed with a full circle"},
    {44, "Radius provided is too small for the given arc"},
    {45, "The plane in this task is currently profiling"},
    {46, "The length of a PV segment was computed to be invalid"},
    {48,
     "The index move to the start position of an absolute position cam cannot occur in the same plane as the cam "
     "motion"},
    {49, "Camming is currently not enabled"},
    {50, "Reference values in cam table array not in strict increasing or decreasing order"},
    {51, "QelCamEnable() called twice or QelCamReset() not called in same task as QelCamEnable()"},
    {52, "Too many cam table segments were skipped without finding the next reference segment"},
    {53, "Task processing cam table ran out of execution time for its programmed time quantum"},
    {54, "Could not communicate cam initialization information to slave axis"},
    {55, "QelCamEnable() called with invalid arguments"},
    {56, "QelCamEnable() called with invalid arguments"},
    {57, "Number of cam array segments must equal number of action array statements"},
    {58, "Axis selected as an output to cam table position is not a motion axis"},
    {59, "Tried to execute a cam table without QelCamSetContext() and/or QelCamEnable() first"},
    {60, "Could not find the relative beginning reference point of the cam table"},
    {61, "Solving a cam in Closed Mode requires beginning and ending positions to be the same"},
    {62, "Cannot execute motion commands on a gantry slave axis"},
    {63, "File specified by LOADCAM command is not a valid cam file"},
    {64, "File specified by LOADCAM has more than CamMaxNumPoints positions"},
    {65, "CAMSYNC called before LOADCAM has loaded a cam table"},
    {66, "CamOffset parameter places start location outside the cam table"},
    {67, "Stack overflow has occurred"},
    {68, "Array accessed is out of bounds"},
    {69, "Attempt was made to divide by zero"},
    {70, "Destination of string assignment is too small"},
    {71, "The provided sync time has been violated"},
    {72, "Error occurred entering the task monitor"},
    {73, "Task error occurred while executing the OnTaskError handler"},
    {74, "Program execution has caused a semaphore starvation"},
    {75, "Center point is not equal distance from both start and end points"},
    {77, "One or more axes in this move require a fault acknowledge"},
    {78, "Time interval for this move is invalid or unspecified"},
    {79, "The name of the output file must contain only printable characters"},
    {80, "The motor type of the axis is not supported by the hardware"},
    {81, "Cannot enable an axis while VJ hardware is reprogramming"},
    {82, "You did not open the port by issuing the OPENCOM command"},
    {83, "The joystick interlock input is open."},
    {84, "The axis does not support the FlashConfig feature"},
    {85, "A PV sequence must begin and end with a PVT command"},
    {86, "A valid 1-wire EEPROM was not found"},
    {87, "The 1-wire EEPROM write operation failed"},
    {88, "Cannot read 1-wire EEPROM when a write is currently active"},
    {89, "Cannot write 1-wire EEPROM when a read is currently active"},
    {90, "Cannot enable the axis because the controller cannot detect a piezo stage"},
    {92, "Axis number configuration is not supported on this controller"},
    {93, "Autofocus is currently disabled"},
    {94, "The serial number of a connected stage is not the expected serial number."},
    {95, "The file name is empty"},
};

constexpr MessageRow FatalErrorMessageTable[] = {
    {0, "No Error Found"},
    {1, "An explicit reboot occurred (no error)"},
    {2, "<FW_GRF_ERROR> (not used)"},
    {3, "<FW_INTERRUPT_ERROR> (not used)"},
    {4, "<FW_PACKET_ERROR> (not used)"},
    {5, "<FW_RX_BLOCK_ERROR> (not used)"},
    {6, "Communication state machine out of sync."},
    {7, "Invalid Rx Frame"},
    {8, "Illegal task monitor command detected"},
    {9, "Heap exhausted"},
    {10, "Ethernet packet error"},
    {11, "Ethernet boot packet error"},
    {12, "Ethernet boot header error"},
    {13, "USB boot packet error"},
    {14, "USB boot header error"},
    {15, "USB packet error"},
    {16, "USB 2.0 timeout error"},
    {17, "Inter-drive packet error"},
    {18, "Processed an invalid Inter-drive (ENET) command"},
    {19, "Processed an invalid Inter-drive (ENET) motion command"},
    {20, "Forced Inter-drive reset issued"},
    {21, "A debug trap occurred on a debug custom code check"},
    {22, "A debug trap occurred on a kernel error"},
    {23, "A debug trap occurred on a fatal task error"},
    {24, "A debug trap occurred on a user task error"},
    {25, "The version of the 1D calibration file does not match the controller"},
    {26, "The 1D calibration file is not long enough to contain the table header or table data"},
    {27, "An invalid axis was provided in the 1D calibration file"},
    {28, "An argument in the 1D calibration file was invalid or missing"},
    {29, "The OFFSET provided was outside of the 1D calibration table data"},
    {30, "The 1D calibration file is not present on the controller file system"},
    {31, "The version of the 2D calibration file does not match the controller"},
    {32, "The 2D calibration file is not long enough to contain the table header or table data"},
    {33, "An invalid axis was provided in the 2D calibration file"},
    {34, "An argument in the 2D calibration file was invalid or missing"},
    {35, "The ROWOFFSET and/or COLOFFSET values provided are outside of the 2D calibration table data"},
    {36, "The 2D calibration file is not present on the controller file system"},
    {37, "A file in the file system was only partially written"},
    {38, "The CRC value computed for a file did not match the CRC value in the file header"},
    {39, "The status in the file header of a file was not a valid value"},
    {40, "A file backcopy index (used for optimization) was not blank when it should be"},
    {41, "The free space in the file system was not completely blank"},
    {42, "The polarity of the file system could not be determined (file system corruption)"},
    {43, "File system optimization was interrupted causing file system corruption"},
    {44, "FlashConfig calibration conflict with CalibrationFile1D detected"},
    {45, "No calibration tables are available for FlashConfig calibration"},
    {46, "A CRC error occurred during an attempt to load firmware"},
    {49, "The serial number of a connected stage is not the expected serial number"},
    {50, "The 1D calibration file contains the obsolete NEGCPU calibration argument"},
    {51, "The 1D calibration file is not formatted correctly"},
    {52, "The 2D calibration file is not formatted correctly"},
};

std::string_view MessageOf(std::span<const MessageRow> table, uint32_t code) {
    const auto row = std::ranges::find(table, code, &MessageRow::code);
    return row != table.end() ? row->text : "";
}

}  // namespace

std::string FormatErrorMessage(ErrorCode code, std::string_view argumentText) {
    std::string message(MessageOf(ErrorMessageTable, static_cast<uint32_t>(code)));
    if (code == ErrorCode::NoError || message.empty()) {
        return std::string(argumentText);
    }
    for (size_t placeholder = 0; !argumentText.empty();) {
        if (const std::string_view argument = TakeUntil(argumentText, '|'); !argument.empty()) {
            message = ReplaceAll(message, fmt::format("{{{}}}", placeholder++), argument);
        }
    }
    return message;
}

std::string_view TaskErrorMessage(uint32_t code) {
    return MessageOf(TaskErrorMessageTable, code);
}

std::string_view FatalErrorMessage(uint32_t code) {
    return MessageOf(FatalErrorMessageTable, code);
}

}  // namespace Vantorel::Stratova
