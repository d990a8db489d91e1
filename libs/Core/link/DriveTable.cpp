/*
 * Holds the process-wide table of identified controllers, the connection list for each kind of
 * link and the fixed facts about drive types. Slots run FireWire first, then Ethernet, then USB,
 * and the three drive counts mark where each run ends. LinkOf subtracts those counts to turn a
 * slot into a place in a connection list, so counts, slots and lists have to change together.
 * Lookups by controller number go through pointers into the same table's slots.
 */
#include "Core/link/DriveTable.h"

#include <algorithm>

#include "Core/link/CommandChannel.h"

namespace Vantorel::Stratova {
namespace {

// A code without a row, such as 0x800F, is named "NoDriveType" and keeps the ordinary block sizes.
// The search compares codes one by one, so the order of the rows carries no meaning.
constexpr DriveTypeRow kDriveTypes[] = {
    {0x8005, "M05", 0, 0, false},
    {0x8006, "M06", 1, 1, false},
    {0x8007, "M07", 5, std::nullopt, false},
    {0x8008, "M08", 2, 2, false},
    {0x8009, "M09", 3, 3, false},
    {0x800A, "M0A", 4, 4, false},
    {0x800B, "M0B", std::nullopt, std::nullopt, false},
    {0x800C, "M0C", std::nullopt, std::nullopt, false},
    {0x800D, "M0D", 6, std::nullopt, true},
    {0x800E, "M0E", 7, std::nullopt, true},
    {0x8010, "M10", 9, std::nullopt, true},
    {0x8011, "M11", 10, std::nullopt, true},
    {0x8012, "M12", 11, std::nullopt, true},
};

}  // namespace

CommunicationsStructure& Drives() {
    static auto* const table = new CommunicationsStructure;  // outlives every static that may still use it
    return *table;
}

void FreeDriveTable() {
    CommunicationsStructure& table = Drives();
    table.networkSetUp = false;
    table.networkOpen = false;
    // These pointers lead into the slots, which are reset in place. One left behind would give
    // ConnectedDrive an empty record instead of its error.
    table.byNumber.fill(nullptr);
    for (DriveRecord& drive : table.slots) {
        drive = DriveRecord{};
    }
    table.firewireDrives = table.ethernetDrives = table.usbDrives = 0;
}

DriveRecord& ConnectedDrive(uint32_t controller) {
    // The range is tested before the array is read, so a number past the end and one without a
    // drive give the same error.
    DriveRecord* drive = controller < kMaxControllers ? Drives().byNumber[controller] : nullptr;
    if (drive == nullptr) {
        throw ErrorRecord(ErrorCode::ControllerNotConnected, controller);
    }
    return *drive;
}

std::array<uint32_t, kMaxControllers>& ControllerAxisMasks() {
    static std::array<uint32_t, kMaxControllers> masks{};
    return masks;
}

ConnectionList& EthernetConnections() {
    static ConnectionList connections;
    return connections;
}

ConnectionList& UsbConnections() {
    static ConnectionList connections;
    return connections;
}

ConnectionList& FirewireConnections() {
    static ConnectionList connections;
    return connections;
}

Link& LinkOf(const DriveRecord& drive) {
    const CommunicationsStructure& drives = Drives();
    const auto [connections, first] =
        drive.link == LinkType::Ethernet ? std::pair{&EthernetConnections(), drives.firewireDrives}
        : drive.link == LinkType::Usb    ? std::pair{&UsbConnections(), drives.firewireDrives + drives.ethernetDrives}
                                         : std::pair{&FirewireConnections(), 0U};
    // With 2 FireWire and 3 Ethernet drives, the USB drive in slot 6 has index 6 - 5 = 1. A slot
    // below its run wraps to a huge unsigned index, which the size test turns away.
    const size_t index = drive.slot - first;
    if (index < connections->size() && (*connections)[index].link) {
        return *(*connections)[index].link;
    }
    throw ErrorRecord(ErrorCode::ControllerNotConnected, drive.controllerNumber);
}

const DriveTypeRow* FindDriveType(uint32_t code) {
    const auto* row = std::ranges::find(kDriveTypes, code, &DriveTypeRow::code);
    return row != std::end(kDriveTypes) ? row : nullptr;
}

std::string DriveTypeName(uint32_t driveType, uint32_t familyFlag) {
    const DriveTypeRow* row = FindDriveType(driveType);
    if (row == nullptr) {
        return "NoDriveType";
    }
    return std::string(familyFlag != 0 ? "Stratova" : "Pellaro").append(row->model);
}

TransferSizes GetTransferSizes(uint32_t controller) {
    return GetTransferSizes(ConnectedDrive(controller));
}

TransferSizes GetTransferSizes(const DriveRecord& drive) {
    const bool ethernet = drive.link == LinkType::Ethernet;
    // Behind any other routing target, or on FireWire, both sizes are 24 and the info words stay
    // 0.
    if (CurrentRoutingTarget() != kControllerItself || (!ethernet && drive.link != LinkType::Usb)) {
        return {24, 24};
    }
    const uint32_t revision = drive.revisionWord;
    // A revision word ending in 0x21 gives 2 and then 1 after the family flag.
    TransferSizes sizes{126, 124, {drive.familyFlag, (revision >> 4) & 0xF, revision & 0xF}};
    const DriveTypeRow* row = FindDriveType(drive.driveType);
    // FireWire has returned by now, so a link that is not Ethernet is USB. The big-block case
    // below raises blockSize alone and leaves secondSize at 124.
    if (!ethernet && drive.driveType == 0x8005 && (sizes.info[2] == 1 || sizes.info[2] == 2)) {
        sizes.blockSize = sizes.secondSize = 44;
    } else if (row != nullptr && row->bigBlocks) {
        sizes.blockSize = ethernet ? 600 : 240;
    }
    return sizes;
}

}  // namespace Vantorel::Stratova
