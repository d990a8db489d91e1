#include "Core/requests/ArchiveRecords.h"

#include <cstring>

#include "Common/Text.h"

namespace Vantorel::Stratova {
namespace {

constexpr uint32_t kSavedByHost = 8;
constexpr uint32_t kHidden = 2;
constexpr size_t kNameBytes = 28;

constexpr uint32_t Byte(uint32_t word, unsigned index) {
    return word >> (8 * index) & 0xFF;
}

ArchiveDirectoryEntry MakeEntry(std::string_view name, uint32_t size, uint32_t attributes, ArchiveTime time) {
    ArchiveDirectoryEntry entry{};
    SetField(entry.name, name);
    entry.size = size;
    entry.userAttributes = attributes >> 16;
    entry.systemAttributes = attributes & 0xFFFF;
    entry.year = Byte(time.dateWord, 2) + 2000;
    entry.month = Byte(time.dateWord, 1);
    entry.day = Byte(time.dateWord, 0);
    // The controller counts Monday to Saturday from 1 and Sunday as 7; the host sends Sunday as 0.
    const uint32_t weekday = Byte(time.timeWord, 2);
    entry.dayOfWeek = weekday >= 1 && weekday <= 6 ? weekday : 0;
    // Noon and midnight both read as "AM", as callers have always seen them.
    const uint32_t hour = Byte(time.timeWord, 1);
    entry.hour = hour > 12 ? hour - 12 : hour;
    SetField(entry.amPm, hour > 12 ? "PM" : "AM");
    entry.minute = Byte(time.timeWord, 0);
    return entry;
}

}  // namespace

ArchiveTime ArchiveTimeOf(const std::tm& local) {
    const auto field = [](int value) { return static_cast<uint32_t>(value) & 0xFF; };
    return {field(local.tm_year % 100) << 16 | field(local.tm_mon + 1) << 8 | field(local.tm_mday),
            field(local.tm_wday) << 16 | field(local.tm_hour) << 8 | field(local.tm_min)};
}

uint32_t ArchiveAttributeWord(uint32_t attributes, uint32_t hidden) {
    return attributes << 16 | (hidden != 0 ? kHidden : 0) | kSavedByHost;
}

ArchiveDirectoryEntry DecodeArchiveRawEntry(const ArchiveRawEntry& raw) {
    char bytes[kNameBytes];
    std::memcpy(bytes, raw.data(), sizeof bytes);
    const std::string_view name(bytes, strnlen(bytes, sizeof bytes - 1));
    return MakeEntry(name, raw[7], raw[8], {raw[9], raw[10]});
}

ArchiveDirectoryEntry DecodeArchiveFileInfo(std::string_view name, const ArchiveFileInfo& info) {
    return MakeEntry(name, info[2], info[3], {info[4], info[5]});
}

}  // namespace Vantorel::Stratova
