/*
 * Finds device sockets in a folder per device class and exchanges messages with them. The folder's
 * root comes from an environment variable, read anew at each use. Write, Read and Control all go
 * through Call, which sends one message of three words and the input, then waits for one answer of
 * two words and any output. Failures while connecting are thrown, whereas those of a call come
 * back as an errno value in its outcome.
 */
#include "Platform/Device.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Vantorel::Platform {
namespace {

constexpr uint32_t kWrite = 1;
constexpr uint32_t kRead = 2;
constexpr size_t kHeaderSize = 12;
constexpr size_t kAnswerHeaderSize = 8;
/// Room for the longest answer that any caller asks for, with its header.
constexpr size_t kAnswerRoom = 64 * 1024;

// An unset or empty variable gives an empty path, which callers must test: enumeration then finds
// nothing and opening fails with ENOENT.
std::filesystem::path ClassFolder(DeviceClass deviceClass) {
    const char* root = std::getenv("STRATOVA_DEVICES");
    if (root == nullptr || *root == '\0') {
        return {};
    }
    return std::filesystem::path(root) / (deviceClass == DeviceClass::Usb ? "usb" : "1394");
}

// Lowest byte first, whatever the host's byte order: 0x0102 becomes 02 01 00 00.
void PutWord(std::string& bytes, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>(word >> shift));
    }
}

uint32_t WordAt(const char* bytes) {
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        // Without the cast to uint8_t, a byte of 0x80 or more could be sign-extended and overwrite
        // the higher bits.
        word = word << 8 | static_cast<uint8_t>(bytes[i]);
    }
    return word;
}

}  // namespace

std::vector<std::string> EnumerateDevices(DeviceClass deviceClass) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = ClassFolder(deviceClass);
    std::error_code error;
    if (folder.empty()) {
        return paths;
    }
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_socket(error)) {
            paths.push_back(entry.path().filename().string());
        }
    }
    std::ranges::sort(paths);
    return paths;
}

// SOCK_SEQPACKET keeps message boundaries, so one send is one request and one receive one answer.
// If the constructor throws later on, the connection member still closes the socket.
Device::Device(DeviceClass deviceClass, std::string_view path)
    : connection_(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)) {
    if (!connection_.IsOpen()) {
        ThrowLastSystemError();
    }
    const std::string address = (ClassFolder(deviceClass) / path).string();
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    // The address must be shorter than sun_path so that a zero byte remains behind it. Without the
    // test for an empty folder, the path would be looked up in the working directory.
    if (ClassFolder(deviceClass).empty() || address.size() >= sizeof name.sun_path) {
        throw std::system_error(ENOENT, std::generic_category());
    }
    address.copy(name.sun_path, address.size());
    if (::connect(connection_.Number(), reinterpret_cast<const sockaddr*>(&name), sizeof name) != 0) {
        ThrowLastSystemError();
    }
}

Device::Outcome Device::Write(uint32_t pipe, std::string_view bytes) const {
    return Call(kWrite, pipe, static_cast<uint32_t>(bytes.size()), bytes);
}

Device::Outcome Device::Read(uint32_t pipe, uint32_t count) const {
    return Call(kRead, pipe, count, {});
}

Device::Outcome Device::Control(uint32_t code, std::string_view input, uint32_t outputCount) const {
    return Call(code, 0, outputCount, input);
}

Device::Outcome Device::Call(uint32_t operation, uint32_t pipe, uint32_t count, std::string_view input) const {
    if (!IsOpen()) {
        return {EBADF};
    }
    std::string message;
    message.reserve(kHeaderSize + input.size());
    PutWord(message, operation);
    PutWord(message, pipe);
    PutWord(message, count);
    message.append(input);
    ssize_t sent = 0;
    do {
        // MSG_NOSIGNAL makes a vanished far end an error here instead of a SIGPIPE that would end
        // the process.
        sent = ::send(connection_.Number(), message.data(), message.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(message.size())) {
        return {EIO};
    }
    std::string answer(kAnswerRoom, '\0');
    ssize_t received = 0;
    do {
        // MSG_TRUNC returns the message's real length even when it exceeds the buffer, so the
        // check below can refuse a cut-off answer.
        received = ::recv(connection_.Number(), answer.data(), answer.size(), MSG_TRUNC);
    } while (received < 0 && errno == EINTR);
    if (received < static_cast<ssize_t>(kAnswerHeaderSize) || static_cast<size_t>(received) > answer.size()) {
        return {EIO};
    }
    // The answer starts with the error word, followed by the count.
    Outcome outcome{static_cast<int>(WordAt(answer.data())), WordAt(answer.data() + 4)};
    const size_t output = static_cast<size_t>(received) - kAnswerHeaderSize;
    // An answer to a write carries no output, and its count may fall short of the request.
    // Otherwise the count must equal the output received: a read of up to 64 bytes that yields 10
    // arrives as 18 bytes with a count of 10.
    if (operation == kWrite) {
        if (output != 0 || outcome.count > count) {
            return {EIO};
        }
    } else if (output != outcome.count || outcome.count > count) {
        return {EIO};
    } else {
        outcome.bytes = answer.substr(kAnswerHeaderSize, output);
    }
    return outcome;
}

}  // namespace Vantorel::Platform
