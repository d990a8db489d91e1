/* The PRINT output and the INPUTBOX dialogue of the programs on a controller, which a process serves once it has
 * registered itself for them, and the name of the program on a task.
 *
 * A registration belongs to the process and the controller number; it lasts until it is released, also across a
 * reboot or a reopened network. Without it the reads and the answer give CallbackNotRegistered and send nothing.
 * The calls need an open network and a connected controller.
 */
#ifndef STRATOVA_PROGRAM_IO_H
#define STRATOVA_PROGRAM_IO_H

#include "stratova/errors.h"

/** The room of a dialogue text, and of a program name, as the controller sends them. */
#define STRATOVA_DIALOGUE_TEXT_SIZE 96
#define STRATOVA_PROGRAM_NAME_SIZE 32

enum { CallbackType_Print = 0, CallbackType_InputBox = 1 };

/**
 * Registers this process for a callback type (state not 0) or releases it (state 0). Without `force`, a request
 * that changes nothing sends nothing, and the controller may refuse a registration (CallbackAlreadyRegistered); with
 * it, the request is sent and taken as done whatever the controller answers. InvalidCallbackType for another type.
 */
STRATOVA_API ErrorCode dllSetCallbackActive(uint32_t controller, uint32_t type, uint32_t state, uint32_t force,
                                            char* errorText);

/** The pending print text, the input box's prompt and its default: 96 bytes each, as the controller sent them. */
STRATOVA_API ErrorCode dllReadPrintString(uint32_t controller, char* text, char* errorText);
STRATOVA_API ErrorCode dllReadInputPrompt(uint32_t controller, char* text, char* errorText);
STRATOVA_API ErrorCode dllReadInputDefault(uint32_t controller, char* text, char* errorText);

/** Answers the input box with at most 95 characters; a longer text gives NullArgument and sends nothing. */
STRATOVA_API ErrorCode dllWriteInputData(uint32_t controller, const char* text, char* errorText);

/** The name of the program on a task: 32 bytes, as the controller sent them. */
STRATOVA_API ErrorCode dllReadProgramName(uint32_t controller, uint32_t task, char* name, char* errorText);

#endif
