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

#endif
