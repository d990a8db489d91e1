/*
 * Tests the listing and use of devices against Unix sockets in a temporary folder, which the
 * STRATOVA_DEVICES variable names. A socket in the sub-folder "usb" is a device of that class, and
 * its file name is the device's name. FarEnd plays the device on a thread of its own, while the
 * test calls Device from the main thread. A request is three words and then its bytes; an answer
 * is an error number, a count and then its bytes.
 */
#include "Platform/Device.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "support/TemporaryFolder.h"

namespace Vantorel::Platform {
namespace {

/// A far end that answers each message it gets with what `answer` makes of it, or closes when that is empty.
class FarEnd {
public:
    // The socket is bound and listening before the thread starts, so a Device may connect as soon
    // as the constructor returns. One connection is accepted in the far end's whole life.
    FarEnd(const std::string& path, std::function<std::string(const std::string&)> answer)
        : listener_(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)) {
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        path.copy(name.sun_path, sizeof name.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&name), sizeof name) != 0 || ::listen(listener_, 1)) {
            throw std::system_error(errno, std::generic_category());
        }
        thread_ = std::thread([this, answer = std::move(answer)] {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // Each recv takes one whole message, since SOCK_SEQPACKET keeps messages apart; one
            // longer than this room would be cut off.
            char room[256];
            for (ssize_t length; (length = ::recv(connection, room, sizeof room, 0)) > 0;) {
                const std::string reply = answer(std::string(room, static_cast<size_t>(length)));
                if (reply.empty()) {
                    break;
                }
                ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        });
    }
    // The thread ends once a client has connected and then left, or has been given an empty
    // answer. A test must therefore open a Device on each far end, or this join waits forever.
    ~FarEnd() {
        thread_.join();
        ::close(listener_);
    }

private:
    int listener_;
    std::thread thread_;
};

// Puts each word in as four bytes in the machine's own order: Words({0, 2}, "ok") is ten bytes
// long.
std::string Words(std::initializer_list<uint32_t> words, std::string_view bytes = {}) {
    std::string message;
    for (const uint32_t word : words) {
        message.append(reinterpret_cast<const char*>(&word), 4);
    }
    return message.append(bytes);
}

struct Devices : testing::Test {
    Testing::TemporaryFolder folder;

    void SetUp() override {
        ::setenv("STRATOVA_DEVICES", folder.Path().c_str(), 1);
        std::filesystem::create_directories(folder.PathOf("usb"));
    }
};

TEST_F(Devices, AreFoundInTheOrderOfTheirNamesAndNotWithoutTheirFolder) {
    // B is made before A, so the sorted list cannot come from the order of creation.
    const FarEnd b(folder.PathOf("usb/pid_8009#B#0"), [](const std::string&) { return ""; });
    const FarEnd a(folder.PathOf("usb/pid_8009#A#0"), [](const std::string&) { return ""; });
    folder.Write("usb/notes.txt", "not a device");
    EXPECT_EQ(EnumerateDevices(DeviceClass::Usb), (std::vector<std::string>{"pid_8009#A#0", "pid_8009#B#0"}));
    EXPECT_EQ(EnumerateDevices(DeviceClass::Firewire), std::vector<std::string>{});
    // Opening must not throw, and these two short connections also let the threads of `a` and `b`
    // end.
    Device(DeviceClass::Usb, "pid_8009#A#0");
    Device(DeviceClass::Usb, "pid_8009#B#0");
    EXPECT_THROW(Device(DeviceClass::Usb, "pid_8009#C#0"), std::system_error);
    ::unsetenv("STRATOVA_DEVICES");
    EXPECT_EQ(EnumerateDevices(DeviceClass::Usb), std::vector<std::string>{});
}

TEST_F(Devices, SayEachCallInOneMessageAndTakeTheAnswer) {
    std::vector<std::string> heard;
    {
        const FarEnd far(folder.PathOf("usb/d"), [&](const std::string& message) {
            heard.push_back(message);
            switch (heard.size()) {
            case 1:
                return Words({0, 3});  // three of the five bytes written
            case 2:
                return Words({0, 2}, "ok");
            default:
                return Words({ETIMEDOUT, 0});
            }
        });
        // Declared after `far`, the device goes first at the end of the block. That closes the
        // connection, which ends the far end's loop and lets its destructor join.
        const Device device(DeviceClass::Usb, "d");
        const Device::Outcome written = device.Write(1, "12345");
        EXPECT_EQ(written.error, 0);
        EXPECT_EQ(written.count, 3U);
        EXPECT_EQ(device.Read(0, 36).bytes, "ok");
        EXPECT_EQ(device.Control(0x220038, Words({10'000'000}), 0).error, ETIMEDOUT);
    }
    // `heard` is filled on the far end's thread, so it is read only after the block above has
    // joined that thread. A write begins with 1 and a read with 2, followed by the first argument
    // and the length; a control call begins with its code.
    EXPECT_EQ(heard, (std::vector<std::string>{Words({1, 1, 5}, "12345"), Words({2, 0, 36}),
                                               Words({0x220038, 0, 0}, Words({10'000'000}))}));
}

TEST_F(Devices, TakeAMalformedAnswerOrALostConnectionForAnInputOutputError) {
    int calls = 0;
    const FarEnd far(folder.PathOf("usb/d"), [&](const std::string&) {
        switch (++calls) {
        case 1:
            // The length is given because the zero bytes would otherwise end the text after its
            // first character.
            return std::string("\1\0\0", 3);  // shorter than a header
        case 2:
            return Words({0, 4}, "ab");  // fewer bytes than it counts
        case 3:
            // The count agrees with the bytes here; the answer is wrong only because the read
            // asked for 4.
            return Words({0, 9}, "123456789");  // more than was asked for
        default:
            return std::string();  // closes
        }
    });
    const Device device(DeviceClass::Usb, "d");
    // The fifth call finds the far end already gone, and must fail like the others.
    for (int call = 0; call < 5; ++call) {
        EXPECT_EQ(device.Read(0, 4).error, EIO) << call;
    }
}

}  // namespace
}  // namespace Vantorel::Platform
