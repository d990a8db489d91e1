/* A controller's parameters, read and written one at a time by name or by number, and stored to its flash.
 *
 * A parameter exists once for the controller, once for each axis (the axis argument routes the request to it), or
 * once for each task (the task argument picks the instance). Names are matched without regard to case.
 */
#ifndef STRATOVA_PARAMETERS_H
#define STRATOVA_PARAMETERS_H

#include "stratova/errors.h"

/** Which field of a ParameterValueBlock carries the value. */
#ifdef __cplusplus
namespace Vantorel::Stratova {
enum class ParameterValueType : uint32_t {
    Unspecified = 0,
    Integer = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    String = 12,
};
}  // namespace Vantorel::Stratova
#else
enum {
    ParameterValueType_Unspecified = 0,
    ParameterValueType_Integer = 3,
    ParameterValueType_Long = 4,
    ParameterValueType_Float = 5,
    ParameterValueType_Double = 6,
    ParameterValueType_String = 12
};

#endif

/** One value in every representation; only the field of the value's type means anything. */
typedef struct ParameterValueBlock {
    int32_t integerValue;
    double doubleValue;
    float floatValue;
    int64_t longValue;
    /** A string of at most 31 characters as read; 32 may be written, without a terminator. */
    char text[32];
} ParameterValueBlock;

/** A parameter's value, the limits that the controller sets for it, and its name. 336 bytes. */
typedef struct ParameterValue {
    ParameterValueBlock value;
    ParameterValueBlock minimum;
    ParameterValueBlock maximum;
    /** 1 when minimum and maximum hold the controller's limits; strings never have them. */
    uint32_t hasLimits;
    /** A ParameterValueType. */
    uint32_t valueType;
    /** Neither read nor written by the library. */
    uint32_t reserved;
    /** NUL-terminated; the calls that take a name leave it upper-cased here. */
    char name[132];
} ParameterValue;

/**
 * Reads the parameter that value->name names, of the task's instance, on the axis (1023 for the controller itself),
 * with its limits. The name is left upper-cased. InvalidParameterName for an unknown name, ParameterTypeMismatch when
 * the controller disagrees with the library on its type. After a failed read the record may hold part of the value.
 */
STRATOVA_API ErrorCode dllGetParameter(uint32_t controller, uint32_t axis, uint32_t task, ParameterValue* value,
                                       char* errorText);

/** A numeric parameter by number, as a double. ParameterTypeMismatch with the number for a string parameter. */
STRATOVA_API ErrorCode dllGetParameterByNumber(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task,
                                               double* value, char* errorText);

/**
 * A string parameter by number, at most 31 characters. InvalidArgument when `size` has no room for the text and its
 * end, ParameterTypeMismatch with the number for a numeric parameter.
 */
STRATOVA_API ErrorCode dllGetStringParameter(uint32_t controller, uint32_t number, uint32_t axis, uint32_t task,
                                             char* text, uint32_t size, char* errorText);

/**
 * A numeric axis parameter on axes 0 to 9 at once, with the limits of axis 0 for all. `*values` receives an array of
 * ten records, also when the read fails, which the caller releases with dllFreeParameterAllAxis. Only the first record
 * gets the name. StringParameterInGetAll for a string parameter.
 */
STRATOVA_API ErrorCode dllGetParameterAllAxis(uint32_t controller, const char* name, ParameterValue** values,
                                              char* errorText);

/** Releases the array at *values; a null pointer, or one to null, is ignored. */
STRATOVA_API ErrorCode dllFreeParameterAllAxis(ParameterValue** values, char* errorText);

/**
 * Writes the parameter that value->name names. The controller's own type decides which field of value->value is sent
 * (ParameterTypeMissing while value->valueType is 0), and a number outside the controller's limits is refused with
 * ValueBelowMinimum or ValueAboveMaximum, as is NaN with InvalidArgument, before anything is written.
 */
STRATOVA_API ErrorCode dllPutParameter(uint32_t controller, uint32_t axis, uint32_t task, ParameterValue* value,
                                       char* errorText);

/**
 * Writes a numeric parameter by number. An integer parameter takes -2^31 to 2^32-1 and keeps the low 32 bits, so that
 * masks and addresses fit; the fraction is dropped.
 */
STRATOVA_API ErrorCode dllSetParameterByNumber(uint32_t controller, int32_t number, uint32_t axis, uint32_t task,
                                               double value, char* errorText);

/** Writes a string parameter by number; ParameterStringTooLong beyond 32 characters. */
STRATOVA_API ErrorCode dllSetStringParameter(uint32_t controller, int32_t number, uint32_t axis, uint32_t task,
                                             const char* text, char* errorText);

/** Makes the controller keep its present parameters in its flash memory. Takes a few seconds. */
STRATOVA_API ErrorCode dllSaveParameters(uint32_t controller, char* errorText);

/** Makes the controller take its factory defaults. Takes a few seconds. */
STRATOVA_API ErrorCode dllSetDefaultParameters(uint32_t controller, char* errorText);

/**
 * Replaces the password that locks the controller's programs. The old one must match what the controller holds
 * (PasswordMismatch, and nothing is written); letter case does not matter. The controller keeps only a digest, in the
 * parameters NLPW0 to NLPW3, and a write that fails part way leaves a digest that matches neither password.
 */
STRATOVA_API ErrorCode dllSetPassword(uint32_t controller, const char* oldPassword, const char* newPassword,
                                      char* errorText);

#endif
