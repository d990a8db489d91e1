#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Device.h"

// The bulk-transfer devices of USB controllers. A device's product id tells its kind, and the kind which pipe takes
// requests and which gives replies.

namespace Vantorel::Stratova {

/// The number in a pipe's name: 0 for "Pipe00".
using PipeNumber = uint32_t;

/// What a product id says about a device.
struct UsbProduct {
    std::string_view marker;  ///< what the device path holds, such as "pid_8005"
    uint32_t kind;
    PipeNumber input;                 ///< replies are read from it
    PipeNumber output;                ///< requests are written to it
    std::optional<PipeNumber> third;  ///< read by the flush sequence
};

/// The product of a device path, or none for a foreign device.
const UsbProduct* FindUsbProduct(std::string_view devicePath);

/// The part of a device path that names the controller: what follows the first product marker and "#", up to the
/// next "#". Empty for a foreign path.
std::string UsbDeviceId(std::string_view devicePath);

/// One opened device interface.
struct UsbDeviceNode {
    std::string path;
    const UsbProduct* product = nullptr;
    Platform::Device device;
};

/// The driver's read time-out while the library waits for a long result, and otherwise; in the driver's units.
inline constexpr uint32_t kLongReadTimeout = 10'000'000;
inline constexpr uint32_t kNormalReadTimeout = 20'000'000;

/// The devices of one enumeration, newest first: the last device of the folder heads the list.
class UsbDeviceList {
public:
    /// Opens the devices that are there now. Gives the number counted, which leaves out foreign devices; a device
    /// that cannot be opened ends the enumeration and stays in the list, unopened, and `complete` becomes false.
    uint32_t Enumerate();

    /// Closes every device and empties the list; gives the number of nodes.
    uint32_t Close();

    /// Sends the set-up request to each device of the first kind; counts nodes until one is not open or refuses.
    uint32_t SendSetup();

    /// Flushes each device of the first kind; counts nodes until one is not open or a read of the flush fails.
    uint32_t Flush();

    /// Enumerates, sets up and flushes, and throws 18 "Unknown" unless all three count the same and every device
    /// opened. Gives the number of devices.
    uint32_t Open();

    /// The number that the last enumeration counted.
    uint32_t Enumerated() const { return enumerated_; }
    bool Empty() const { return nodes_.empty(); }
    std::list<UsbDeviceNode>& Nodes() { return nodes_; }

private:
    std::list<UsbDeviceNode> nodes_;
    bool complete_ = true;
    uint32_t enumerated_ = 0;
};

/// The devices that the network open connects to, and those that the USB identify and set-up address.
UsbDeviceList& UsbConnectionDevices();
UsbDeviceList& UsbIdentifyDevices();

}  // namespace Vantorel::Stratova
