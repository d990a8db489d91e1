#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantorel {

/// Keyed by exact text, like TextMap, for tables of hundreds of thousands of entries that are looked up again and
/// again. The entries lie in one array in the order of adding, and an open-addressed index of their hashes finds
/// them: a lookup reads one slot and, where the hash matches, one entry, and entries looked up in the order they were
/// added are read in the order they lie. A node-based map instead reads a bucket, the node before the wanted one and
/// that node, each at its own place in memory, and makes an allocation for every entry. Its members are named as
/// the standard containers' are; find gives the value itself, or null.
template <class Value>
class FlatTextMap {
public:
    Value* find(std::string_view key) {
        const size_t at = IndexOf(key, Hash(key));
        return at == kNone ? nullptr : &entries_[at].value;
    }

    const Value* find(std::string_view key) const {
        const size_t at = IndexOf(key, Hash(key));
        return at == kNone ? nullptr : &entries_[at].value;
    }

    bool contains(std::string_view key) const { return IndexOf(key, Hash(key)) != kNone; }

    /// Adds the entry unless the key is already there, which keeps its value; whether it was added.
    bool emplace(std::string_view key, Value value) {
        const size_t hash = Hash(key);
        if (IndexOf(key, hash) != kNone) {
            return false;
        }
        if (entries_.size() >= kMostEntries) {
            throw std::length_error("too many entries for a text map");
        }
        // The index stays at most three quarters full, so that a probe soon meets an empty slot.
        if ((entries_.size() + 1) * 4 > slots_.size() * 3) {
            Reindex(slots_.empty() ? kFirstSlots : slots_.size() * 2);
        }
        entries_.push_back({std::string(key), hash, std::move(value)});
        Place(hash, static_cast<uint32_t>(entries_.size()));
        return true;
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        size_t hash;
        Value value;
    };

    /// The high half of an entry's hash, and the entry's place plus 1; 0 marks an empty slot.
    struct Slot {
        uint32_t tag = 0;
        uint32_t entry = 0;
    };

    static constexpr size_t kNone = SIZE_MAX;
    static constexpr size_t kFirstSlots = 16;
    static constexpr size_t kMostEntries = UINT32_MAX - 1;

    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    static uint32_t Tag(size_t hash) { return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32); }

    size_t IndexOf(std::string_view key, size_t hash) const {
        if (slots_.empty()) {
            return kNone;
        }
        const size_t mask = slots_.size() - 1;
        const uint32_t tag = Tag(hash);
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.entry == 0) {
                return kNone;
            }
            if (slot.tag == tag && entries_[slot.entry - 1].key == key) {
                return slot.entry - 1;
            }
        }
    }

    void Place(size_t hash, uint32_t entry) {
        const size_t mask = slots_.size() - 1;
        size_t at = hash & mask;
        while (slots_[at].entry != 0) {
            at = (at + 1) & mask;
        }
        slots_[at] = {Tag(hash), entry};
    }

    void Reindex(size_t slots) {
        slots_.assign(slots, Slot{});
        for (size_t at = 0; at < entries_.size(); ++at) {
            Place(entries_[at].hash, static_cast<uint32_t>(at + 1));
        }
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  ///< a power of two of them
};

}  // namespace Vantorel
