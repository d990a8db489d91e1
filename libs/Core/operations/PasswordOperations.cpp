#include "Core/operations/PasswordOperations.h"

#include <fmt/format.h>

#include "Common/CMD5.h"
#include "Common/Text.h"
#include "Core/operations/Guards.h"
#include "Core/requests/ParameterCommands.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {
namespace {

constexpr size_t kWords = CMD5::Words().size();

CMD5::Words DigestOf(std::string_view password) {
    return CMD5(ToUpper(password)).GetDigestWords();
}

std::string WordName(size_t word) {
    return fmt::format("NLPW{}", word);
}

}  // namespace

void SetPassword(uint32_t controller, std::string_view oldPassword, std::string_view newPassword) {
    const CMD5::Words oldWords = DigestOf(oldPassword);
    const CMD5::Words newWords = DigestOf(newPassword);
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    DriveRecord& drive = ConnectedDrive(controller);
    ParameterValue record{};
    CMD5::Words stored{};
    for (size_t word = 0; word < kWords; ++word) {
        ReadControllerParameter(drive, 0, WordName(word), record);
        stored[word] = static_cast<uint32_t>(record.value.integerValue);
    }
    if (stored != oldWords) {
        throw ErrorRecord(ErrorCode::PasswordMismatch);
    }
    // Each write takes the type and limits of the last word read.
    for (size_t word = 0; word < kWords; ++word) {
        SetField(record.name, WordName(word));
        record.value.integerValue = static_cast<int32_t>(newWords[word]);
        WriteControllerParameter(drive, 0, record);
    }
}

}  // namespace Vantorel::Stratova
