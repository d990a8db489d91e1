// A machine profile, with addresses or without as the first byte says, as a user edits it; what reads is written
// back.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Core/link/MachineProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vantorel::Stratova;
    if (size == 0) {
        return 0;
    }
    const bool addressProfile = data[0] % 2 == 0;
    std::vector<ProfileEntry> entries;
    try {
        ReadProfileText({reinterpret_cast<const char*>(data) + 1, size - 1}, addressProfile, "profile.ipa", entries);
    } catch (const ErrorRecord&) {
    }
    WriteProfileText(entries, addressProfile);
    return 0;
}
