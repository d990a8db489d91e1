/* State that all processes share, the library's folders, and the progress of long operations. */
#ifndef STRATOVA_UTILITIES_H
#define STRATOVA_UTILITIES_H

#include "stratova/errors.h"

/** How many processes have the library loaded. One that was killed still counts until all the others are gone. */
STRATOVA_API ErrorCode dllGetNumOfProcs(uint32_t* count, char* errorText);

/** How long all processes wait for a reply on Ethernet; 500 ms at first. */
STRATOVA_API ErrorCode dllGetEthernetTimeout(uint32_t* milliseconds, char* errorText);

/** Takes 50 to 5000, else EthernetSettingOutOfRange. */
STRATOVA_API ErrorCode dllSetEthernetTimeout(uint32_t milliseconds, char* errorText);

/** How often all processes ask again after a missing reply on Ethernet; 12 at first. */
STRATOVA_API ErrorCode dllGetEthernetMaxRetrys(uint32_t* count, char* errorText);

/** Takes 3 to 100, else EthernetSettingOutOfRange. */
STRATOVA_API ErrorCode dllSetEthernetMaxRetrys(uint32_t count, char* errorText);

/**
 * State 1 declares the calling process a firmware loader, and no other process can then open the network. Any other
 * state, from any process, ends that. `owner` is only stored.
 */
STRATOVA_API ErrorCode dllSetLoaderRunning(uint32_t state, uint32_t owner, char* errorText);

/** 1 while a firmware loader has declared itself, else 0. */
STRATOVA_API ErrorCode dllIsLoaderRunning(uint32_t* running, char* errorText);

/**
 * The installation folder without a final separator; empty when none is registered. `folder` has room for any path
 * of the system (PATH_MAX, 4096 bytes), in this and the two functions that follow.
 */
STRATOVA_API ErrorCode dllGetInstallDir(char* folder);

/** The installation's Bin folder; empty when no installation is registered. */
STRATOVA_API ErrorCode dllGetBinDir(char* folder);

/** The folder of the machine profiles, or InstallDirUnreadable and an empty text. */
STRATOVA_API ErrorCode dllGetApplicationDataDir(char* folder);

/**
 * The long operation that this process is running, and how far it has come (0 to 100). `active` is 0 for none, 1 file
 * save, 2 file retrieve, 3 directory read, 4 program download, 5 scope data, 6 firmware load, 7 firmware burn, 8 and 9
 * register transfers, 10 to 13 FlashConfig read, write, retrieve and commit. Never waits for another call, and never
 * writes `errorText`.
 */
STRATOVA_API ErrorCode dllGetStatusBar(uint32_t* active, double* percent, char* errorText);

#endif
