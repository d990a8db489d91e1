/* Error codes and their messages, and what all functions of the host library have in common:
 *
 * - They return an ErrorCode, 0 for success. C names the codes ErrorCode_NetworkNotOpen, C++ ErrorCode::NetworkNotOpen.
 * - A last parameter `errorText` is a buffer of STRATOVA_ERROR_TEXT_SIZE bytes, or null. A failure puts the arguments
 *   of its message there, for dllGetErrorMessage. A success leaves the buffer as it was.
 * - Any other pointer that is null gives NullArgument, unless the function says that it may be.
 * - Any call can give OutOfMemory, and one that takes the lock shared by all processes SemaphoreFailure. After a failed
 *   start-up of the library, calls give InvalidInternalState with the reason.
 * - Any thread may call. The calls of a process run one at a time, and so do the requests of all processes.
 */
#ifndef STRATOVA_ERRORS_H
#define STRATOVA_ERRORS_H

#include <stdint.h>

#ifdef __cplusplus
#define STRATOVA_API extern "C" __attribute__((visibility("default")))
#else
#define STRATOVA_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
namespace Vantorel::Stratova {
enum class ErrorCode : uint32_t {
#define STRATOVA_ERROR(code, name, message) name = code,
#include "stratova/error_codes.def"
#undef STRATOVA_ERROR
};
}  // namespace Vantorel::Stratova
using Vantorel::Stratova::ErrorCode;
#else
typedef uint32_t ErrorCode;
enum {
#define STRATOVA_ERROR(code, name, message) ErrorCode_##name = code,
#include "stratova/error_codes.def"
#undef STRATOVA_ERROR
};
#endif

/** Room for any argument text with its terminator. */
#define STRATOVA_ERROR_TEXT_SIZE 1024

/** Room for any message made from an argument text that the library reported, unless that holds placeholders itself. */
#define STRATOVA_ERROR_MESSAGE_SIZE 2048

/**
 * Writes the message for a code, with the "|"-separated arguments filled in, to `message`. Code 0, and a code without a
 * message, give the argument text itself. `argumentText` may be null. Never waits for another call.
 */
STRATOVA_API ErrorCode dllGetErrorMessage(ErrorCode code, const char* argumentText, char* message);

#endif
