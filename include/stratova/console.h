/* The console: every operation of the library as one line of text. */
#ifndef STRATOVA_CONSOLE_H
#define STRATOVA_CONSOLE_H

#include "stratova/errors.h"

/** The room that a result needs, terminator included, for every command but the five below. */
#define STRATOVA_CONSOLE_RESULT_SIZE 16384
/** IDENTIFYNETWORK, USBIDENTIFYNETWORK, OPENNETWORK and DRIVERESET need this much more for each controller. */
#define STRATOVA_CONSOLE_ROOM_PER_CONTROLLER 1024
/** GETARCHIVEDIRECTORY needs this much more for each file. */
#define STRATOVA_CONSOLE_ROOM_PER_FILE 256

/**
 * Runs one console line: a keyword, in any case, and its arguments, separated by blanks or tabs. A string argument
 * may stand in double quotes; nothing after a line end is an argument. "?" as the first argument gives the help.
 * "SHOW COMMANDS" lists the keywords.
 *
 * On success `*errorCode` is 0 and `result` holds the command's text. On failure `*errorCode` is the code and `result`
 * holds the arguments of its message (at most STRATOVA_ERROR_TEXT_SIZE bytes), which dllGetErrorMessage formats.
 * Only the text and its terminator are written. A null pointer runs nothing and gives NullArgument where there is a
 * code to write.
 *
 * The console is not reentrant: a process runs one console line at a time, and its callers see to that.
 */
STRATOVA_API void ExecuteSystemCommand(const char* commandLine, char* result, uint32_t* errorCode);

#endif
