#pragma once

#include <cstdint>

#include "Core/requests/DataCollection.h"
#include "stratova/data_collection.h"

// A controller's data collection, on the device in force. The dumps give the samples they read, by which the caller
// finds the blocks in its buffer.

namespace Vantorel::Stratova {

void AllocateCollectMemory(uint32_t controller, int32_t points);
void FreeCollectMemory(uint32_t controller);
CollectStatus GetCollectStatus(uint32_t controller);
void TriggerScopeCollect(uint32_t controller, uint32_t rate, uint32_t task);
void HaltDataCollect(uint32_t controller);
void SetupOptionalData(uint32_t controller, int32_t slot, uint32_t type, uint32_t location);

uint32_t DumpScopeData(uint32_t controller, int32_t points, const ScopeOutputs& outputs);
uint32_t DumpScopeDataItem(uint32_t controller, int32_t points, ScopeItem item, const ScopeOutputs& outputs);

}  // namespace Vantorel::Stratova
