/*
 * Reads and writes the text profile in the application data folder that lists the controllers to
 * connect. Reading prefers the address profile to the plain one, takes the text line by line and
 * cuts each line into fields from the left. The order of entries matters, since the network open
 * uses an entry's place as its controller number. Writing does not check names or addresses, so
 * they must have passed the fault checks before, or the file may not read back.
 */
#include "Core/link/MachineProfile.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "Common/PathText.h"
#include "Common/Text.h"
#include "Core/state/Settings.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

// '#' ends a field but is not skipped after it, so once a comment is reached each further token of
// the line is empty.
constexpr std::string_view kFieldEnds = " \t\n\r#";
constexpr std::string_view kAddressProfile = "addressProfile.ipa";
constexpr std::string_view kProfile = "profile.ipa";

std::string ProfilePath(bool addressProfile) {
    const std::string folder = GetApplicationDataDir();
    const std::string_view name = addressProfile ? kAddressProfile : kProfile;
    // Without a folder the bare name only serves error messages, since both reading and writing
    // refuse to touch a file then.
    return folder.empty() ? std::string(name) : JoinPath(folder, name);
}

/// Why a text cannot stand in a profile as one field of at most `longest` characters. The reader takes any white
/// space before a field as part of the gap, so a field may not begin with any.
std::optional<std::string> ProfileFieldFault(std::string_view text, size_t longest) {
    if (text.empty()) {
        return "is empty";
    }
    if (text.size() > longest) {
        return fmt::format("is longer than {} characters", longest);
    }
    if (text.find_first_of(kFieldEnds) != text.npos) {
        return "holds a blank, a tab, a line end or '#'";
    }
    if (kWhiteSpace.find(text.front()) != kWhiteSpace.npos) {
        return "begins with white space";
    }
    return std::nullopt;
}

/// Reads one line into an entry, or gives false for a line that is not one.
bool ReadEntry(std::string_view line, bool addressProfile, ProfileEntry& entry) {
    // Fields come off the front in file order, so these calls cannot be swapped. Text after the
    // last expected field is not looked at; a plain profile may therefore hold an ADDRESS.
    entry.name = NextProfileToken(line);
    if (!IsValidProfileName(entry.name) || NextProfileToken(line) != "COMMTYPE") {
        return false;
    }
    // The type is matched in upper or lower case, unlike the keywords around it.
    const std::string type = ToUpper(NextProfileToken(line));
    if (type != "ETHERNET" && type != "USB") {
        return false;
    }
    entry.type = type == "USB" ? LinkType::Usb : LinkType::Ethernet;
    if (addressProfile) {
        if (NextProfileToken(line) != "ADDRESS") {
            return false;
        }
        entry.address = NextProfileToken(line);
        return IsValidProfileAddress(entry.address);
    }
    return true;
}

}  // namespace

std::string_view NextProfileToken(std::string_view& line) {
    line = TrimLeft(line, kWhiteSpace);
    // When nothing ends the field, npos is cut down to the length of the line. "DNAME X1 # spare"
    // gives "DNAME", then "X1", then empty tokens.
    const std::string_view token = line.substr(0, std::min(line.find_first_of(kFieldEnds), line.size()));
    line = TrimLeft(line.substr(token.size()), " \t\n");
    return token;
}

void ReadProfileText(std::string_view text, bool addressProfile, std::string_view path,
                     std::vector<ProfileEntry>& entries) {
    for (int number = 1; !text.empty(); ++number) {
        std::string_view line = TakeLine(text);
        const std::string_view keyword = NextProfileToken(line);
        if (keyword.empty()) {
            continue;
        }
        ProfileEntry entry;
        // The limit covers entries that were in the vector before the call. Blank and comment
        // lines after the last permitted entry still pass.
        if (keyword != "DNAME" || entries.size() == kMaxProfileEntries || !ReadEntry(line, addressProfile, entry)) {
            throw ErrorRecord(ErrorCode::FileLineError, fmt::format("{} | {}", path, number));
        }
        entries.push_back(std::move(entry));
    }
}

std::string WriteProfileText(const std::vector<ProfileEntry>& entries, bool addressProfile) {
    std::string text = "\n#DRIVES\n";
    for (const ProfileEntry& entry : entries) {
        text.append("\tDNAME\t").append(entry.name).append("\tCOMMTYPE\t");
        // In the address profile, ETHERNET is followed by two tabs and USB by one. The reader
        // skips any run of them, so both read alike.
        text.append(entry.type == LinkType::Ethernet ? "ETHERNET\t" : "USB");
        if (addressProfile) {
            text.append("\tADDRESS\t").append(entry.address);
        }
        text.append("\n");
    }
    return text.append("\n");
}

std::optional<std::string> ProfileNameFault(std::string_view name) {
    return ProfileFieldFault(name, kMaxProfileNameLength);
}

std::optional<std::string> ProfileAddressFault(std::string_view address) {
    return ProfileFieldFault(address, kMaxProfileAddressLength);
}

bool MachineProfile::Has(LinkType type) const {
    return std::ranges::any_of(entries, [&](const ProfileEntry& entry) { return entry.type == type; });
}

void ReadMachineProfile(MachineProfile& profile) {
    // Emptied first, so that after an error the profile holds entries of this file alone.
    profile = {};
    if (GetApplicationDataDir().empty()) {
        return;
    }
    for (const bool addressProfile : {true, false}) {
        const std::string path = ProfilePath(addressProfile);
        if (const std::optional<std::string> text = Platform::ReadFile(path)) {
            // Both flags are set before the parse, so a caller that catches the line error still
            // knows which profile was read. A readable file without entries also ends the search.
            profile.found = true;
            profile.withAddresses = addressProfile;
            ReadProfileText(*text, addressProfile, path, profile.entries);
            return;
        }
    }
}

void WriteMachineProfile(const std::vector<ProfileEntry>& entries, bool addressProfile) {
    const std::string path = ProfilePath(addressProfile);
    // The folder is tested first, so that no file is written under the bare name in the current
    // directory.
    if (GetApplicationDataDir().empty() || !Platform::ReplaceFile(path, WriteProfileText(entries, addressProfile))) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, path);
    }
}

}  // namespace Vantorel::Stratova
