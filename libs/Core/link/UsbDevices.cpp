#include "Core/link/UsbDevices.h"

#include <algorithm>
#include <system_error>

#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

/// In the order in which a device id is looked for in a path.
constexpr UsbProduct kUsbProducts[] = {
    {"pid_8005", 1, 0, 1, 2},
    {"pid_8008", 2, 2, 0, std::nullopt},
    {"pid_8009", 3, 0, 1, std::nullopt},
    {"pid_8007", 2, 2, 0, std::nullopt},
};

namespace DeviceControl {
constexpr uint32_t kSetup = 0x220020;
constexpr uint32_t kFlushes[] = {0x220024, 0x220028, 0x220030};
}  // namespace DeviceControl

constexpr char kSetupRequest[10] = {0x02, 0x00, 0x01, 0x60, 0x03};

bool IsFirstKind(const UsbDeviceNode& node) {
    return node.product != nullptr && node.product->kind == 1;
}

/// Counts the nodes, up to the first that is not open or for which `step` fails.
template <class Step>
uint32_t CountWhile(std::list<UsbDeviceNode>& nodes, Step step) {
    uint32_t count = 0;
    for (UsbDeviceNode& node : nodes) {
        if (!node.device.IsOpen() || (IsFirstKind(node) && !step(node))) {
            break;
        }
        ++count;
    }
    return count;
}

bool Reads(const UsbDeviceNode& node, PipeNumber pipe, uint32_t count) {
    return node.device.Read(pipe, count).error == 0;
}

}  // namespace

const UsbProduct* FindUsbProduct(std::string_view devicePath) {
    const auto* product = std::ranges::find_if(
        kUsbProducts, [&](const UsbProduct& row) { return devicePath.find(row.marker) != std::string_view::npos; });
    return product != std::end(kUsbProducts) ? product : nullptr;
}

std::string UsbDeviceId(std::string_view devicePath) {
    for (const UsbProduct& row : kUsbProducts) {
        const std::string marker = std::string(row.marker) + "#";
        const size_t found = devicePath.find(marker);
        if (found != std::string_view::npos) {
            const std::string_view rest = devicePath.substr(found + marker.size());
            return std::string(rest.substr(0, rest.find('#')));
        }
    }
    return {};
}

uint32_t UsbDeviceList::Enumerate() {
    complete_ = true;
    uint32_t count = 0;
    for (const std::string& path : Platform::EnumerateDevices(Platform::DeviceClass::Usb)) {
        const UsbProduct* product = FindUsbProduct(path);
        if (product == nullptr) {
            continue;  // another maker's device
        }
        UsbDeviceNode& node = nodes_.emplace_front(UsbDeviceNode{path, product, {}});
        try {
            node.device = Platform::Device(Platform::DeviceClass::Usb, path);
        } catch (const std::system_error&) {
            complete_ = false;
            break;
        }
        ++count;
    }
    enumerated_ = count;
    return count;
}

uint32_t UsbDeviceList::Close() {
    const auto count = static_cast<uint32_t>(nodes_.size());
    nodes_.clear();
    return count;
}

uint32_t UsbDeviceList::SendSetup() {
    return CountWhile(nodes_, [](const UsbDeviceNode& node) {
        return node.device.Control(DeviceControl::kSetup, {kSetupRequest, sizeof kSetupRequest}, 0).error == 0;
    });
}

uint32_t UsbDeviceList::Flush() {
    return CountWhile(nodes_, [](const UsbDeviceNode& node) {
        for (const uint32_t code : DeviceControl::kFlushes) {
            node.device.Control(code, {}, 0);  // whose outcome tells nothing
        }
        return Reads(node, *node.product->third, 2) && Reads(node, node.product->input, 9) &&
               Reads(node, node.product->input, 9);
    });
}

uint32_t UsbDeviceList::Open() {
    const uint32_t enumerated = Enumerate();
    const uint32_t setUp = SendSetup();
    const uint32_t flushed = Flush();
    if (!complete_ || enumerated != setUp || enumerated != flushed) {
        throw ErrorRecord(ErrorCode::UsbSetupFailed, "Unknown");
    }
    return enumerated;
}

UsbDeviceList& UsbConnectionDevices() {
    static auto* const devices = new UsbDeviceList;  // outlives every static that may still use it
    return *devices;
}

UsbDeviceList& UsbIdentifyDevices() {
    static auto* const devices = new UsbDeviceList;
    return *devices;
}

}  // namespace Vantorel::Stratova
