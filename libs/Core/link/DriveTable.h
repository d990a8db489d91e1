#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/link/Link.h"
#include "Core/state/Limits.h"
#include "Platform/NamedEvent.h"

namespace Vantorel::Stratova {

enum class LinkType : uint32_t {
    None = 0,
    Firewire = 1,
    Ethernet = 2,
    Usb = 3,
};

/// One identified controller of the open network.
struct DriveRecord {
    uint32_t driveType = 0;  ///< 0 marks an empty record
    uint32_t slot = 0;       ///< the record's own place in the table
    LinkType link = LinkType::None;
    std::string name;
    std::string typeName;
    uint32_t familyFlag = 0;  ///< 1 for the main family, which has an inter-drive network
    uint32_t chainAxisCount = 0;
    uint32_t identityWord = 0;
    std::optional<Platform::NamedEvent> resetEvent;
    std::optional<Platform::NamedEvent> resettingEvent;
    uint32_t linkWord6 = 0;
    uint32_t linkWord8 = 0;
    uint32_t linkWord11 = 0;
    uint32_t controllerNumber = 0;
    uint32_t revisionWord = 0;
};

/// The process's table of identified controllers.
struct CommunicationsStructure {
    bool networkSetUp = false;
    bool networkOpen = false;
    std::array<DriveRecord*, kMaxControllers> byNumber{};
    std::array<DriveRecord, kMaxControllers> slots;
    uint32_t firewireDrives = 0;
    uint32_t ethernetDrives = 0;
    uint32_t usbDrives = 0;

    uint32_t TotalDrives() const { return firewireDrives + ethernetDrives + usbDrives; }
};

CommunicationsStructure& Drives();

/// At unload: empties the table, which closes the reset events of its drives.
void FreeDriveTable();

/// The record of a controller number, or 63 with the number.
DriveRecord& ConnectedDrive(uint32_t controller);

/// The axes on each controller's inter-drive chain, by controller number: bit n for axis n.
std::array<uint32_t, kMaxControllers>& ControllerAxisMasks();

/// One controller of a profile, and the link to it once it is found.
struct ControllerConnection {
    uint32_t controllerNumber = 0;  ///< the place of its entry in the profile
    std::unique_ptr<Link> link;
    std::string address;  ///< the one in messages; empty for a controller that was not found
    std::string name;
};

/// The connections of one kind of link, newest first. A drive's place in its list follows from its slot.
using ConnectionList = std::vector<ControllerConnection>;

ConnectionList& EthernetConnections();
ConnectionList& UsbConnections();
/// One connection for each slot of the bus, in slot order.
ConnectionList& FirewireConnections();

/// The link of an identified drive, or 63 with its controller number when its connection is gone.
Link& LinkOf(const DriveRecord& drive);

/// What the table of drive types says about one type.
struct DriveTypeRow {
    uint32_t code;
    std::string_view model;
    std::optional<uint32_t> mainIndex;     ///< in the drive list, for the main family
    std::optional<uint32_t> siblingIndex;  ///< for the sibling family
    bool bigBlocks;                        ///< takes blocks of 600 bytes on Ethernet, 240 on USB
};

const DriveTypeRow* FindDriveType(uint32_t code);

/// "Stratova" or "Pellaro" and the model, or "NoDriveType".
std::string DriveTypeName(uint32_t driveType, uint32_t familyFlag);

struct TransferSizes {
    uint32_t blockSize;
    uint32_t secondSize;
    std::array<uint32_t, 3> info{};  ///< family flag and the two halves of the revision's low byte
};

/// How much the controller takes in one block, as the link and the routing target allow.
TransferSizes GetTransferSizes(uint32_t controller);
TransferSizes GetTransferSizes(const DriveRecord& drive);

}  // namespace Vantorel::Stratova
