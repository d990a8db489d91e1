/* The tasks of a controller and the errors that stop them.
 *
 * Tasks 0 to 5 run programs (TaskOutOfBounds for any other). The calls below that talk to a controller need an open
 * network (NetworkNotOpen) and a connected controller (ControllerOutOfBounds, ControllerNotConnected); the link's
 * errors come from the controller's replies. Resetting a task, resetting all tasks and rebooting forget the symbols
 * of the programs opened on those tasks, which then have to be opened and downloaded again.
 */
#ifndef STRATOVA_TASKS_H
#define STRATOVA_TASKS_H

#include "stratova/errors.h"

/** Room for any text of a task error or a fatal error, with its terminator. */
#define STRATOVA_TASK_ERROR_TEXT_SIZE 114

/** A code that a controller reports, with its text; the text is empty for a code that has none. */
typedef struct TaskErrorText {
    uint32_t code;
    char text[STRATOVA_TASK_ERROR_TEXT_SIZE];
} TaskErrorText;

/**
 * The states that the controller reports for a task; the names are those that the console prints. The last four say
 * what a system task is busy with; dllGetTaskStates hands out the states of three system tasks after those of tasks 0
 * to 5.
 */
enum {
    TaskState_Inactive = 0,
    TaskState_Idle = 1,
    TaskState_ProgramReady = 2,
    TaskState_ProgramRunning = 3,
    TaskState_ProgramPaused = 4,
    TaskState_ProgramComplete = 5,
    TaskState_Error = 6,
    TaskState_RunningEthernet = 7,     /**< "Running Ethernet" */
    TaskState_RunningAsciiCommand = 8, /**< "Running Ascii Command" */
    TaskState_RunningDisplay = 9,      /**< "Running Display" */
    TaskState_RunningPlugin = 10       /**< "Running Plugin" */
};

/** The code of the fatal error that last stopped the controller, 0 for none. */
STRATOVA_API ErrorCode dllGetFatalError(uint32_t controller, uint32_t* code, char* errorText);

/** The fatal error's code and its text. */
STRATOVA_API ErrorCode dllGetFatalErrorString(uint32_t controller, TaskErrorText* record, char* errorText);

/**
 * Hands out nine TaskState_ codes, of tasks 0 to 5 and then of three system tasks, in an array for
 * dllFreeTaskStateAllocation. The array is the caller's also when the call fails.
 */
STRATOVA_API ErrorCode dllGetTaskStates(uint32_t controller, uint32_t** states, char* errorText);
STRATOVA_API ErrorCode dllFreeTaskStateAllocation(uint32_t* states, char* errorText);

/** Hands out the error codes of tasks 0 to 5 in an array for dllFreeTaskErrorAllocation, like dllGetTaskStates. */
STRATOVA_API ErrorCode dllGetTaskErrors(uint32_t controller, uint32_t** errors, char* errorText);
STRATOVA_API ErrorCode dllFreeTaskErrorAllocation(uint32_t* errors, char* errorText);

/** The error code of one task and its text. */
STRATOVA_API ErrorCode dllGetTaskErrorString(uint32_t controller, uint32_t task, TaskErrorText* record,
                                             char* errorText);

/** Resets one task and forgets the program opened on it. */
STRATOVA_API ErrorCode dllResetTask(uint32_t controller, uint32_t task, char* errorText);

/** Resets every task of the controller. Forgets the programs opened on the tasks of every controller. */
STRATOVA_API ErrorCode dllResetAllTasks(uint32_t controller, char* errorText);

/** Readies a task to run, without a program. */
STRATOVA_API ErrorCode dllStartTaskWithNoProgram(uint32_t controller, uint32_t task, char* errorText);

/** Stops the program downloaded to a task: ProgramNotLoaded unless it was opened, and downloaded or validated. */
STRATOVA_API ErrorCode dllStopTask(uint32_t controller, uint32_t task, char* errorText);

/**
 * Runs a program of the controller's file system on a task. FileNameTooLong for a name of more than 25 characters,
 * before anything else is checked.
 */
STRATOVA_API ErrorCode dllRunDownloadedProgram(uint32_t controller, uint32_t task, const char* name, char* errorText);

/** Stops the motion of the axes that `axisWord` names; 1023 for all. */
STRATOVA_API ErrorCode dllAbortAllAxisMotion(uint32_t controller, uint32_t axisWord, char* errorText);

/**
 * Restarts the controller, its autorun programs too when `restart` is not 0, and waits until it answers again: about
 * 14 s, during which no process reaches any controller.
 */
STRATOVA_API ErrorCode dllRebootDriveNum(uint32_t controller, uint32_t restart, char* errorText);

/**
 * Whether the symbols of a program are open on the task; if so, `fileName` receives the path of its object text,
 * else "NA". Needs no network. `fileName` has room for any path of the system (PATH_MAX, 4096 bytes).
 */
STRATOVA_API ErrorCode dllAreSymbolsLoaded(uint32_t controller, uint32_t task, uint32_t* loaded, char* fileName,
                                           char* errorText);

#endif
