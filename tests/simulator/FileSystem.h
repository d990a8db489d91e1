#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <vector>

// The controller's own file system, as far as the host reaches it: files with their attributes and times, a listing,
// compaction and erasure. The controller itself and each drive of its chain keep one each.

namespace Vantorel::Simulator {

struct Call;
struct ControllerModel;
struct Result;

struct ArchiveFile {
    std::string bytes;
    uint32_t attributes = 0;
    uint32_t dateWord = 0;
    uint32_t timeWord = 0;
};

/// A save or retrieve between its requests.
struct ArchiveTransfer {
    enum class Stage { None, Name, Time, Data } stage = Stage::None;
    uint32_t operation = 0;
    size_t nameLength = 0;
    std::string name;
    bool nameGarbled = false;  ///< a character did not come as its sign-extended word
    ArchiveFile file;
    size_t length = 0;  ///< of the file being saved, in bytes
    size_t wordsExpected = 0;
};

struct ArchiveModel {
    std::map<std::string, ArchiveFile> files;  ///< names in the case they were saved with
    uint32_t capacity = 64 * 1024;
    bool optimizing = false;
    uint32_t polls = 0;        ///< completion polls that a listing, compaction or erasure takes
    uint32_t longOutcome = 1;  ///< what they then answer: 1 done
    uint32_t countSkew = 0;    ///< added to the byte counts that the controller confirms
    uint32_t optimizations = 0;
    ArchiveTransfer transfer;

    uint32_t FreeMemory() const;
};

void AddFileSystemCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands);

}  // namespace Vantorel::Simulator
