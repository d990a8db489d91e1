#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vantorel::Kavelcode {

/// One source label: how it is defined and referred to, and the code label that stands for it.
struct LabelInfo {
    static constexpr uint32_t kGotoTarget = 1;
    static constexpr uint32_t kGosubTarget = 2;
    static constexpr uint32_t kGotoReference = 4;
    static constexpr uint32_t kGosubReference = 8;

    uint32_t flags = 0;
    uint32_t number = 0;
    std::vector<int32_t> lines;  ///< the lines of the statements that refer to it
};

/// The code labels of a run, numbered across both passes, and the source labels by their scoped keys, in the order
/// in which they were first met.
class Labels {
public:
    uint32_t NewLabel() { return next_++; }

    LabelInfo* Find(const std::string& key) {
        const auto entry = index_.find(key);
        return entry != index_.end() ? &entries_[entry->second].second : nullptr;
    }
    LabelInfo& Add(const std::string& key, LabelInfo info) {
        index_.emplace(key, entries_.size());
        return entries_.emplace_back(key, std::move(info)).second;
    }
    const std::vector<std::pair<std::string, LabelInfo>>& Entries() const { return entries_; }

    bool inGosubBody = false;
    std::string gosubBodyName;

private:
    uint32_t next_ = 0;
    std::unordered_map<std::string, size_t> index_;
    std::vector<std::pair<std::string, LabelInfo>> entries_;
};

}  // namespace Vantorel::Kavelcode
