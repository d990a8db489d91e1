#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/link/NetworkOpen.h"
#include "Core/link/UsbSetup.h"
#include "stratova/network.h"

// Opening and closing the network, discovery, and setting up controllers' interfaces. Each takes the
// SharedSpaceLock itself.

namespace Vantorel::Stratova {

void OpenNetwork(const DriveListRoom& room);
void CloseNetwork();
/// Forgets the programs opened on the tasks of every controller.
void CloseAllDrives();

uint32_t GetTotalNumDrives();
uint32_t GetNumEthernetDrives();
uint32_t GetNumUsbDrives();
void GetDriveList(uint32_t drive, DriveListEntry& entry);

std::vector<IdentifyRecord> IdentifyNetwork();

void ChangeIP(uint32_t index, const std::string& address, const std::string& subnetMask, const std::string& gateway,
              ChangeIpResult& result);
void ToggleStart(uint32_t index);
void ToggleStop(uint32_t index);
void GetDHCPDriveName(uint32_t index, NameDhcpRecord& record);
void SetDriveName(uint32_t index, const std::string& name);
void SetDNameLock(uint32_t index, const std::string& lockCode);
void ClearDNameLock(uint32_t index, const std::string& lockCode);
uint32_t GetDNameLockStatus(uint32_t index);
void SetDHCPEnable(uint32_t index, uint32_t enable);

/// The controllers on USB. A name or address query that failed leaves its fields empty and its code in the result.
UsbIdentifyResult IdentifyUsbNetwork();
void UsbToggleStart(uint32_t index);
void UsbToggleStop(uint32_t index);
void SetUsbIPAddress(uint32_t index, const std::string& address, const std::string& subnetMask,
                     const std::string& gateway);
void GetUsbIPAddress(uint32_t index, UsbIpRecord& record);
void GetUsbDHCPDriveName(uint32_t index, NameDhcpRecord& record);
void SetUsbDriveName(uint32_t index, const std::string& name);
void SetUsbDNameLock(uint32_t index, const std::string& lockCode);
void ClearUsbDNameLock(uint32_t index, const std::string& lockCode);
uint32_t GetUsbDNameLockStatus(uint32_t index);
void SetUsbDHCPEnable(uint32_t index, uint32_t enable);

/// Runs the system's ping against an address of the form "a.b.c.d"; 23 "IPAddress" for any other.
void Ping(std::string_view address);

/// The first half of an open: the links and the drive list, without connecting.
void DriveReset(const DriveListRoom& room);
/// The second half: connects what DriveReset identified; 133 before it.
void DriveBoot();

}  // namespace Vantorel::Stratova
