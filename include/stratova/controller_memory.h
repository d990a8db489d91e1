/* A controller's integer and double registers, moved in blocks, and single words of its DSP memory.
 *
 * These calls go to the device that requests are routed to, which is the controller itself unless a console command
 * has chosen an axis.
 */
#ifndef STRATOVA_CONTROLLER_MEMORY_H
#define STRATOVA_CONTROLLER_MEMORY_H

#include "stratova/errors.h"

/** A value read from DSP memory. Each read fills the field of its type and leaves the others alone. 32 bytes. */
typedef struct DspMemoryValue {
    int32_t integerValue;
    double doubleValue;
    float floatValue;
    int64_t longValue;
} DspMemoryValue;

#endif
