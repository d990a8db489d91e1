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

#endif
