/* Finding controllers, opening the network of them, and setting up their Ethernet interfaces, over Ethernet or USB. */
#ifndef STRATOVA_NETWORK_H
#define STRATOVA_NETWORK_H

#include "stratova/errors.h"

/** How a controller is reached. */
enum { LinkType_Firewire = 1, LinkType_Ethernet = 2, LinkType_Usb = 3 };

/** One connected controller. 88 bytes. */
typedef struct DriveListEntry {
    uint32_t driveTypeIndex; /**< 0 to 11 by model and family; 0 also for a model without an index */
    uint32_t controller;     /**< the controller number: the entry's place in the machine profile */
    uint32_t linkType;       /**< LinkType_... */
    char name[32];           /**< the controller's name */
    char driveTypeName[32];  /**< "Stratova" or "Pellaro" and the model, or "NoDriveType" */
    uint32_t valid;          /**< 1 */
    uint32_t mainFamily;     /**< 1 for a controller with an inter-drive network */
    uint32_t identityWord;   /**< as the controller reports it at the open; not 0 after its parameters were defaulted */
} DriveListEntry;

/** One controller that discovery found. 200 bytes. */
typedef struct IdentifyRecord {
    uint32_t index; /**< what the set-up calls take, until the next identify */
    uint32_t reserved;
    uint64_t macAddress;  /**< its first octet the most significant */
    char usbDeviceId[80]; /**< empty on Ethernet */
    char ipAddress[16];   /**< "a.b.c.d" */
    char subnetMask[16];
    char gateway[16];
    uint16_t hardwareVersion;
    uint16_t bootcodeVersion;
    uint32_t firmwareVersion;
    uint32_t fpgaVersion;
    uint16_t amplifierSize;
    uint16_t reserved2;
    uint32_t driveType;
    char name[32];
    int32_t dhcpEnabled;
} IdentifyRecord;

/** A controller's addresses before and after dllChangeIP. */
typedef struct ChangeIpResult {
    uint64_t macAddress;
    char oldIpAddress[16];
    char oldSubnetMask[16];
    char oldGateway[16];
    char newIpAddress[16];
    char newSubnetMask[16];
    char newGateway[16];
} ChangeIpResult;

typedef struct NameDhcpRecord {
    char name[128];
    int32_t dhcpEnabled;
} NameDhcpRecord;

/** A controller's Ethernet addresses, as it gives them over USB. 64 bytes. */
typedef struct UsbIpRecord {
    uint32_t index; /**< the USB controller index */
    uint32_t reserved;
    uint64_t macAddress; /**< its first octet the most significant */
    char ipAddress[16];  /**< "a.b.c.d" */
    char subnetMask[16];
    char gateway[16];
} UsbIpRecord;

/**
 * Opens the controllers of the machine profile and hands out one entry for each, in an array that the caller gives
 * to dllFreeOpenNetworkAllocation. Once the controllers are identified the array is the caller's, also when a later
 * step fails; before that `*drives` is left as it was. A profile of names finds its controllers by discovery; one with
 * addresses reaches them directly, a USB controller by its device id. Without a profile, or with one of no entries,
 * every controller on USB is opened, named as it names itself or "Controller_N" after its place. With FireWire
 * switched on, the controllers on the bus are opened too, numbered after the profile's entries; they take no commands
 * (ControllerNotConnected). Controllers that cannot be found, are silent or serve another PC are left out without an
 * error. LoaderRunning while another process runs the firmware loader; NoMappedControllers when no controller is
 * left; UsbSetupFailed "Unknown" when a USB device cannot be opened or set up; the profile's errors (FileLineError),
 * and those of discovery and of the link.
 *
 * The array runs by link: the controllers on FireWire first, then those on Ethernet, then those on USB, and the
 * controllers of one link in the reverse of their order in the profile (without a profile, of the order in which USB
 * finds them). So a profile of A, B and C, all on Ethernet, gives C, B, A. An entry's `controller` is its place in
 * the profile, which the other calls take; dllGetDriveList takes a place in this array.
 */
STRATOVA_API ErrorCode dllOpenNetwork(DriveListEntry** drives, int32_t* count, char* errorText);

/** Releases the array of dllOpenNetwork. Null is ignored. */
STRATOVA_API ErrorCode dllFreeOpenNetworkAllocation(DriveListEntry* drives, uint32_t unused, char* errorText);

/**
 * Broadcasts on every interface for the controllers on Ethernet, which takes about two seconds, and hands out a record
 * for each, newest first, in an array for dllFreeIdentifyNetworkAllocation. Their indices name them in the set-up
 * calls until the next identify. SocketServicesFailed without the right to use ports 67 and 32835.
 */
STRATOVA_API ErrorCode dllIdentifyNetwork(IdentifyRecord** records, uint32_t* count, char* errorText);

/** Releases the array of an identify. Null is ignored. */
STRATOVA_API ErrorCode dllFreeIdentifyNetworkAllocation(IdentifyRecord* records, uint32_t unused, char* errorText);

/** The controllers that the last identifies found: on Ethernet and USB, on Ethernet, on USB. */
STRATOVA_API ErrorCode dllGetTotalNumDrives(uint32_t* count, char* errorText);
STRATOVA_API ErrorCode dllGetNumEthernetDrives(uint32_t* count, char* errorText);
STRATOVA_API ErrorCode dllGetNumUsbDrives(uint32_t* count, char* errorText);

/** The entry of the connected controller at this place of the open network; past the end nothing is written. */
STRATOVA_API ErrorCode dllGetDriveList(uint32_t drive, DriveListEntry* entry, char* errorText);

/** Forgets the programs opened on the tasks of every controller; the network stays open. */
STRATOVA_API ErrorCode dllCloseAllDrives(char* errorText);

/**
 * Does what dllCloseAllDrives does, closes the links and the USB devices and forgets the last identifies. The drive
 * list stays as it was until the next open. Closing a closed network is no error. UsbSetupFailed "Unknown", once all
 * is closed, when the open left more or fewer USB devices than it counted.
 */
STRATOVA_API ErrorCode dllCloseNetwork(char* errorText);

/**
 * The set-up calls name a controller by its index from the last dllIdentifyNetwork (InvalidValue "NodeIndex" when
 * there is none such) and fail with BroadcastFailed and the MAC address when it does not answer within about twelve
 * seconds. All but dllChangeIP need firmware that runs the loader (FirmwareLoaderRequired).
 */

/** Gives the controller new addresses; InvalidValue "IPAddress" or "SubnetMask". Pauses a second after success. */
STRATOVA_API ErrorCode dllChangeIP(uint32_t index, const char* ipAddress, const char* subnetMask, const char* gateway,
                                   ChangeIpResult* result, char* errorText);

/** Makes the controller's lights blink, and stops them. */
STRATOVA_API ErrorCode dllToggleStart(uint32_t index, char* errorText);
STRATOVA_API ErrorCode dllToggleStop(uint32_t index, char* errorText);

/** The controller's name and whether it takes its address by DHCP. */
STRATOVA_API ErrorCode dllGetDHCPDriveName(uint32_t index, NameDhcpRecord* record, char* errorText);

/** ControllerNameTooLong for 32 characters or more. */
STRATOVA_API ErrorCode dllSetDriveName(uint32_t index, const char* name, char* errorText);

/**
 * Locks and unlocks the controller's name with a code of at most 8 characters (InvalidValue "NameLockPassword").
 * ControllerNameAlreadyLocked, and InvalidValue "ControllerNamePassword" for a code that does not unlock.
 */
STRATOVA_API ErrorCode dllSetDNameLock(uint32_t index, const char* lockCode, char* errorText);
STRATOVA_API ErrorCode dllClearDNameLock(uint32_t index, const char* lockCode, char* errorText);

/** 1 while the name is locked. */
STRATOVA_API ErrorCode dllGetDNameLockStatus(uint32_t index, uint32_t* status, char* errorText);

/** Switches DHCP on (1) or off; pauses 5 seconds after switching on, else 1. */
STRATOVA_API ErrorCode dllSetDHCPEnable(uint32_t index, uint32_t enable, char* errorText);

/** Runs the system's ping four times against "a.b.c.d" and waits for it. InvalidValue "IPAddress" for another form. */
STRATOVA_API ErrorCode dllPing(const char* address, char* errorText);

/**
 * Opens the USB devices anew and hands out a record for each controller on them, in the order of the devices, in an
 * array for dllFreeIdentifyNetworkAllocation. A device that is no controller gets no record but keeps its place:
 * a record's index is the USB controller index that the USB set-up calls take until the next USB identify.
 * UsbSetupFailed "Unknown" when a device cannot be opened or set up. When the name or the addresses of a controller
 * cannot be read, their fields stay empty, the records are still handed out, and that failure's code is returned
 * with an empty error text.
 */
STRATOVA_API ErrorCode dllUsbIdentifyNetwork(IdentifyRecord** records, uint32_t* count, char* errorText);

/**
 * The USB set-up calls name a controller by its USB controller index: IdentifyRequired before a USB identify that
 * found devices, InvalidValue "NodeIndex" past the last device. UsbSetupFailed with the device id when the device
 * fails, BroadcastSendFailed with it when the controller answers something else.
 */

/** Makes the controller's lights blink, and stops them. */
STRATOVA_API ErrorCode dllUsbToggleStart(uint32_t index, char* errorText);
STRATOVA_API ErrorCode dllUsbToggleStop(uint32_t index, char* errorText);

/**
 * Gives the controller new addresses. InvalidValue "IPAddress" or "SubnetMask" for a text that is no address, and
 * nothing is sent; InvalidValue "IPAddress" when the controller took another address. Pauses a second after success.
 */
STRATOVA_API ErrorCode dllSetUsbIPAddress(uint32_t index, const char* ipAddress, const char* subnetMask,
                                          const char* gateway, char* errorText);
/** The controller's MAC address and its three addresses; the record is filled only on success. */
STRATOVA_API ErrorCode dllGetUsbIPAddress(uint32_t index, UsbIpRecord* record, char* errorText);

/** ControllerNameTooLong for 32 characters or more. */
STRATOVA_API ErrorCode dllSetUsbDriveName(uint32_t index, const char* name, char* errorText);
STRATOVA_API ErrorCode dllGetUsbDHCPDriveName(uint32_t index, NameDhcpRecord* record, char* errorText);

/**
 * Locks and unlocks the controller's name with a code of at most 8 characters (InvalidValue
 * "ControllerNamePassword"). ControllerNameAlreadyLocked, and InvalidValue "ControllerNamePassword" for a code that
 * does not unlock.
 */
STRATOVA_API ErrorCode dllSetUsbDNameLock(uint32_t index, const char* lockCode, char* errorText);
STRATOVA_API ErrorCode dllClearUsbDNameLock(uint32_t index, const char* lockCode, char* errorText);

/** 1 while the name is locked. Left as it was on failure. */
STRATOVA_API ErrorCode dllGetUsbDNameLockStatus(uint32_t index, uint32_t* status, char* errorText);

/** Switches DHCP on (1) or off; pauses 5 seconds after switching on, else 1. */
STRATOVA_API ErrorCode dllSetUsbDHCPEnable(uint32_t index, uint32_t enable, char* errorText);

#endif
