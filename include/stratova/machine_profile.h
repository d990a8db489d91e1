/* The machine profile: which controllers make up the machine, in the order of their controller numbers. */
#ifndef STRATOVA_MACHINE_PROFILE_H
#define STRATOVA_MACHINE_PROFILE_H

#include "stratova/errors.h"

#define STRATOVA_MAX_PROFILE_ENTRIES 1024

typedef struct MachineProfileEntry {
    char name[32];              /**< 1 to 31 characters, without blanks, tabs or '#', and no white space first */
    uint32_t communicationType; /**< LinkType_Ethernet or LinkType_Usb */
    char address[256];          /**< an IP address or USB device id; empty to find the controller by its name */
} MachineProfileEntry;

/** The caller's copy of the profile. About 300 KB. */
typedef struct MachineConfiguration {
    MachineProfileEntry entries[STRATOVA_MAX_PROFILE_ENTRIES];
    uint32_t count;
} MachineConfiguration;

/**
 * Reads the profile from the folder of dllGetApplicationDataDir: addressProfile.ipa where it exists, else
 * profile.ipa; without either, an empty table. FileLineError with the path and line of an entry that cannot be read,
 * after the entries before it.
 */
STRATOVA_API ErrorCode dllUtilMachineConfOpen(MachineConfiguration* table, char* errorText);

/**
 * Writes the table as addressProfile.ipa when an entry has an address, else as profile.ipa, which an existing
 * addressProfile.ipa still hides. Before anything is written, InvalidArgument for the first entry that the file
 * could not hold: a name or type that dllUtilMachineConfProfileSet refuses, an address that is not one field of 1 to
 * 255 characters, or, once any entry has an address, an entry without one. Such a file could not be read back. The
 * text names the entry by its position and, where it has a usable name, by its name, and says why:
 * "entry 2 (Spindle): it has no address, but entry 0 has one, and an address profile needs one in every entry".
 * FileOpenFailed when the file cannot be written. Either way the old file is as it was.
 *
 * dllUtilMachineConfProfileSet and dllUtilMachineConfProfileAdd drop an entry's address, and no call sets one. So to
 * add an entry to an address profile, add it and then write its address into the entry's `address` field of the
 * table before saving.
 */
STRATOVA_API ErrorCode dllUtilMachineConfSave(MachineConfiguration* table, char* errorText);

/** Does nothing to the table. */
STRATOVA_API ErrorCode dllUtilMachineConfClose(MachineConfiguration* table, char* errorText);

/** The number of entries of the table. */
STRATOVA_API ErrorCode dllUtilMachineConfProfileGetCount(MachineConfiguration* table, uint32_t* count, char* errorText);

/** `name` holds 32 bytes: at most 31 characters and the terminator. InvalidArgument "Entry index is outside of valid
 * bounds". */
STRATOVA_API ErrorCode dllUtilMachineConfProfileGet(MachineConfiguration* table, uint32_t index, char* name,
                                                    uint32_t* type, char* errorText);

/**
 * Changes an entry and drops its address. InvalidArgument "Entry index is outside of valid bounds",
 * "Invalid communication type specified" or "Invalid controller name specified".
 */
STRATOVA_API ErrorCode dllUtilMachineConfProfileSet(MachineConfiguration* table, uint32_t index, const char* name,
                                                    uint32_t type, char* errorText);

/** Adds an entry at the end; on a full table InvalidArgument "Entry index is outside of valid bounds". */
STRATOVA_API ErrorCode dllUtilMachineConfProfileAdd(MachineConfiguration* table, const char* name, uint32_t type,
                                                    char* errorText);

/** Removes an entry; those after it move up. */
STRATOVA_API ErrorCode dllUtilMachineConfProfileRemove(MachineConfiguration* table, uint32_t index, char* errorText);

#endif
