#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Descriptor.h"

// The drivers of the USB and FireWire links. Each device is a message socket whose far end plays the driver: every
// call is one message and is answered by one. docs/devices.md describes the messages for a bridge to real hardware.

namespace Vantorel::Platform {

enum class DeviceClass {
    Usb,       ///< a bulk-transfer interface of a USB controller
    Firewire,  ///< the 1394 bus
};

/// The paths of the devices of a class that are there now, in the byte order of their names.
std::vector<std::string> EnumerateDevices(DeviceClass deviceClass);

/// One opened device, which serves all its pipes. Errors are errno values; a lost device gives EIO.
class Device {
public:
    /// Not open.
    Device() = default;
    /// Throws std::system_error when the device is not there or does not take the connection.
    Device(DeviceClass deviceClass, std::string_view path);

    bool IsOpen() const { return connection_.IsOpen(); }
    void Close() { connection_.Close(); }

    struct Outcome {
        int error = 0;       ///< 0 for done
        uint32_t count = 0;  ///< of the bytes written
        std::string bytes;   ///< that were read, or that a control request gave back
    };

    Outcome Write(uint32_t pipe, std::string_view bytes) const;
    /// At most `count` bytes; the driver decides how long to wait for them.
    Outcome Read(uint32_t pipe, uint32_t count) const;
    Outcome Control(uint32_t code, std::string_view input, uint32_t outputCount) const;

private:
    Outcome Call(uint32_t operation, uint32_t pipe, uint32_t count, std::string_view input) const;

    Descriptor connection_;
};

}  // namespace Vantorel::Platform
