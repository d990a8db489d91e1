#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/link/DriveTable.h"

// The machine profile in its text form: one line an entry, "DNAME name COMMTYPE ETHERNET|USB", and in the address
// profile "ADDRESS address" after it. '#' starts a comment.

namespace Vantorel::Stratova {

inline constexpr size_t kMaxProfileEntries = 1024;
inline constexpr size_t kMaxProfileNameLength = 31;
inline constexpr size_t kMaxProfileAddressLength = 255;

struct ProfileEntry {
    std::string name;
    LinkType type = LinkType::Ethernet;
    std::string address;  ///< empty when the entry has none

    bool operator==(const ProfileEntry&) const = default;
};

/// The next field of a profile line, taken off its front; empty when the line holds no more.
std::string_view NextProfileToken(std::string_view& line);

/// Appends the entries of a profile's text to `entries`. Throws 34 with `path` and the number of the first line that
/// is not an entry, after the entries before it.
void ReadProfileText(std::string_view text, bool addressProfile, std::string_view path,
                     std::vector<ProfileEntry>& entries);

std::string WriteProfileText(const std::vector<ProfileEntry>& entries, bool addressProfile);

/// Why a name cannot stand in a profile, as what follows "its name": "is empty", for instance. None when it can: 1 to
/// 31 characters, none of which ends a field, and no white space first.
std::optional<std::string> ProfileNameFault(std::string_view name);

/// The same for an address in the address profile, which may have 1 to 255 characters.
std::optional<std::string> ProfileAddressFault(std::string_view address);

inline bool IsValidProfileName(std::string_view name) {
    return !ProfileNameFault(name);
}

inline bool IsValidProfileAddress(std::string_view address) {
    return !ProfileAddressFault(address);
}

/// The profile as the folder of application data holds it.
struct MachineProfile {
    std::vector<ProfileEntry> entries;  ///< as far as the file could be read
    bool found = false;                 ///< whether there is a profile file
    bool withAddresses = false;         ///< whether it is the address profile

    bool Has(LinkType type) const;
};

/// Throws 34 for a profile that cannot be read, with what was read so far in `profile`.
void ReadMachineProfile(MachineProfile& profile);

/// Replaces the file whole, or leaves it as it was: 29 with the path.
void WriteMachineProfile(const std::vector<ProfileEntry>& entries, bool addressProfile);

}  // namespace Vantorel::Stratova
