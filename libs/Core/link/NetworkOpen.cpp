#include "Core/link/NetworkOpen.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "Common/Text.h"
#include "Core/link/CommandChannel.h"
#include "Core/link/Discovery.h"
#include "Core/link/EthernetLink.h"
#include "Core/link/MachineProfile.h"
#include "Core/state/ProcessState.h"

namespace Vantorel::Stratova {
namespace {

constexpr uint32_t kFamilyBit = 0x800;
constexpr uint32_t kNotDriveTypeBits = 0x800 | 0x400 | 0x40;
constexpr uint32_t kOldestFirmware = 20000;
constexpr uint32_t kConnectQuery = 5;
constexpr uint32_t kRevisionQuery = 7;
constexpr uint32_t kIdentityQuery = 9;

std::string_view FamilyWord(uint32_t familyFlag) {
    return familyFlag != 0 ? "Stratova" : "Pellaro";
}

std::string_view LinkWord(LinkType link) {
    return link == LinkType::Firewire ? "Firewire" : link == LinkType::Usb ? "Usb" : "Ethernet";
}

/// The controllers that the identify of the open found, by their place in its list of records.
size_t RefreshEthernetDiscovery() {
    DiscoveryReplyList list;
    const std::vector<IdentifyRecord> records = IdentifyEthernetControllers(list);
    std::vector<DiscoveredController>& table = EthernetControllerTable();
    for (size_t j = 0; j < records.size(); ++j) {
        table[j] = {std::string(FieldText(records[j].ipAddress)), std::string(FieldText(records[j].name)),
                    records[j].firmwareVersion};
    }
    return records.size();
}

/// The controllers that discovery found, by name.
using DiscoveredByName = std::multimap<std::string_view, const DiscoveredController*>;

DiscoveredByName IndexByName(size_t found) {
    DiscoveredByName byName;
    for (size_t j = 0; j < found; ++j) {
        const DiscoveredController& controller = EthernetControllerTable()[j];
        byName.emplace(controller.name, &controller);
    }
    return byName;
}

/// The address of the one controller of this name that discovery found, or none.
std::string DiscoveredAddress(const std::string& name, const DiscoveredByName& byName) {
    const auto [first, last] = byName.equal_range(name);
    for (auto match = first; match != last; ++match) {
        if (match->second->firmwareVersion < kOldestFirmware) {
            throw ErrorRecord(ErrorCode::IncompatibleFirmware,
                              fmt::format("{}|{}", name, static_cast<int32_t>(match->second->firmwareVersion)));
        }
        if (match != first) {
            throw ErrorRecord(ErrorCode::DuplicateControllerName, name);
        }
    }
    return first != last ? first->second->address : "";
}

void FillEntry(const DriveRecord& drive, DriveListEntry& entry) {
    if (drive.driveType == 0) {
        throw ErrorRecord(ErrorCode::ControllerNotFound);
    }
    SetField(entry.driveTypeName, drive.typeName);
    SetField(entry.name, drive.name);
    entry.controller = drive.controllerNumber;
    entry.linkType = static_cast<uint32_t>(drive.link);
    entry.mainFamily = drive.familyFlag;
    entry.identityWord = drive.identityWord;
    entry.valid = 1;
    if (const DriveTypeRow* row = FindDriveType(drive.driveType)) {
        if (const std::optional<uint32_t> index = drive.familyFlag != 0 ? row->mainIndex : row->siblingIndex) {
            entry.driveTypeIndex = *index;
        }
    }
}

void IdentifyEthernetDrive(DriveRecord& drive, const ControllerConnection& connection) {
    Link& link = *connection.link;
    const uint32_t identity = SendIdentityQuery(link);
    drive.familyFlag = (identity & kFamilyBit) != 0 ? 1 : 0;
    drive.chainAxisCount = 0;
    drive.driveType = identity & ~kNotDriveTypeBits;
    drive.typeName = DriveTypeName(drive.driveType, drive.familyFlag).substr(0, 31);
    drive.link = LinkType::Ethernet;
    drive.linkWord6 = SendLinkQuery(link, 6);
    drive.linkWord8 = SendLinkQuery(link, 8);
    drive.linkWord11 = SendLinkQuery(link, 11);
    drive.revisionWord = SendLinkQuery(link, kRevisionQuery);
    drive.identityWord = SendLinkQuery(link, kIdentityQuery);
    drive.controllerNumber = connection.controllerNumber;
    drive.name = connection.name.empty() ? fmt::format("Controller_{}", connection.controllerNumber)
                                         : connection.name.substr(0, 31);
}

}  // namespace

void OpenNetworkFromProfile() {
    MachineProfile profile;
    ReadMachineProfile(profile);
    const LinkSwitches& links = ProcessState::Current().Links();
    DiscoveredByName discovered;
    if (!profile.withAddresses) {
        if (profile.Has(LinkType::Ethernet)) {
            if (!links.ethernet) {
                throw ErrorRecord(ErrorCode::InterfaceDisabled, "Ethernet|UseEthernet");
            }
            discovered = IndexByName(RefreshEthernetDiscovery());
        }
        if (profile.Has(LinkType::Usb) && !links.usb) {
            throw ErrorRecord(ErrorCode::InterfaceDisabled, "USB|UseUSB");
        }
    }
    ConnectionList& connections = EthernetConnections();
    for (uint32_t number = 0; number < profile.entries.size(); ++number) {
        const ProfileEntry& entry = profile.entries[number];
        if (entry.type != LinkType::Ethernet) {
            continue;  // no USB device is reached here
        }
        ControllerConnection connection{number, nullptr, "", entry.name};
        const std::string address = profile.withAddresses ? entry.address : DiscoveredAddress(entry.name, discovered);
        if (!address.empty()) {
            connection.link = std::make_unique<EthernetLink>(address);
            connection.address = address;
        }
        connections.insert(connections.begin(), std::move(connection));
    }
}

void CloseEthernetConnections() {
    EthernetConnections().clear();
}

void ReopenLinks() {
    const LinkSwitches& links = ProcessState::Current().Links();
    if (links.ethernet) {
        CloseEthernetConnections();
    }
    if (!links.ethernet && !links.usb) {
        return;
    }
    try {
        OpenNetworkFromProfile();
    } catch (const ErrorRecord&) {
        Drives().networkSetUp = false;
        Drives().networkOpen = false;
        throw;
    }
}

uint32_t CountEthernetControllers() {
    ConnectionList& connections = EthernetConnections();
    std::erase_if(connections, [](const ControllerConnection& connection) { return connection.address.empty(); });
    for (auto connection = connections.begin(); connection != connections.end();) {
        Link& link = *connection->link;
        std::optional<Reply> reply;
        try {
            reply = ExchangeWhileBusy(link, {.code = RequestCode::Ping}, 1);
        } catch (const NoReplyError&) {
        }
        if (!reply || reply->Code() == ReplyCode::kBusyWithAnotherPc) {
            connection = connections.erase(connection);
            continue;
        }
        const uint32_t expected = Request{.code = RequestCode::Ping}.ExpectedReply();
        if (reply->Code() != expected) {
            throw UnexpectedReplyError(link.Address(), reply->Code(), expected);
        }
        ++connection;
    }
    return static_cast<uint32_t>(connections.size());
}

void IdentifyDrives() {
    RouteToControllerItself();
    CommunicationsStructure& drives = Drives();
    const LinkSwitches& links = ProcessState::Current().Links();
    drives.usbDrives = 0;
    drives.ethernetDrives = links.ethernet ? CountEthernetControllers() : 0;
    drives.firewireDrives = 0;
    if (drives.TotalDrives() == 0) {
        throw ErrorRecord(ErrorCode::NoMappedControllers);
    }
    drives.byNumber.fill(nullptr);
    for (DriveRecord& drive : drives.slots) {
        drive = DriveRecord{};  // which closes the events of the last drive list
    }
    if (drives.TotalDrives() >= kMaxControllers) {
        throw ErrorRecord(ErrorCode::TooManyControllers);
    }
    for (uint32_t slot = drives.firewireDrives; slot < drives.firewireDrives + drives.ethernetDrives; ++slot) {
        DriveRecord& drive = drives.slots[slot];
        drive.slot = slot;
        IdentifyEthernetDrive(drive, EthernetConnections()[slot - drives.firewireDrives]);
    }
    for (uint32_t slot = 0; slot < drives.TotalDrives(); ++slot) {
        DriveRecord& drive = drives.slots[slot];
        if (drives.byNumber[drive.controllerNumber] != nullptr) {
            throw ErrorRecord(ErrorCode::DuplicateControllerNumber, drive.controllerNumber);
        }
        drives.byNumber[drive.controllerNumber] = &drive;
    }
}

void ConnectIdentifiedDrives() {
    CommunicationsStructure& drives = Drives();
    for (uint32_t slot = 0; slot < drives.TotalDrives(); ++slot) {
        SendLinkQuery(LinkOf(drives.slots[slot]), kConnectQuery);
    }
}

void BuildDriveList(const DriveListRoom& room) {
    CommunicationsStructure& drives = Drives();
    const std::span<DriveListEntry> entries = room(drives.TotalDrives());
    for (uint32_t slot = 0; slot < drives.TotalDrives(); ++slot) {
        DriveRecord& drive = drives.slots[slot];
        FillEntry(drive, entries[slot]);
        const std::string_view family = FamilyWord(drive.familyFlag);
        const std::string_view link = LinkWord(drive.link);
        drive.resetEvent.emplace(fmt::format("{}_Reset_{}_{}", family, drive.name, link), true);
        drive.resettingEvent.emplace(fmt::format("{}_Resetting_{}_{}", family, drive.name, link), false);
        drive.resetEvent->Set();
        drive.resettingEvent->Reset();
    }
}

void GetDriveListEntry(uint32_t index, DriveListEntry& entry) {
    if (index < Drives().TotalDrives()) {
        FillEntry(Drives().slots[index], entry);
    }
}

}  // namespace Vantorel::Stratova
