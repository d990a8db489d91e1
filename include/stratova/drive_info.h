/* The drives behind a controller's axes: who they are, what they measure right now, position capture, drive
 * information items, and the FlashConfig memory that a stage keeps for itself.
 *
 * An axis argument routes the request to that axis of the controller's inter-drive chain; 1023 addresses the
 * controller itself. Whatever happens, later requests go to the controller itself again.
 */
#ifndef STRATOVA_DRIVE_INFO_H
#define STRATOVA_DRIVE_INFO_H

#include "stratova/errors.h"

/** Who a drive is. 24 bytes. */
typedef struct DriveInfoRecord {
    /** In amperes. */
    float amplifierSize;
    /** The low 24 bits of the firmware's version word. */
    uint32_t firmwareVersion;
    uint32_t fpgaVersion;
    /** 0x8005 to 0x8012, the drive model. */
    uint32_t driveType;
    uint32_t amplifierSpecifics;
    /** Bits 0-3 the board revision; bit 9 set when an I/O board is present. */
    uint32_t boardWord;
} DriveInfoRecord;

/** What a drive measures at one moment, as it sends it: 184 bytes, little-endian. Positions are in counts. */
typedef struct DriveDiagPacket {
    double positionCommand;
    double positionFeedback;
    double positionFeedbackAuxiliary;
    uint32_t axisStatus;
    uint32_t faultStatus;
    /** In volts, like every analog value. */
    float analogInput0;
    float analogInput1;
    uint16_t digitalOutput0;
    uint16_t digitalInput0;
    uint8_t digitalOutput1;
    uint8_t digitalOutput2;
    uint8_t digitalInput1;
    uint8_t digitalInput2;
    float currentCommand;
    float currentFeedback;
    /** In degrees Celsius. */
    float amplifierTemperature;
    uint32_t debugFlags;
    double programPositionCommand;
    /** Of tasks 0 to 4. */
    int32_t programCounters[5];
    /** When the drive took the packet, in ticks of 50 microseconds; the counter wraps. */
    uint32_t packetTime;
    double programPositionFeedback;
    int32_t absolutePosition;
    uint8_t planeStatus[4];
    /** Of tasks 0 to 5, as the task states of tasks.h. */
    int32_t taskStates[6];
    float analogInput2;
    float analogInput3;
    float analogOutput0;
    float analogOutput1;
    float analogOutput2;
    float analogOutput3;
    double countsPerUnit;
    /** Whatever the drive's firmware puts there. */
    float furtherValues[3];
    uint8_t unused[4];
} DriveDiagPacket;

/* The drives of the chain. */

/**
 * How many drives the controller's chain has; the chain is reset to count them. A drive of type 0x800D or 0x800E
 * counts as one, whatever its chain holds.
 */
STRATOVA_API ErrorCode dllGetNumberDrives(uint32_t controller, uint32_t* count, char* errorText);

/**
 * Who drive `driveIndex` of the chain is, and the bit of its axis; the chain is reset first. Drives are numbered in
 * the order of their axes; on a drive of type 0x8007 index 0 is the controller itself, with axis bit 0, and the axes
 * follow from 1. A drive of type 0x800D or 0x800E has index 0 only, which stands for all its axes. An index of
 * 0x80000000 or more gives the controller itself, with axis bit 0. InvalidArgument for an index without a drive.
 */
STRATOVA_API ErrorCode dllGetDriveIndexInfo(uint32_t controller, uint32_t driveIndex, uint32_t* axisBit,
                                            DriveInfoRecord* info, char* errorText);

/** Who the drive of an axis is. */
STRATOVA_API ErrorCode dllDriveInfo(uint32_t controller, uint32_t axis, DriveInfoRecord* info, char* errorText);

/* Position capture. */

/**
 * The position that the axis captured, in counts, and the capture's status as the drive reports it. `rearm` 1 arms the
 * capture again.
 */
STRATOVA_API ErrorCode dllGetPoscap(uint32_t controller, uint32_t axis, uint32_t rearm, double* position,
                                    uint32_t* status, char* errorText);

/**
 * The same for each axis of the chain at once: element i belongs to axis i. The two arrays of 10 are handed out
 * zeroed before the controller is asked, and belong to the caller even when the call fails; dllFreePoscapAllAxis
 * releases them.
 */
STRATOVA_API ErrorCode dllGetPoscapAllAxis(uint32_t controller, uint32_t rearm, double** positions, uint32_t** statuses,
                                           char* errorText);

/** Releases the arrays that the arguments point to; null arguments and null arrays are left alone. Never fails. */
STRATOVA_API ErrorCode dllFreePoscapAllAxis(double** positions, uint32_t** statuses, char* errorText);

/* FlashConfig memory: the drive retrieves the stage's memory into its own flash, hands it over, takes it back, commits
 * it to the stage, and applies it to the axis parameters. FlashConfigReadFailed means that the drive could not move the
 * memory, in either direction; FlashConfigUnsupported that drive or stage has none. */

/** The drive retrieves the stage's memory into its own copy. */
STRATOVA_API ErrorCode dllRetrieveFlashConfigMemory(uint32_t controller, uint32_t axis, char* errorText);

/**
 * With `data` null, the capacity of the memory in bytes goes to `*size`. Otherwise `*size` bytes of the drive's copy
 * go to `data`, however large the memory is; the capacity is asked for in either case.
 */
STRATOVA_API ErrorCode dllReadFlashConfigMemory(uint32_t controller, uint32_t axis, uint8_t* data, uint32_t* size,
                                                char* errorText);

/** The drive commits its copy to the stage. */
STRATOVA_API ErrorCode dllCommitFlashConfigMemory(uint32_t controller, uint32_t axis, char* errorText);

/** Writes `size` bytes into the drive's copy; each reply may take up to 10 seconds. */
STRATOVA_API ErrorCode dllWriteFlashConfigMemory(uint32_t controller, uint32_t axis, const uint8_t* data, uint32_t size,
                                                 char* errorText);

/** The drive's verdict goes to `*result`; a negative one gives FlashConfigInvalid as well. */
STRATOVA_API ErrorCode dllFlashConfigApply(uint32_t controller, uint32_t axis, int32_t* result, char* errorText);

/* Drive information items: the numbers 0 to 98 of the items, position feedback (0) to capacitance sensor raw position
 * (98); 96 is the capacity of the FlashConfig memory. What `extra` means depends on the item. */

/** Any item number goes to the drive, which answers for those it does not know. */
STRATOVA_API ErrorCode dllGetDriveInfo(uint32_t controller, uint32_t axis, uint32_t item, uint32_t extra, double* value,
                                       char* errorText);

/**
 * An item of each axis of the chain at once: element i belongs to axis i. The array of 10 is handed out zeroed
 * before the controller is asked, and belongs to the caller even when the call fails; dllFreeDriveInfoAll releases it.
 */
STRATOVA_API ErrorCode dllGetDriveInfoAll(uint32_t controller, uint32_t item, uint32_t extra, double** values,
                                          char* errorText);

/** Releases the array that `values` points to; a null argument or array is left alone. Never fails. */
STRATOVA_API ErrorCode dllFreeDriveInfoAll(double** values, char* errorText);

/**
 * `count` items, item i of axis `axes[i]` with `extras[i]` into `values[i]`, in order. An item number outside 0 to 98
 * stops with InvalidArgument, and so does the first item that fails, with its own code; the values read before stay
 * written. A count of 0 or less reads nothing.
 */
STRATOVA_API ErrorCode dllGetDriveItems(uint32_t controller, const uint32_t* items, const uint32_t* axes,
                                        const uint32_t* extras, double* values, int32_t count, char* errorText);

/* What a drive measures. */

/** The drive's diagnostic packet as it sends it: `packet` has room for a DriveDiagPacket, 184 bytes. */
STRATOVA_API ErrorCode dllDriveDiagPacket(uint32_t controller, uint32_t axis, uint8_t* packet, char* errorText);

/**
 * `count` values, each computed from the newest diagnostic packets of the axis by the code in `items`:
 *
 *  0 position command, 1 position feedback, 19 program position command, 26 program position feedback, in user
 *  units (divided by the packet's counts per unit); 2 auxiliary position feedback and 27 absolute position, in counts;
 *  3 axis status, 4 fault status, 18 debug flags; 5, 6, 38, 39 analog inputs 0 to 3 and 7, 8, 40, 41 analog outputs 0
 *  to 3, in volts; 9 to 11 digital input ports 0 to 2, 12 to 14 digital output ports 0 to 2; 15 current command, 16
 *  current feedback, 47 current error; 17 amplifier temperature; 20 to 24 program counters of tasks 0 to 4; 25 packet
 *  time in milliseconds; 28 to 31 status of planes 0 to 3; 33 to 36 states of tasks 1 to 4; 42 velocity command, 43
 *  velocity feedback, 45 velocity error, in units per second; 44 acceleration command, 48 acceleration feedback, 49
 *  acceleration error, in units per second squared; 46 position error, in user units; 50 to 52 the drive's three
 *  further values.
 *
 * Velocities need two packets and accelerations three, read one after the other, each under the lock for itself: the
 * drive's packet times give the time between them. Any other code, negative ones included, leaves its value as the
 * caller set it. A count of 0 or less still reads one packet. A zero counts per unit or equal packet times give
 * infinities or not-a-number, never an error.
 */
STRATOVA_API ErrorCode dllGetStatusItems(uint32_t controller, uint32_t axis, const int32_t* items, double* values,
                                         int32_t count, char* errorText);

#endif
