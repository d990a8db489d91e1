#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ControllerModel.h"

// Simulated USB controllers and a simulated FireWire bus, as the library's device interface reaches them: message
// sockets in the folders usb/ and 1394/ of a devices folder. The far end plays the driver: it owns the pipes, the
// read time-out and the bus. The controllers answer through the same model as on Ethernet.

namespace Vantorel::Simulator {

/// What goes wrong on the way to and from one USB device.
struct UsbFaults {
    uint32_t busyReplies = 0;  ///< so many requests are answered busy and not run
    uint32_t busyMilliseconds = 1;
    std::deque<uint32_t> replyCodes;               ///< the next requests are answered with these codes and not run
    size_t readPiece = 0;                          ///< a read gives at most so many bytes; 0 for all that is asked
    size_t writePiece = 0;                         ///< a write takes at most so many bytes; 0 for all
    int readError = 0;                             ///< the next read fails with this errno
    bool refuseSetup = false;                      ///< the set-up request fails
    bool takeOtherAddress = false;                 ///< a new IP address is taken one higher than it was sent
    std::vector<uint16_t> refusedSetupOperations;  ///< network set-up operations answered with a wrong code
};

/// One USB device interface.
struct UsbDevice {
    std::string path;  ///< the socket's name, "vid_0000&pid_8009#SERIAL#0" and the like
    ControllerModel model{"", 0};
    float amplifierSize = 10;  ///< as the identify reports it
    bool opens = true;         ///< a device that refuses to be opened
};

/// The FireWire bus: one node word each, and the identity of the controllers by slot.
struct FirewireBus {
    std::vector<uint32_t> nodes;
    std::map<uint32_t, uint32_t> identities;
    bool valid = true;  ///< whether the node list counts
    bool fails = false;
};

/// What one device was asked, in order.
struct DeviceCall {
    uint32_t operation;  ///< 1 write, 2 read, else the device-control code
    uint32_t pipe;
    uint32_t count;
    /// For a write that completed a request: its code, with the set-up operation in the upper half for 0x2000, and
    /// its sequence number.
    std::optional<std::pair<uint32_t, uint32_t>> request;
};

class DeviceSimulator {
public:
    /// Serves the devices under `folder`, which it makes, until it is destroyed.
    DeviceSimulator(std::string folder, std::vector<UsbDevice> devices, std::optional<FirewireBus> bus = {});
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;
    ~DeviceSimulator();

    template <class Look>
    auto With(size_t device, Look&& look) {
        const std::scoped_lock lock(mutex_);
        return look(Model(device));
    }

    void SetFaults(size_t device, UsbFaults faults);
    std::vector<DeviceCall> Calls(size_t device);
    void ForgetCalls();
    /// The read time-out in force, in units of 100 ns.
    uint32_t ReadTimeout(size_t device);
    std::vector<std::vector<uint32_t>> BusRequests();

private:
    struct Served;

    ControllerModel& Model(size_t device);
    void Accept();
    void Converse(int connection, size_t device);
    std::string Call(size_t device, std::string_view message);
    std::string Write(Served& served, uint32_t pipe, std::string_view bytes);
    std::string Read(Served& served, uint32_t pipe, uint32_t count, std::unique_lock<std::mutex>& lock);
    std::string Control(Served& served, uint32_t code, std::string_view input, uint32_t count);
    std::string AnswerBus(std::string_view input);
    std::string Respond(Served& served, std::string_view request);
    std::string RespondSetup(Served& served, std::string_view request);

    std::string folder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Served>> devices_;
    std::optional<FirewireBus> bus_;
    std::vector<std::vector<uint32_t>> busRequests_;
    std::vector<int> listeners_;  ///< by device, the bus last; -1 for one that refuses
    std::vector<int> connections_;
    std::vector<std::thread> conversations_;
    int wake_ = -1;
    bool stopping_ = false;
    std::thread acceptor_;
};

}  // namespace Vantorel::Simulator
