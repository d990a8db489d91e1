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

/* Register blocks: `count` registers from index `start`. RegisterOutOfBounds when the block lies outside the
 * controller's registers. `values` holds `count` of them. */

STRATOVA_API ErrorCode dllSetBulkDoubleReg(uint32_t controller, uint32_t start, uint32_t count, const double* values,
                                           char* errorText);
STRATOVA_API ErrorCode dllSetBulkIntegerReg(uint32_t controller, uint32_t start, uint32_t count, const int32_t* values,
                                            char* errorText);
/** Registers read before a failure stay written. */
STRATOVA_API ErrorCode dllGetBulkDoubleReg(uint32_t controller, uint32_t start, uint32_t count, double* values,
                                           char* errorText);
STRATOVA_API ErrorCode dllGetBulkIntegerReg(uint32_t controller, uint32_t start, uint32_t count, int32_t* values,
                                            char* errorText);

/* DSP memory at byte `address`. A value of 64 bits takes the word at the address, its low half, and the word at
 * address + 4. A read fills its own field of `value` once all of it has come, and leaves the other fields alone; a
 * 64-bit write whose second word fails leaves the first written. */

STRATOVA_API ErrorCode dllReadDSPMemInt(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText);
STRATOVA_API ErrorCode dllReadDSPMemLng(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText);
STRATOVA_API ErrorCode dllReadDSPMemFlt(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText);
STRATOVA_API ErrorCode dllReadDSPMemDbl(uint32_t controller, uint32_t address, DspMemoryValue* value, char* errorText);
STRATOVA_API ErrorCode dllWriteDSPMemInt(uint32_t controller, uint32_t address, int32_t value, char* errorText);
STRATOVA_API ErrorCode dllWriteDSPMemLng(uint32_t controller, uint32_t address, int64_t value, char* errorText);
STRATOVA_API ErrorCode dllWriteDSPMemFlt(uint32_t controller, uint32_t address, float value, char* errorText);
STRATOVA_API ErrorCode dllWriteDSPMemDbl(uint32_t controller, uint32_t address, double value, char* errorText);

#endif
