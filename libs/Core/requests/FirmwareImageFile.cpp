#include "Core/requests/FirmwareImageFile.h"

#include <fmt/printf.h>

#include "Common/LittleEndian.h"

namespace Vantorel::Stratova {
namespace {

constexpr int32_t kMaxImages = 20;
constexpr size_t kNameRoom = 50;  ///< with its NUL

std::string ReadName(ByteReader& reader) {
    std::string name;
    for (;;) {
        const char c = reader.Read<char>();
        if (c == '\0') {
            return name;
        }
        if (name.size() + 1 == kNameRoom) {
            throw FirmwareStepError(FirmwareStep::NameTooLong, "Found a load image name that is too long");
        }
        name += c;
    }
}

FirmwareImage ReadImageRecord(ByteReader& reader, std::string_view fileName) {
    FirmwareImage image;
    image.checksum = reader.Read<uint32_t>();
    image.name = ReadName(reader);
    const auto length = reader.Read<uint32_t>();
    image.family = reader.Read<uint32_t>();
    image.deviceType = reader.Read<uint32_t>();
    image.firstRevision = reader.Read<uint32_t>();
    image.lastRevision = reader.Read<uint32_t>();
    image.largeMemoryRevision = reader.Read<uint32_t>();
    reader.Read<uint32_t>();  // reserved
    if (image.family >= kFirmwareFamilies || image.deviceType >= kFirmwareDeviceTypes ||
        image.firstRevision >= kFirmwareRevisions || image.lastRevision >= kFirmwareRevisions ||
        image.firstRevision > image.lastRevision) {
        throw FirmwareStepError(
            FirmwareStep::OutOfRange,
            fmt::sprintf("Found Family Type, Drive Type, or Drive Rev. parameters out of range in %s", fileName));
    }
    image.data = reader.ReadBytes(length);
    return image;
}

}  // namespace

void UpdateImageChecksum(uint32_t& checksum, uint32_t word) {
    for (const uint32_t half : {word & 0xFFFF, word >> 16}) {
        checksum = checksum << 16 | checksum >> 16;
        checksum ^= half;
        checksum ^= (checksum & 0xFFFF) >> 8;
        checksum ^= checksum << 24;
        checksum ^= (checksum & 0xFFFF) << 9;
    }
}

uint32_t ImageChecksum(std::string_view bytes) {
    uint32_t checksum = 0;
    for (size_t offset = 0; offset < bytes.size(); offset += 4) {
        UpdateImageChecksum(checksum, PaddedWordAt(bytes, offset));
    }
    return checksum;
}

void ReportImageReadError() {
    throw FirmwareStepError(FirmwareStep::ReadError, "Error reading \".lodv\" file/n");
}

std::optional<size_t> FirmwareImageFile::Select(uint32_t family, uint32_t deviceType, uint32_t revision) const {
    if (family >= kFirmwareFamilies || deviceType >= kFirmwareDeviceTypes || revision >= kFirmwareRevisions) {
        return std::nullopt;
    }
    return selection[family][deviceType][revision];
}

FirmwareImageFile ReadFirmwareImageFile(std::string_view bytes, std::string_view fileName) {
    if (bytes.size() < 8) {
        ReportImageReadError();
    }
    const uint32_t fileChecksum = PaddedWordAt(bytes, 0);
    if (ImageChecksum(bytes.substr(4)) != fileChecksum) {
        throw FirmwareStepError(FirmwareStep::FileChecksum, fmt::sprintf("Image file %s is corrupted", fileName));
    }
    const auto count = static_cast<int32_t>(PaddedWordAt(bytes, 4));
    if (count > kMaxImages) {
        throw FirmwareStepError(FirmwareStep::TooManyImages,
                                fmt::sprintf("Too many images to process in %s", fileName));
    }

    FirmwareImageFile file;
    ByteReader reader(bytes.substr(8));
    try {
        for (int32_t index = 0; index < count; ++index) {
            const FirmwareImage& image = file.images.emplace_back(ReadImageRecord(reader, fileName));
            for (uint32_t revision = image.firstRevision; revision <= image.lastRevision; ++revision) {
                file.selection[image.family][image.deviceType][revision] = file.images.size() - 1;
            }
        }
    } catch (const ByteReader::EndOfData&) {
        ReportImageReadError();
    }
    for (const FirmwareImage& image : file.images) {
        // A length that is no multiple of 4 takes in the first bytes of what follows, as the images were made so.
        const size_t start = static_cast<size_t>(image.data.data() - bytes.data());
        const size_t wordsEnd = start + (image.data.size() + 3) / 4 * 4;
        if (ImageChecksum(bytes.substr(start, wordsEnd - start)) != image.checksum) {
            throw FirmwareStepError(FirmwareStep::ImageChecksum,
                                    fmt::sprintf("Failed to verify the checksum for %s", image.name));
        }
    }
    return file;
}

}  // namespace Vantorel::Stratova
