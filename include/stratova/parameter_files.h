/* Parameter files: XML documents that hold the values of a controller's parameters, of its ten axes and of its six
 * tasks, with a free Data area for the applications that keep them.
 *
 * A handle is the caller's from dllParameterFileGetDefault or dllParameterFileOpen until dllParameterFileClose. One
 * handle must not be used by two threads at once. Values are texts in the file: numbers in decimal, strings as they
 * are. A parameter that a file lacks reads as the value that a new file holds. The factory defaults of most numeric
 * parameters are not known to the library: a new file holds them empty, they read as 0, and they are not sent to a
 * controller; a retrieve from a controller fills them in.
 *
 * Errors of the value functions: InvalidParameterName for a vacant number or one of 834 and above (the argument is
 * the number); ParameterTypeMismatch for a string parameter through a numeric function and the reverse; and
 * InvalidArgument for an index other than 0 with a controller parameter, an axis that the file does not hold or marks
 * as absent, or a task above 9. Malformed files give InvalidParameterFile with the reason.
 */
#ifndef STRATOVA_PARAMETER_FILES_H
#define STRATOVA_PARAMETER_FILES_H

#include "stratova/errors.h"

#ifdef __cplusplus
namespace Vantorel::Stratova {
class ParameterFile;
}
using Vantorel::Stratova::ParameterFile;
#else
typedef struct ParameterFile ParameterFile;
#endif

/** A new file with every transferred parameter at its default value, and every axis marked as existing. */
STRATOVA_API ErrorCode dllParameterFileGetDefault(ParameterFile** file, char* errorText);

/**
 * Reads and checks a file. FileOpenFailed with the path when it cannot be read or is no XML, InvalidParameterFile when
 * it is not a parameter file of version 5.0 for this family. `*file` is null after a failure.
 */
STRATOVA_API ErrorCode dllParameterFileOpen(const char* path, ParameterFile** file, char* errorText);

/** Releases a handle; a null one is ignored. */
STRATOVA_API ErrorCode dllParameterFileClose(ParameterFile* file, char* errorText);

/**
 * Writes the file, replacing what `path` held only once the new content is whole. Before that it notes the interface
 * version in the Data area and adds, at their default values, the parameters that the file's items lack, which stay in
 * the handle too. FileCreateFailed with the path when the file cannot be written.
 */
STRATOVA_API ErrorCode dllParameterFileSave(ParameterFile* file, const char* path, char* errorText);

/** A string parameter's text, at most 31 characters. InvalidArgument when `size` has no room for it and its end. */
STRATOVA_API ErrorCode dllParameterFileGetValueString(ParameterFile* file, uint32_t number, uint32_t index, char* text,
                                                      uint32_t size, char* errorText);

/** A numeric parameter's value; an empty or non-numeric text is 0. */
STRATOVA_API ErrorCode dllParameterFileGetValue(ParameterFile* file, uint32_t number, uint32_t index, double* value,
                                                char* errorText);

/** Sets a string parameter's text; the parameter is added to its axis, task or controller when it is missing. */
STRATOVA_API ErrorCode dllParameterFileSetValueString(ParameterFile* file, uint32_t number, uint32_t index,
                                                      const char* text, char* errorText);

/** Sets a numeric parameter to the value written with 16 significant digits. */
STRATOVA_API ErrorCode dllParameterFileSetValue(ParameterFile* file, uint32_t number, uint32_t index, double value,
                                                char* errorText);

/**
 * The named element of the Data area as XML text, indented by tabs. InvalidParameterFile when there is none, and
 * InvalidArgument when `size` has no room for the text and its end.
 */
STRATOVA_API ErrorCode dllParameterFileGetData(ParameterFile* file, const char* name, char* text, uint32_t size,
                                               char* errorText);

/**
 * Puts the first element of an XML text at the end of the Data area, in place of an element of the same name.
 * InvalidArgument when the text is no XML or holds no element.
 */
STRATOVA_API ErrorCode dllParameterFileSetData(ParameterFile* file, const char* xml, char* errorText);

/** Bit n is set for every axis n that the file marks as existing. */
STRATOVA_API ErrorCode dllParameterFileGetAxisMask(ParameterFile* file, uint32_t* mask, char* errorText);

/** Marks the axes of the mask as existing and all others as absent. InvalidArgument for a mask of 1024 or more. */
STRATOVA_API ErrorCode dllParameterFileSetAxisMask(ParameterFile* file, uint32_t mask, char* errorText);

/**
 * Fills the file with every value that travels between controllers and files: those of the controller, of its six
 * tasks, and of the axes of the mask (bit n for axis n), which become the axes that the file marks as existing.
 * InvalidArgument for a null file or a mask of 1024 or more. A failure part way leaves the values read so far.
 */
STRATOVA_API ErrorCode dllParameterRetrieveFromController(uint32_t controller, ParameterFile* file, uint32_t axisMask,
                                                          char* errorText);

/**
 * Sets the controller's parameters to the file's values as one program that runs on task 0 to its end: every string,
 * every numeric value that is not empty, and of the axis values those of the axes of the mask. A numeric text must
 * have at most 31 characters and be one decimal number or one "0x" hexadecimal integer, and an integer, one without
 * point or exponent, must lie strictly between -2^63 and 2^63 and be one that the double which carries it holds
 * exactly: any within -2^53 to 2^53, and beyond them one such as 2^60 or a whole double that
 * dllParameterFileSetValue wrote, but not 2^53 + 1. Anything else fails with InvalidParameterName "Parameter File
 * contains invalid data" before the controller is asked. A failure while the program runs may leave some
 * parameters set. InvalidArgument for a null file.
 */
STRATOVA_API ErrorCode dllParameterSendToController(uint32_t controller, ParameterFile* file, uint32_t axisMask,
                                                    char* errorText);

#endif
