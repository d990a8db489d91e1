#include "Core/requests/PluginImageFile.h"

#include <cstring>

#include "Common/LittleEndian.h"
#include "Core/requests/FirmwareImageFile.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

constexpr size_t kChecksumStart = 8;
constexpr size_t kHeaderSize = 28;

[[noreturn]] void Invalid(std::string_view reason) {
    throw ErrorRecord(ErrorCode::InvalidPluginImage, reason);
}

}  // namespace

PluginImage ReadPluginImageFile(std::string_view bytes) {
    if (bytes.size() < 4) {
        Invalid("CRC Value is not present");
    }
    if (bytes.size() < kChecksumStart) {
        Invalid("Firmware CRC Value is not present");
    }
    ByteReader reader(bytes);
    const auto fileChecksum = reader.Read<uint32_t>();
    if (ImageChecksum(bytes.substr(kChecksumStart)) != fileChecksum) {
        Invalid("file corrupt, CRC error");
    }
    if (bytes.size() < kHeaderSize) {
        Invalid("Invalid file length");
    }
    PluginImage image;
    image.firmwareChecksum = reader.Read<uint32_t>();
    image.firmwareVersion = reader.Read<uint32_t>();
    image.controllerType = reader.Read<uint32_t>();
    image.loadAddress = reader.Read<uint32_t>();
    reader.Read<uint32_t>();  // reserved
    const auto count = reader.Read<int32_t>();
    if (count < 0 || static_cast<size_t>(count) > reader.Remaining() / 4) {
        Invalid("Invalid file length");
    }
    image.words.resize(static_cast<size_t>(count));
    if (count > 0) {
        std::memcpy(image.words.data(), reader.ReadBytes(4 * image.words.size()).data(), 4 * image.words.size());
    }
    return image;
}

}  // namespace Vantorel::Stratova
