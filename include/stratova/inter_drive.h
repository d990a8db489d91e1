/* The inter-drive chain of drives behind a controller, and the sampling of how the controller divides its time
 * among its tasks and kernel slots.
 *
 * Axes 0 to 9 are the drives on the chain, as bits of the axis mask; 1023 addresses the controller itself. Only
 * controllers of the main family have a chain (NoInterDriveInterface). Until its chain has been reset or
 * re-enumerated, a controller refuses every axis but 1023 (AxisNotOnChain).
 */
#ifndef STRATOVA_INTER_DRIVE_H
#define STRATOVA_INTER_DRIVE_H

#include "stratova/errors.h"

/** The state of a controller's chain. 60 bytes. */
typedef struct InterDriveChainInfo {
    uint32_t devices;
    uint32_t errorStatus;
    /** 1 active, 0 inactive. */
    uint8_t state;
    /** 0xFFFFFFFF the master, 0 no connections, 1 a slave, any other value the last slave on the chain. */
    uint32_t configuration;
    uint32_t address;
    /** Bit n set for axis n. */
    uint32_t axisMask;
    uint32_t axisMismatch;
    uint32_t rebootCount;
    /** The six counters come only with dllInterDriveGetStatus, and are 0 otherwise. */
    uint32_t masterEnumerations;
    uint32_t slaveEnumerations;
    uint32_t singleEnumerations;
    uint32_t communicationErrors;
    uint32_t busReconfigurations;
    uint32_t lastRebootLinkStatus;
    /** 1 when the chain runs peer to peer. */
    uint32_t peerToPeer;
} InterDriveChainInfo;

/** What a sampling of the controller's time found. 160 bytes; times are in ticks of 50 microseconds. */
typedef struct TaskUsageStatInfo {
    /** 0 none triggered, 1 task usage average, 2 kernel usage average, 3 kernel usage maximum. */
    uint32_t mode;
    /** Mode 1: the ticks of tasks 0 to 5, Command, Ethernet, Display, Communications and Idle. */
    uint32_t counts[11];
    /** Modes 2 and 3: the per cent of the kernel quantum that each kernel slot used. */
    uint32_t slots[20];
    uint32_t samples;
    /** Mode 1: the sum of the counts; modes 2 and 3: the samples. */
    uint32_t total;
    double totalSeconds;
    /** Non-zero while the sampling runs; then only this field and the next are written. */
    uint32_t samplesRemaining;
    double remainingSeconds;
} TaskUsageStatInfo;

/**
 * Resets the controller's chain and finds the drives on it, whose axes the controller then accepts. Writes the
 * chain's axis mask and axis mismatch count; on failure both are 0. Besides the usual: SlaveAxisConnection when the
 * controller is not the chain's master, SystemInitFailed with the chain's error status, NoMotionAxis for a chain
 * without axes, NoInterDriveInterface.
 */
STRATOVA_API ErrorCode dllInterDriveReset(uint32_t controller, uint32_t* axisMask, uint32_t* axisMismatch,
                                          char* errorText);

/** Like dllInterDriveReset, after the controller has enumerated its chain anew, which takes 1.5 s. */
STRATOVA_API ErrorCode dllReEnumerateAxisMap(uint32_t controller, uint32_t* axisMask, uint32_t* axisMismatch,
                                             char* errorText);

/** The state of the chain, with its counters, from the controller itself or the axis last routed to. */
STRATOVA_API ErrorCode dllInterDriveGetStatus(uint32_t controller, InterDriveChainInfo* status, char* errorText);

/** Makes the LEDs of an axis blink (1) or stop (0). */
STRATOVA_API ErrorCode dllBlinkAxis(uint32_t controller, uint32_t axis, uint32_t on, char* errorText);

/**
 * Starts a sampling in `mode` (as TaskUsageStatInfo names them) over `samples` milliseconds. TaskUsageTriggerFailed
 * when the controller refuses.
 */
STRATOVA_API ErrorCode dllTriggerTaskUsageStats(int32_t controller, int32_t mode, int32_t samples, char* errorText);

/** What the last sampling found, or while it runs how much of it remains. */
STRATOVA_API ErrorCode dllGetTaskUsageStats(int32_t controller, TaskUsageStatInfo* info, char* errorText);

#endif
