/*
 * Opens the links to the controllers and builds the table of identified drives.
 * OpenNetworkFromProfile makes the Ethernet and USB connections from the profile; IdentifyDrives
 * then counts the controllers that answer, adds the FireWire slots, questions each slot and
 * indexes the records by number. ConnectIdentifiedDrives and BuildDriveList work on that table and
 * so come after it. The steps share the drive table, the three connection lists and the number of
 * profile entries. A controller's number is its place in the profile, while its slot depends on
 * which controllers were found.
 */
#include "Core/link/NetworkOpen.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "Common/Text.h"
#include "Core/link/CommandChannel.h"
#include "Core/link/Discovery.h"
#include "Core/link/EthernetLink.h"
#include "Core/link/FirewireLink.h"
#include "Core/link/MachineProfile.h"
#include "Core/link/UsbLink.h"
#include "Core/link/UsbSetup.h"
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
        // This overwrites the front of the table. Entries past the returned count can be left from
        // an earlier discovery, so callers must stop at that count.
        table[j] = {std::string(FieldText(records[j].ipAddress)), std::string(FieldText(records[j].name)),
                    records[j].firmwareVersion};
    }
    return records.size();
}

/// The same on USB, where a controller's address is its device id.
size_t RefreshUsbDiscovery() {
    const std::vector<IdentifyRecord> records = UsbSetupIdentify().records;
    std::vector<DiscoveredController>& table = UsbControllerTable();
    for (size_t j = 0; j < records.size(); ++j) {
        // The address is not set here: the lookups rely on the device id standing in the table
        // already, in the same order as the records.
        table[j].name = FieldText(records[j].name);
        table[j].firmwareVersion = records[j].firmwareVersion;
    }
    return records.size();
}

/// The controllers that discovery found, by name.
using DiscoveredByName = std::multimap<std::string_view, const DiscoveredController*>;

// Keys and values point into the table, so it must not change while the index is in use. A
// multimap keeps controllers of equal name side by side, which lets DiscoveredAddress notice them.
DiscoveredByName IndexByName(const std::vector<DiscoveredController>& table, size_t found) {
    DiscoveredByName byName;
    for (size_t j = 0; j < found; ++j) {
        byName.emplace(table[j].name, &table[j]);
    }
    return byName;
}

void CheckFirmware(const std::string& name, const DiscoveredController& controller) {
    // A version of exactly 20000 is accepted.
    if (controller.firmwareVersion < kOldestFirmware) {
        throw ErrorRecord(ErrorCode::IncompatibleFirmware,
                          fmt::format("{}|{}", name, static_cast<int32_t>(controller.firmwareVersion)));
    }
}

/// The address of the one controller of this name that discovery found, or none.
std::string DiscoveredAddress(const std::string& name, const DiscoveredByName& byName) {
    const auto [first, last] = byName.equal_range(name);
    // The firmware test precedes the duplicate test at each step. Two controllers of one name, the
    // first with old firmware, give the firmware error; with recent firmware on both they give the
    // duplicate error. An empty result means that no controller has the name.
    for (auto match = first; match != last; ++match) {
        CheckFirmware(name, *match->second);
        if (match != first) {
            throw ErrorRecord(ErrorCode::DuplicateControllerName, name);
        }
    }
    return first != last ? first->second->address : "";
}

void FillEntry(const DriveRecord& drive, DriveListEntry& entry) {
    // IdentifySlot leaves type 0 for a FireWire slot that is not a controller. The test comes
    // before any write, so the caller's entry is untouched on this error.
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
        // Where the type has no index for the family, as M07 has none for the sibling family,
        // driveTypeIndex keeps what the caller had in it.
        if (const std::optional<uint32_t> index = drive.familyFlag != 0 ? row->mainIndex : row->siblingIndex) {
            entry.driveTypeIndex = *index;
        }
    }
}

/// Fills the record of a slot: a present controller is asked who it is, and every slot what its link says.
void IdentifySlot(DriveRecord& drive, uint32_t slot, LinkType type, bool present,
                  const ControllerConnection& connection) {
    drive.slot = slot;
    drive.link = type;
    // The link must not be null. CountEthernetControllers has removed the Ethernet entries without
    // one, and the other two lists only receive connections that have a link.
    Link& link = *connection.link;
    // The identity query has to precede the link queries, because a FirewireLink answers those
    // from the identity it has stored. A slot that is not a controller keeps drive type 0.
    if (present) {
        const uint32_t identity = SendIdentityQuery(link);
        drive.familyFlag = (identity & kFamilyBit) != 0 ? 1 : 0;
        drive.chainAxisCount = 0;
        // An identity of 0x8846 has the family bit set and leaves 0x8846 & ~0xC40 = 0x8006, the
        // code of model M06.
        drive.driveType = identity & ~kNotDriveTypeBits;
        drive.typeName = DriveTypeName(drive.driveType, drive.familyFlag).substr(0, 31);
    }
    drive.linkWord6 = SendLinkQuery(link, 6);
    drive.linkWord8 = SendLinkQuery(link, 8);
    drive.linkWord11 = SendLinkQuery(link, 11);
    drive.revisionWord = SendLinkQuery(link, kRevisionQuery);
    drive.identityWord = SendLinkQuery(link, kIdentityQuery);
    drive.controllerNumber = connection.controllerNumber;
    // FireWire connections carry no name, so number 7 becomes "Controller_7". The cut to 31
    // characters matters for names that came from USB discovery, which did not pass the profile's
    // length check.
    drive.name = connection.name.empty() ? fmt::format("Controller_{}", connection.controllerNumber)
                                         : connection.name.substr(0, 31);
}

void CheckPingReply(const Link& link, const Reply& reply) {
    const uint32_t expected = Request{.code = RequestCode::Ping}.ExpectedReply();
    if (reply.Code() != expected) {
        throw UnexpectedReplyError(link.Address(), reply.Code(), expected);
    }
}

/// Whether a controller on Ethernet answers a ping for this PC; a wrong reply is an error.
bool AnswersPing(Link& link) {
    std::optional<Reply> reply;
    // Only silence counts as absence. Other errors of the exchange leave the function and stop the
    // count.
    try {
        reply = ExchangeWhileBusy(link, {.code = RequestCode::Ping}, 1);
    } catch (const NoReplyError&) {
        return false;
    }
    // A controller held by another PC is dropped from this PC's list just like a silent one.
    if (reply->Code() == ReplyCode::kBusyWithAnotherPc) {
        return false;
    }
    CheckPingReply(link, *reply);
    return true;
}

/// The number of profile entries of the last open: FireWire controllers, which no profile names, are numbered after
/// them.
uint32_t& ProfileEntryCount() {
    static uint32_t count = 0;
    return count;
}

/// What the bus walk makes of a slot: the first node word of a controller starts a slot and the words that continue
/// it are passed over. The walk never passes the number of words.
struct FirewireSlot {
    LinkType link = LinkType::None;
    bool present = false;
};

std::vector<FirewireSlot> WalkFirewireSlots(const std::vector<uint32_t>& nodes) {
    // There is one slot for each node word, including those passed over, so a slot number stays
    // equal to the word's position on the bus. Skipped slots keep LinkType::None and are not
    // present.
    std::vector<FirewireSlot> slots(nodes.size());
    for (size_t slot = 0; slot < nodes.size(); ++slot) {
        slots[slot] = {LinkType::Firewire, (nodes[slot] & kFirewireControllerNode) != 0};
        // For the words 0x400001, 0x1, 0x0, 0x400000 the walk marks slot 0, passes over 1 and 2,
        // and marks slot 3. The bound stops it when the last word still claims to continue.
        while (slot + 1 < nodes.size() && (nodes[slot] & kFirewireNodeContinues) != 0) {
            ++slot;
        }
    }
    return slots;
}

/// One connection for each slot of the bus, numbered after the profile's entries.
void ConnectFirewireSlots(size_t count) {
    ConnectionList& connections = FirewireConnections();
    connections.clear();
    for (uint32_t slot = 0; slot < count; ++slot) {
        const uint32_t number = ProfileEntryCount() + slot;
        // With 5 profile entries the bus slots get the numbers 5, 6 and so on. Entries whose
        // controller was not found use up numbers too, so the number can reach the limit while the
        // count of drives is still below it.
        if (number >= kMaxControllers) {
            throw ErrorRecord(ErrorCode::TooManyControllers);
        }
        connections.push_back({number, std::make_unique<FirewireLink>(slot, number), "Firewire", ""});
    }
}

/// Turns a list of connections round when it goes, however the open ends: the open appends them in the order of the
/// profile, to a list that it emptied first, and each list runs newest first.
class NewestFirst {
public:
    explicit NewestFirst(ConnectionList& connections) : connections_(connections) {}
    NewestFirst(const NewestFirst&) = delete;
    NewestFirst& operator=(const NewestFirst&) = delete;
    ~NewestFirst() { std::reverse(connections_.begin(), connections_.end()); }

private:
    ConnectionList& connections_;
};

}  // namespace

uint32_t& UsbDeviceCount() {
    static uint32_t count = 0;
    return count;
}

void OpenNetworkFromProfile() {
    UsbConnections().clear();  // whose links use the devices
    // With Ethernet switched off nobody closed the connections of the last open, and each open would add its own.
    CloseEthernetConnections();
    UsbDeviceList& devices = UsbConnectionDevices();
    devices.Close();
    try {
        devices.Open();
    } catch (const ErrorRecord&) {
        // The count is kept on failure as well, because CloseUsbConnections compares it with what
        // closing the devices gives.
        UsbDeviceCount() = devices.Enumerated();
        throw;
    }
    UsbDeviceCount() = devices.Enumerated();

    MachineProfile profile;
    ReadMachineProfile(profile);
    const LinkSwitches& links = ProcessState::Current().Links();
    DiscoveredByName ethernet;
    DiscoveredByName usb;
    // The entries that stand for a controller that discovery found, which need no looking up by name.
    std::map<size_t, const DiscoveredController*> madeFor;
    // An address profile needs no discovery, since each entry brings its own address. Without any
    // profile file this branch runs with an empty list.
    if (!profile.withAddresses) {
        if (profile.Has(LinkType::Ethernet)) {
            if (!links.ethernet) {
                throw ErrorRecord(ErrorCode::InterfaceDisabled, "Ethernet|UseEthernet");
            }
            ethernet = IndexByName(EthernetControllerTable(), RefreshEthernetDiscovery());
        }
        // When the profile has no entries, the USB controllers that discovery finds stand in for
        // it. Ethernet controllers get no such entries.
        if (profile.Has(LinkType::Usb) || (profile.entries.empty() && UsbDeviceCount() > 0)) {
            if (!links.usb) {
                throw ErrorRecord(ErrorCode::InterfaceDisabled, "USB|UseUSB");
            }
            const size_t found = RefreshUsbDiscovery();
            usb = IndexByName(UsbControllerTable(), found);
            if (profile.entries.empty()) {
                for (size_t j = 0; j < found; ++j) {
                    const DiscoveredController& controller = UsbControllerTable()[j];
                    if (controller.name.empty()) {
                        // The key is the place that the entry is about to take, so it must be read
                        // before the push_back. An invented name is unknown to discovery and could
                        // not be looked up; controllers with a name go through the lookup, which
                        // also catches duplicates.
                        madeFor[profile.entries.size()] = &controller;
                    }
                    profile.entries.push_back(
                        {controller.name.empty() ? fmt::format("Controller_{}", j) : controller.name,
                         LinkType::Usb,
                         {}});
                }
            }
        }
    }
    // Stored before connecting and counting entries that may turn out to be absent, so that
    // FireWire numbers do not collide with a profile number.
    ProfileEntryCount() = static_cast<uint32_t>(profile.entries.size());
    // Both guards reverse their list when this function ends, also by an exception. Ethernet
    // entries 0, 1 and 2 end up as 2, 1, 0. The lists must be empty here, or older connections
    // would be turned round too.
    const NewestFirst ethernetOrder(EthernetConnections());
    const NewestFirst usbOrder(UsbConnections());
    for (uint32_t number = 0; number < profile.entries.size(); ++number) {
        const ProfileEntry& entry = profile.entries[number];
        const bool onEthernet = entry.type == LinkType::Ethernet;
        std::string address = entry.address;
        // The address comes from the discovered controller the entry was made for, else from the
        // lookup by name, else from the address profile itself.
        if (const auto made = madeFor.find(number); made != madeFor.end()) {
            CheckFirmware(entry.name, *made->second);
            address = made->second->address;
        } else if (!profile.withAddresses) {
            address = DiscoveredAddress(entry.name, onEthernet ? ethernet : usb);
        }
        ControllerConnection connection{number, nullptr, "", entry.name};
        if (onEthernet) {
            if (!address.empty()) {
                connection.link = std::make_unique<EthernetLink>(address);
                connection.address = address;
            }
            // An Ethernet entry without an address is still added, with a null link;
            // CountEthernetControllers takes it out before it pings.
            EthernetConnections().push_back(std::move(connection));
            continue;
        }
        const auto device = std::ranges::find_if(
            devices.Nodes(), [&](const UsbDeviceNode& node) { return UsbDeviceId(node.path) == address; });
        // A USB entry without a matching device is left out at once, so its number has no
        // connection. The empty address is ruled out separately, so that it cannot match a device
        // whose id is empty too.
        if (!address.empty() && device != devices.Nodes().end()) {
            connection.link = std::make_unique<UsbLink>(*device, address);
            connection.address = address;
            UsbConnections().push_back(std::move(connection));
        }
    }
}

void CloseEthernetConnections() {
    EthernetConnections().clear();
}

void CloseUsbConnections() {
    UsbConnections().clear();
    const bool allClosed = UsbConnectionDevices().Close() == UsbDeviceCount();
    // Reset before the error is thrown, so that the count of the last open does not carry over
    // into the next close.
    UsbDeviceCount() = 0;
    if (!allClosed) {
        throw ErrorRecord(ErrorCode::UsbSetupFailed, "Unknown");
    }
}

void ReopenLinks() {
    const LinkSwitches& links = ProcessState::Current().Links();
    if (links.usb) {
        try {
            CloseUsbConnections();
        } catch (const ErrorRecord&) {
            // devices that went away since the last open are no reason not to open again
        }
    }
    if (links.ethernet) {
        CloseEthernetConnections();
    }
    // FireWire connections are not made from the profile but by IdentifyDrives, so there is
    // nothing to open with only that link switched on.
    if (!links.ethernet && !links.usb) {
        return;
    }
    try {
        OpenNetworkFromProfile();
    } catch (const ErrorRecord&) {
        // A failed open must not leave flags from an earlier one that say the network is ready.
        Drives().networkSetUp = false;
        Drives().networkOpen = false;
        throw;
    }
}

uint32_t CountEthernetControllers() {
    ConnectionList& connections = EthernetConnections();
    // Entries without an address have no link, and the ping below would dereference a null
    // pointer.
    std::erase_if(connections, [](const ControllerConnection& connection) { return connection.address.empty(); });
    // Every controller is pinged before any connection goes, so that a bad reply leaves the list whole.
    std::vector<bool> answered;
    answered.reserve(connections.size());
    for (const ControllerConnection& connection : connections) {
        answered.push_back(AnswersPing(*connection.link));
    }
    ConnectionList answering;
    for (size_t i = 0; i < connections.size(); ++i) {
        if (answered[i]) {
            answering.push_back(std::move(connections[i]));
        }
    }
    // The survivors keep their order, newest first, and the slots are handed out by their new
    // places.
    connections = std::move(answering);
    return static_cast<uint32_t>(connections.size());
}

uint32_t CountUsbControllers() {
    // Unlike on Ethernet, a USB controller that is silent or busy with another PC is not dropped:
    // the error ends the identification.
    for (const ControllerConnection& connection : UsbConnections()) {
        CheckPingReply(*connection.link, ExchangeWhileBusy(*connection.link, {.code = RequestCode::Ping}, 1));
    }
    return static_cast<uint32_t>(UsbConnections().size());
}

void IdentifyDrives() {
    // Done before the first ping, so that the traffic below does not follow a routing target left
    // by earlier calls.
    RouteToControllerItself();
    CommunicationsStructure& drives = Drives();
    const LinkSwitches& links = ProcessState::Current().Links();
    drives.usbDrives = links.usb ? CountUsbControllers() : 0;
    drives.ethernetDrives = links.ethernet ? CountEthernetControllers() : 0;
    const std::vector<FirewireSlot> firewire =
        links.firewire ? WalkFirewireSlots(QueryFirewireNodes()) : std::vector<FirewireSlot>{};
    drives.firewireDrives = static_cast<uint32_t>(firewire.size());
    if (drives.TotalDrives() == 0) {
        throw ErrorRecord(ErrorCode::NoMappedControllers);
    }
    drives.byNumber.fill(nullptr);
    for (DriveRecord& drive : drives.slots) {
        drive = DriveRecord{};  // which closes the events of the last drive list
    }
    // Checked before any slot is filled, as the slots are a fixed array. The comparison allows one
    // drive fewer than the array has places.
    if (drives.TotalDrives() >= kMaxControllers) {
        throw ErrorRecord(ErrorCode::TooManyControllers);
    }
    ConnectFirewireSlots(firewire.size());
    const uint32_t usbStart = drives.firewireDrives + drives.ethernetDrives;
    // With 1 FireWire, 2 Ethernet and 2 USB drives, usbStart is 3: slot 0 is FireWire, 1 and 2 are
    // Ethernet, 3 and 4 are USB. LinkOf reverses the same arithmetic, so the order of the kinds
    // must agree with it.
    for (uint32_t slot = 0; slot < drives.TotalDrives(); ++slot) {
        if (slot < drives.firewireDrives) {
            IdentifySlot(drives.slots[slot], slot, firewire[slot].link, firewire[slot].present,
                         FirewireConnections()[slot]);
        } else if (slot < usbStart) {
            IdentifySlot(drives.slots[slot], slot, LinkType::Ethernet, true,
                         EthernetConnections()[slot - drives.firewireDrives]);
        } else {
            IdentifySlot(drives.slots[slot], slot, LinkType::Usb, true, UsbConnections()[slot - usbStart]);
        }
    }
    // The index is filled in a second pass, after each slot has answered. If a query fails
    // earlier, byNumber is still empty and ConnectedDrive reports the controllers as not
    // connected.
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
        // The answer is not looked at; what counts is that the query goes through. The first drive
        // that fails ends the loop with its error.
        SendLinkQuery(LinkOf(drives.slots[slot]), kConnectQuery);
    }
}

void BuildDriveList(const DriveListRoom& room) {
    CommunicationsStructure& drives = Drives();
    // The caller supplies the memory and has to give at least as many entries as asked for, since
    // they are written by slot without a further check.
    const std::span<DriveListEntry> entries = room(drives.TotalDrives());
    for (uint32_t slot = 0; slot < drives.TotalDrives(); ++slot) {
        DriveRecord& drive = drives.slots[slot];
        FillEntry(drive, entries[slot]);
        const std::string_view family = FamilyWord(drive.familyFlag);
        const std::string_view link = LinkWord(drive.link);
        // The names join family, drive and link, as in "Stratova_Reset_X1_Ethernet". Events
        // already held by the record are replaced.
        drive.resetEvent.emplace(fmt::format("{}_Reset_{}_{}", family, drive.name, link), true);
        drive.resettingEvent.emplace(fmt::format("{}_Resetting_{}_{}", family, drive.name, link), false);
        // Both states are set outright, so they do not depend on whether events of these names
        // existed before: the reset event starts signalled, the resetting event does not.
        drive.resetEvent->Set();
        drive.resettingEvent->Reset();
    }
}

void GetDriveListEntry(uint32_t index, DriveListEntry& entry) {
    // An index past the last drive leaves the entry as it was and raises no error, so a caller can
    // tell only by the entry's own contents.
    if (index < Drives().TotalDrives()) {
        FillEntry(Drives().slots[index], entry);
    }
}

}  // namespace Vantorel::Stratova
