#pragma once

#include <cstdint>

// What a process may read and set in the SharedSpace. Each operation takes the SharedSpaceLock.

namespace Vantorel::Stratova {

uint32_t GetNumOfProcs();

uint32_t GetEthernetTimeout();
void SetEthernetTimeout(uint32_t milliseconds);

uint32_t GetEthernetMaxRetrys();
void SetEthernetMaxRetrys(uint32_t count);

/// State 1 declares this process the firmware loader; any other state withdraws whichever process's declaration.
void SetLoaderRunning(uint32_t state, uint32_t owner);
bool IsLoaderRunning();

/// Whether this process is the one that declared itself the loader.
bool IsLoaderProcess();

}  // namespace Vantorel::Stratova
