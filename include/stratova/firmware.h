/* New firmware for the drives of the open network, and the customer plug-in of a controller.
 *
 * A load reads an image file (a set of images for the drive families, device types and hardware revisions), checks
 * all of it, asks every drive and every device of its inter-drive chain what it is and how much memory it has free,
 * and downloads the right image into each. A burn then has the drives write what they received into their flash.
 * Both hold every other caller's controller traffic for minutes; dllGetStatusBar, from another thread, shows kind 6
 * during the download and kind 7 during the burn.
 *
 * Besides the code, the failures of a load or burn that say where they failed write a step code through `stepCode`;
 * others, and a success, leave it alone:
 *   3 a device of an unknown type          10 an image record's family, type or revision out of range
 *   4 the image file cannot be opened      11 a device for which the file has no image
 *   5 the image file ends too early        12 a device without the free memory for its image
 *   6 the file's checksum is wrong         13 a drive did not acknowledge a size, the data or a checksum
 *   7 more than 20 images                  14 more than 10 drives
 *   8 an image name of 50 characters       15 a burn without a complete load before it
 *   9 an image's checksum is wrong         16 a drive failed to burn
 */
#ifndef STRATOVA_FIRMWARE_H
#define STRATOVA_FIRMWARE_H

#include "stratova/errors.h"

/**
 * Loads the image file into every connected drive. Failures are FirmwareLoadFailed with the reason, or FileOpenFailed
 * with the path (step code 4). A load that fails leaves nothing for a burn, even what an earlier load left.
 */
STRATOVA_API ErrorCode dllLoadFirmware(const char* imageFile, uint32_t* stepCode, char* errorText);

/**
 * Burns what the last complete load left in the drives, and uses it up whether the burn succeeds or not. A drive that
 * fails to burn is named by its controller number; the other drives are burnt all the same.
 */
STRATOVA_API ErrorCode dllBurnFirmware(uint32_t* stepCode, char* errorText);

/**
 * Whether the controller's plug-in has started: 1 or 0 in `*started`. Once the controller is asked, a failure leaves 0
 * there; DebugImageConfigFailed when it does not acknowledge the question.
 */
STRATOVA_API ErrorCode dllPluginCheckStarted(uint32_t controller, uint32_t* started, char* errorText);

#endif
