/* Data collection: a controller records samples of its axes' signals into memory that it sets aside, and hands them
 * over afterwards, all signals at once or one signal of every axis at a time.
 */
#ifndef STRATOVA_DATA_COLLECTION_H
#define STRATOVA_DATA_COLLECTION_H

#include "stratova/errors.h"

/** Where a collection stands. 20 bytes. */
typedef struct CollectStatus {
    /** The most samples that the controller allows. */
    uint32_t maximumSamples;
    uint32_t allocatedSamples;
    uint32_t collectedSamples;
    /** 2 while a collection runs, 16 once one was aborted. */
    uint32_t status;
    uint32_t triggerId;
} CollectStatus;

/* Collection memory and triggers. These calls go to the controller itself; CollectionActive while a collection runs. */

/** Sets aside memory for `points` samples, at most 32000 (CollectionTooLarge). */
STRATOVA_API ErrorCode dllAllocateCollectMemory(uint32_t controller, uint32_t points, char* errorText);
STRATOVA_API ErrorCode dllFreeCollectMemory(uint32_t controller, char* errorText);
STRATOVA_API ErrorCode dllGetCollectStatus(uint32_t controller, CollectStatus* status, char* errorText);

/**
 * Starts a collection, which takes a sample every `rate` servo cycles for an axis or a controller of one axis, and
 * every `rate` milliseconds for a controller of several.
 */
STRATOVA_API ErrorCode dllTriggerScopeCollect(uint32_t controller, uint32_t rate, char* errorText);
/** The same, started by a task of the controller's program. */
STRATOVA_API ErrorCode dllTriggerScopeCollectTask(uint32_t controller, uint32_t rate, uint32_t task, char* errorText);
/** Aborts a collection; it goes to the device that requests are routed to. */
STRATOVA_API ErrorCode dllHaltDataCollect(uint32_t controller, char* errorText);

/* Optional data: `slot` 1 or 2 (else InvalidOptionalDataNumber) collects what `type` and `location` name on the axis.
 */

STRATOVA_API ErrorCode dllSetupOptionalData(uint32_t controller, uint32_t axis, uint32_t slot, uint32_t type,
                                            char* errorText);
STRATOVA_API ErrorCode dllSetupMemoryData(uint32_t controller, uint32_t axis, uint32_t slot, uint32_t type,
                                          uint32_t location, char* errorText);
/** The same as dllSetupMemoryData. */
STRATOVA_API ErrorCode dllConfigureOptionalData(uint32_t controller, uint32_t axis, uint32_t slot, uint32_t type,
                                                uint32_t location, char* errorText);

/* Dumps. Each first waits, without a time limit and without holding a lock, until the collection holds `points`
 * samples. It returns at once, and leaves `errorText` alone, with TooManySamples when more points are asked for than
 * were allocated, and with CollectionAborted when the collection stops short of them.
 *
 * `data` holds 11 blocks of `points` samples: block a (0 to 9) for axis a, block 10 once more for the first device of
 * the chain. A sample takes 22 words in dllDumpScopeData; two words in the dumps of position command, position
 * feedback, external feedback, analog inputs, analog outputs and optional data; one word in the others. When the
 * controller has fewer samples than `points`, the blocks lie that much closer together. Blocks of axes that the chain
 * does not have stay as they were.
 *
 * The header arrays hold 11 values each, indexed like the blocks: A is the position feedback one sample before the
 * first, B and C the position command one and two samples before it. `rate` gets the collection's rate. An item dump
 * gives CollectionConfiguration when the controller did not collect the item, or sends samples of another width. */

STRATOVA_API ErrorCode dllDumpScopeData(uint32_t controller, uint32_t* data, uint64_t* headerA, uint64_t* headerB,
                                        uint64_t* headerC, uint32_t* rate, uint32_t points, char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataPosCmd(uint32_t controller, uint32_t* data, uint64_t* headerB, uint64_t* headerC,
                                              uint32_t* rate, uint32_t points, char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataPosFbk(uint32_t controller, uint32_t* data, uint64_t* headerA, uint32_t* rate,
                                              uint32_t points, char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataExtFbk(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                              char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataFltStat(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                               char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataDrvStat(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                               char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataAIn(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                           char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataAOut(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                            char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataDIn(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                           char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataDOut(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                            char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataCurCmd(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                              char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataCurFbk(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                              char* errorText);
STRATOVA_API ErrorCode dllDumpScopeDataPrgLn(uint32_t controller, uint32_t* data, uint32_t* rate, uint32_t points,
                                             char* errorText);
/** Optional data slot 1 or 2, else InvalidOptionalDataNumber. */
STRATOVA_API ErrorCode dllDumpScopeDataOpt(uint32_t controller, uint32_t slot, uint32_t* data, uint32_t* rate,
                                           uint32_t points, char* errorText);

#endif
