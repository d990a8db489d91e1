/* Acting on a controller directly: its flash parameters one value at a time, and program text run on a task. */
#ifndef STRATOVA_COMMANDS_H
#define STRATOVA_COMMANDS_H

#include "stratova/errors.h"

/** One flash parameter's value; only the field of the value type is read or written. */
typedef struct FlashValueRecord {
    double doubleValue; /**< value type 4 */
    float floatValue;   /**< value type 2 */
    int32_t intValue;   /**< value type 1 */
    int64_t longValue;  /**< value type 3 */
} FlashValueRecord;

/** What a flash command does. */
enum { FlashOperation_Erase = 1, FlashOperation_Save = 2, FlashOperation_Read = 3, FlashOperation_Write = 4 };

/**
 * Erases or saves the controller's flash parameters, or reads or writes one of them (`index`) as value type 1 int32,
 * 2 float, 3 int64 or 4 double. A read fills `out`; every other operation takes `in`, which is then the one that
 * must not be null. All but a read need the service mode (FlashAccessDenied, and nothing is sent). NetworkNotOpen,
 * ControllerOutOfBounds, ControllerNotConnected, and the link's errors. A save may take the controller seconds.
 */
STRATOVA_API ErrorCode dllFlashCommand(uint32_t controller, uint32_t operation, uint32_t valueType, uint32_t index,
                                       FlashValueRecord* in, FlashValueRecord* out, char* errorText);

/** The same for one axis of the controller's inter-drive chain, with the errors of routing to it. */
STRATOVA_API ErrorCode dllFlashCommandAxis(uint32_t controller, uint32_t axis, uint32_t operation, uint32_t valueType,
                                           uint32_t index, FlashValueRecord* in, FlashValueRecord* out,
                                           char* errorText);

/**
 * Builds a line of program text, runs it on the task as dllBuildOpenLoadLine does with mode 1, and closes the task's
 * application again. Returns the code of the build and run; a failed close shows only in `errorText`.
 */
STRATOVA_API ErrorCode dllImmediateMDICommand(uint32_t controller, uint32_t task, const char* programLine, void* unused,
                                              char* errorText);

/**
 * Runs command text as a program on the task and waits, without a limit and holding the lock of all processes, for
 * its end; then `result`, when not null, holds its variable RET as a double. `defines` names the axes as for
 * dllCompile: null for X, Y, Z, U, A, B, C, D, XX and YY, while an empty text names none. BuildErrors with an empty
 * text for any failure to build or download it (`errorCount` as dllBuildOpenLoadLine sets it),
 * ImmediateCommandAborted with the text when the task goes Inactive or Idle, TaskError with the task's error text (the
 * task is reset), and ProgramEndedIncorrectly when it pauses or stops otherwise; UnknownReferenceType when RET is no
 * number.
 */
STRATOVA_API ErrorCode dllCommandExecute(uint32_t controller, uint32_t task, const char* commandText,
                                         const char* defines, double* result, void* unused, uint32_t* errorCount,
                                         char* errorText);

/** Kept for old callers: does nothing and returns NoError. */
STRATOVA_API ErrorCode dllImmediateCommand(uint32_t unused1, void* unused2, uint32_t unused3, void* unused4);

#endif
