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

#endif
