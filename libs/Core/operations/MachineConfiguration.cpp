#include "Core/operations/MachineConfiguration.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Common/Text.h"
#include "Core/link/MachineProfile.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kIndexOutOfBounds = "Entry index is outside of valid bounds";

/// The entries in use; a count that the table cannot hold counts as a bad index.
uint32_t CheckedCount(const MachineConfiguration& table) {
    if (table.count > kMaxProfileEntries) {
        throw ErrorRecord(ErrorCode::InvalidArgument, kIndexOutOfBounds);
    }
    return table.count;
}

/// The links that a profile can name.
bool IsKnownLinkType(uint32_t type) {
    return type == static_cast<uint32_t>(LinkType::Ethernet) || type == static_cast<uint32_t>(LinkType::Usb);
}

void CheckIndex(const MachineConfiguration& table, int32_t index) {
    if (index < 0 || static_cast<uint32_t>(index) >= CheckedCount(table)) {
        throw ErrorRecord(ErrorCode::InvalidArgument, kIndexOutOfBounds);
    }
}

/// Why the file could not hold an entry, which the caller may have written into the table itself; the next open
/// could not read such a file. `firstAddress` is the position of the first entry with an address, which makes the
/// file the address profile, where every entry needs one.
std::optional<std::string> EntryFault(const ProfileEntry& entry, std::optional<size_t> firstAddress) {
    if (!IsKnownLinkType(static_cast<uint32_t>(entry.type))) {
        return fmt::format("its communication type {} is neither {} (Ethernet) nor {} (USB)",
                           static_cast<uint32_t>(entry.type), static_cast<uint32_t>(LinkType::Ethernet),
                           static_cast<uint32_t>(LinkType::Usb));
    }
    if (const std::optional<std::string> fault = ProfileNameFault(entry.name)) {
        return "its name " + *fault;
    }
    if (!firstAddress) {
        return std::nullopt;
    }
    if (entry.address.empty()) {
        return fmt::format("it has no address, but entry {} has one, and an address profile needs one in every entry",
                           *firstAddress);
    }
    if (const std::optional<std::string> fault = ProfileAddressFault(entry.address)) {
        return "its address " + *fault;
    }
    return std::nullopt;
}

/// How a refusal names an entry: by its position, which is its controller number, and by its name where it has one
/// that can stand in the message. A '|' would split the text into two arguments of the message, of which it has
/// room for one.
std::string EntryLabel(size_t position, std::string_view name) {
    if (!IsValidProfileName(name) || name.find('|') != name.npos) {
        return fmt::format("entry {}", position);
    }
    return fmt::format("entry {} ({})", position, name);
}

ProfileEntry EntryOf(const MachineProfileEntry& entry) {
    return {std::string(FieldText(entry.name)), static_cast<LinkType>(entry.communicationType),
            std::string(FieldText(entry.address))};
}

}  // namespace

void MachineConfOpen(MachineConfiguration& table) {
    MachineProfile profile;
    const auto fill = [&] {
        table.count = static_cast<uint32_t>(profile.entries.size());
        for (size_t i = 0; i < profile.entries.size(); ++i) {
            MachineProfileEntry& entry = table.entries[i];
            SetField(entry.name, profile.entries[i].name);
            entry.communicationType = static_cast<uint32_t>(profile.entries[i].type);
            SetField(entry.address, profile.entries[i].address);
        }
    };
    try {
        ReadMachineProfile(profile);
    } catch (const ErrorRecord&) {
        fill();
        throw;
    }
    fill();
}

void MachineConfSave(const MachineConfiguration& table) {
    std::vector<ProfileEntry> entries;
    for (uint32_t i = 0; i < CheckedCount(table); ++i) {
        entries.push_back(EntryOf(table.entries[i]));
    }
    const auto addressed =
        std::ranges::find_if(entries, [](const ProfileEntry& entry) { return !entry.address.empty(); });
    const std::optional<size_t> firstAddress =
        addressed != entries.end() ? std::optional(addressed - entries.begin()) : std::nullopt;
    for (size_t position = 0; position < entries.size(); ++position) {
        if (const std::optional<std::string> fault = EntryFault(entries[position], firstAddress)) {
            throw ErrorRecord(ErrorCode::InvalidArgument,
                              fmt::format("{}: {}", EntryLabel(position, entries[position].name), *fault));
        }
    }
    WriteMachineProfile(entries, firstAddress.has_value());
}

uint32_t MachineConfProfileGetCount(const MachineConfiguration& table) {
    return table.count;
}

void MachineConfProfileGet(const MachineConfiguration& table, int32_t index, char* name, uint32_t* type) {
    RequireNonNull(name, type);
    CheckIndex(table, index);
    // The caller's buffer holds 32 bytes, and a caller may have filled the whole field without a terminator.
    CopyText(name, FieldText(table.entries[index].name).substr(0, kMaxProfileNameLength));
    *type = table.entries[index].communicationType;
}

void MachineConfProfileSet(MachineConfiguration& table, int32_t index, const char* name, uint32_t type) {
    RequireNonNull(name);
    CheckIndex(table, index);
    if (!IsKnownLinkType(type)) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Invalid communication type specified");
    }
    if (!IsValidProfileName(name)) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Invalid controller name specified");
    }
    MachineProfileEntry& entry = table.entries[index];
    SetField(entry.name, name);
    entry.communicationType = type;
    SetField(entry.address, "");
}

void MachineConfProfileAdd(MachineConfiguration& table, const char* name, uint32_t type) {
    if (CheckedCount(table) == kMaxProfileEntries) {
        throw ErrorRecord(ErrorCode::InvalidArgument, kIndexOutOfBounds);
    }
    ++table.count;
    try {
        MachineConfProfileSet(table, static_cast<int32_t>(table.count - 1), name, type);
    } catch (...) {
        --table.count;
        throw;
    }
}

void MachineConfProfileRemove(MachineConfiguration& table, int32_t index) {
    CheckIndex(table, index);
    std::copy(table.entries + index + 1, table.entries + table.count, table.entries + index);
    --table.count;
}

}  // namespace Vantorel::Stratova
