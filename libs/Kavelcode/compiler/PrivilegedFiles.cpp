// The include files of the system's own libraries, which alone may use the embedded command and array parameters
// without bounds. Such a file is known by its name and proven by the stamp written into its source.

#include <fmt/printf.h>

#include <array>

#include "Common/NumberText.h"
#include "Common/PathText.h"
#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Kavelcode {

namespace {

/// The privileged include sources, as their users name them.
constexpr std::array<std::string_view, 3> kPrivilegedIncludeTable = {"sysmotion.kvi", "systasks.kvi", "sysservice.kvi"};

constexpr std::string_view kStampEnd = "_FILE_CRC_";
constexpr size_t kStampDigits = 8;
constexpr uint32_t kStampStart = 0xFFFF;
constexpr uint32_t kStampPolynomial = 0x1021;

}  // namespace

void UpdateStampCrc(uint32_t& crc, uint8_t byte) {
    // A 16-bit step whose bits above the sixteenth are kept: the whole 32-bit value is the stamp.
    crc ^= static_cast<uint32_t>(byte) << 8;
    for (int bit = 0; bit < 8; ++bit) {
        crc = (crc & 0x8000) != 0 ? (crc << 1) ^ kStampPolynomial : crc << 1;
    }
}

Compilation::Privilege Compilation::CheckPrivilegedFile() {
    const std::string path = ToLower(diagnostics_.Place().currentName);
    if (privilegedFiles_.contains(path)) {
        return Privilege::Granted;
    }
    const std::string fileName(FileNameOf(path));
    for (const std::string_view entry : kPrivilegedIncludeTable) {
        if (ToLower(std::string(entry.substr(0, entry.size() - 4)) + ".basi") != fileName) {
            continue;
        }
        if (!CheckFileStamp()) {
            return Privilege::Refused;
        }
        privilegedFiles_.insert(path);
        return Privilege::Granted;
    }
    return Privilege::UserFile;
}

bool Compilation::CheckFileStamp() {
    const std::string& name = diagnostics_.Place().displayName;
    const std::optional<std::string> content = Platform::ReadFile(name);
    if (!content) {
        diagnostics_.Unrecoverable(fmt::sprintf("Cannot open file %s", name));
    }
    const std::string_view text = *content;
    const auto corrupted = [&] {
        Error("Corrupted CRC field in file %s", name);
        return false;
    };
    uint32_t crc = kStampStart;
    std::optional<uint32_t> stamp;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        UpdateStampCrc(crc, static_cast<uint8_t>(c));
        if (c != '@') {
            continue;
        }
        // "@", eight hexadecimal digits, "@" and the closing word; the digits and the word are not summed.
        if (stamp || text.size() - at < 1 + kStampDigits + 1 + kStampEnd.size()) {
            return corrupted();
        }
        const std::string_view digits = text.substr(at + 1, kStampDigits);
        const std::optional<uint64_t> value = WholeUnsigned(digits, 16);  // eight digits: it fits 32 bits
        if (!value) {
            return corrupted();
        }
        at += 1 + kStampDigits;
        if (text[at] != '@') {
            return corrupted();
        }
        UpdateStampCrc(crc, '@');
        if (text.substr(at + 1, kStampEnd.size()) != kStampEnd) {
            return corrupted();
        }
        at += kStampEnd.size();
        stamp = static_cast<uint32_t>(*value);
    }
    if (!stamp) {
        Error("The EXECUTE_QEL_EMBEDDED_COMMAND command is not permitted inside the user file %s", name);
        return false;
    }
    if (*stamp != crc) {
        diagnostics_.Unrecoverable(fmt::sprintf("Embedded include file %s failed CRC", name));
    }
    return true;
}

void Compilation::GenEmbeddedCommandStart(SemanticValue& result) {
    result.integer = 0;
    if (settings_.quick) {
        diagnostics_.Unrecoverable("The EXECUTE_QEL_EMBEDDED_COMMAND command is not permitted in a quick compile file");
    }
    // Only where code is written: a refusal is then made once, not again in the other pass.
    if (!Gate()) {
        return;
    }
    const Privilege privilege = CheckPrivilegedFile();
    if (privilege == Privilege::UserFile) {
        Error("The EXECUTE_QEL_EMBEDDED_COMMAND command is not permitted inside the user file %s",
              diagnostics_.Place().displayName);
    }
    if (privilege != Privilege::Granted) {
        return;
    }
    BeginCommandStatement();
    result.integer = 1;
}

void Compilation::GenEmbeddedCommand(const SemanticValue& start, const std::string& first, const std::string& second) {
    if (start.integer == 1) {
        EndCommandStatement("exeembfunc", "\tEXEEMBFUNC " + first + ", " + second);
    }
}

}  // namespace Vantorel::Kavelcode
