#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "Core/link/DriveTable.h"
#include "stratova/network.h"

// The steps of opening the network: the profile becomes links, the links become identified drives, and the drives
// a list for the caller. All run under the SharedSpaceLock.

namespace Vantorel::Stratova {

/// Makes a connection for each controller of the machine profile, finding by discovery those without an address.
void OpenNetworkFromProfile();

/// Deletes the links; the drive table stays.
void CloseEthernetConnections();

/// Deletes the links and closes the devices of the open. 18 "Unknown" when fewer or more devices were left than the
/// open counted, after it has closed them all.
void CloseUsbConnections();

/// The number of USB devices that the last open counted.
uint32_t& UsbDeviceCount();

/// Closes the links and opens them again from the profile. On failure the network counts as neither set up nor open.
void ReopenLinks();

/// Pings the connections and drops those that are not there, are silent or serve another PC.
uint32_t CountEthernetControllers();

/// Pings the USB connections; a controller that does not answer as one fails the count.
uint32_t CountUsbControllers();

/// Fills the drive table from the controllers that answer.
void IdentifyDrives();

/// Tells every identified controller that it is connected.
void ConnectIdentifiedDrives();

/// Gives the room for `count` entries that are handed to the caller, also when the build fails.
using DriveListRoom = std::function<std::span<DriveListEntry>(size_t count)>;

/// The caller's list of the identified drives, with the reset events of each in their normal state.
void BuildDriveList(const DriveListRoom& room);

/// One entry of the list; past the end nothing is written.
void GetDriveListEntry(uint32_t index, DriveListEntry& entry);

}  // namespace Vantorel::Stratova
