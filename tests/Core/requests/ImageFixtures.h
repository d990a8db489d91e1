#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/LittleEndian.h"
#include "Core/requests/FirmwareImageFile.h"

// Small firmware and plug-in image files, whole or damaged on purpose.

namespace Vantorel::Stratova {

struct ImageSpec {
    std::string name = "image";
    std::string data = "0123456789abcdef";
    uint32_t family = 1;
    uint32_t deviceType = 7;
    uint32_t firstRevision = 0;
    uint32_t lastRevision = 9;
    uint32_t largeMemoryRevision = 0;
    bool wrongChecksum = false;
};

/// The checksum of each image's data words, which for a ragged length take in the bytes after it.
inline std::string FirmwareFile(const std::vector<ImageSpec>& images, int32_t count = -1) {
    ByteWriter records;
    std::vector<size_t> checksumAt;
    std::vector<std::pair<size_t, size_t>> dataAt;
    for (const ImageSpec& image : images) {
        checksumAt.push_back(records.Bytes().size());
        records.Write<uint32_t>(0);
        records.WriteBytes(image.name);
        records.WriteZeros(1);
        records.Write<uint32_t>(static_cast<uint32_t>(image.data.size()));
        for (const uint32_t word :
             {image.family, image.deviceType, image.firstRevision, image.lastRevision, image.largeMemoryRevision, 0U}) {
            records.Write<uint32_t>(word);
        }
        dataAt.emplace_back(records.Bytes().size(), image.data.size());
        records.WriteBytes(image.data);
    }
    std::string body = records.Bytes();
    // From the last image back, since a ragged image's checksum takes in the next one's checksum.
    for (size_t i = images.size(); i-- > 0;) {
        const auto [start, length] = dataAt[i];
        uint32_t checksum = ImageChecksum(std::string_view(body).substr(start, (length + 3) / 4 * 4));
        checksum += images[i].wrongChecksum ? 1 : 0;
        body.replace(checksumAt[i], 4, reinterpret_cast<const char*>(&checksum), 4);
    }
    ByteWriter counted;
    counted.Write<int32_t>(count >= 0 || count < -1 ? count : static_cast<int32_t>(images.size()));
    counted.WriteBytes(body);
    ByteWriter file;
    file.Write<uint32_t>(ImageChecksum(counted.Bytes()));
    file.WriteBytes(counted.Bytes());
    return file.Bytes();
}

/// A file whose checksum fits whatever follows it.
inline std::string WithFileChecksum(std::string file, size_t checksumStart = 4) {
    const uint32_t checksum = ImageChecksum(std::string_view(file).substr(checksumStart));
    file.replace(0, 4, reinterpret_cast<const char*>(&checksum), 4);
    return file;
}

struct PluginSpec {
    uint32_t firmwareChecksum = 0xF00D;
    uint32_t firmwareVersion = 500;
    uint32_t controllerType = 0x800D;
    uint32_t loadAddress = 0x90000000;
    std::vector<uint32_t> words = {1, 2, 3, 4, 5, 6, 7};
    int32_t count = -1;  ///< as written; -1 for the number of words
};

inline std::string PluginFile(const PluginSpec& plugin) {
    ByteWriter file;
    file.Write<uint32_t>(0);
    for (const uint32_t word :
         {plugin.firmwareChecksum, plugin.firmwareVersion, plugin.controllerType, plugin.loadAddress, 0U}) {
        file.Write<uint32_t>(word);
    }
    file.Write<int32_t>(plugin.count == -1 ? static_cast<int32_t>(plugin.words.size()) : plugin.count);
    for (const uint32_t word : plugin.words) {
        file.Write<uint32_t>(word);
    }
    return WithFileChecksum(file.Bytes(), 8);
}

}  // namespace Vantorel::Stratova
