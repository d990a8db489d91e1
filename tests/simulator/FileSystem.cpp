/*
 * Plays the file store that the controller and each drive keep, with saving, retrieving, listing
 * and erasing. A file command that needs a name only opens `archive.transfer`; the name then comes
 * through the data-word command, and NameComplete carries out the operation. A save goes on from
 * there: a second file command brings date and time, and data words bring the contents until
 * StoreSaved files them. The stage of the transfer decides what the next call means, so it has to
 * be reset whenever an operation ends.
 */
#include "FileSystem.h"

#include <cstring>

#include "ControllerModel.h"

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kDataWords = 4;
constexpr uint16_t kFileSystem = 50;

// The host sends these as the first argument, so their order matters: they run from 1 for a save
// to 8 for the status.
enum : uint32_t { kSave = 1, kRetrieve, kDirectory, kOptimize, kEraseAll, kEraseFile, kFileInfo, kStatus };

constexpr uint32_t kBusyOptimizing = 1;
constexpr uint32_t kRefused = 0xFFFFFFFF;
constexpr uint32_t kExists = 0xFFFFFFFE;
// Seven words of name, which is 28 bytes, then size, attributes, date and time.
constexpr uint32_t kEntryWords = 11;

ArchiveModel& Archive(ControllerModel& model, const Call& call) {
    return model.archives[call.routingTarget];
}

size_t WordsOf(size_t bytes) {
    // Rounds up: 5 bytes need 2 words, 0 bytes need none.
    return (bytes + 3) / 4;
}

uint32_t Confirmed(const ArchiveModel& archive, size_t words) {
    // Counts whole words, not the length of the file: 5 bytes are confirmed as 8, plus the skew.
    return static_cast<uint32_t>(4 * words) + archive.countSkew;
}

Words BytesToWords(const std::string& bytes) {
    Words words(WordsOf(bytes.size()));
    // An empty vector may give a null pointer, which memcpy must not get even for a length of 0.
    // The bytes after the end of the contents stay 0.
    if (!bytes.empty()) {
        std::memcpy(words.data(), bytes.data(), bytes.size());
    }
    return words;
}

/// A result, then one for each six words that follow it.
Result ThenSixAtATime(Words first, const Words& words, Words last) {
    Result result{std::move(first)};
    // Eight words make replies of 6 and 2, without padding. The closing reply is added even when
    // there are no words at all.
    for (size_t start = 0; start < words.size(); start += 6) {
        result.later.push_back({Words(words.begin() + static_cast<ptrdiff_t>(start),
                                      words.begin() + static_cast<ptrdiff_t>(std::min(start + 6, words.size())))});
    }
    result.later.push_back({std::move(last)});
    return result;
}

/// What the controller answers once the name of a transfer is whole.
Result NameComplete(ArchiveModel& archive) {
    ArchiveTransfer& transfer = archive.transfer;
    // Looked up first because each reset of `transfer` below also clears the name; the iterator
    // stays valid through it.
    const auto file = archive.files.find(transfer.name);
    if (transfer.nameGarbled) {
        transfer = {};
        return {{kRefused}};
    }
    switch (transfer.operation) {
    case kSave:
        // Space is checked before the name, so a file that is too large is refused even if its
        // name is taken. A save does not replace an existing file.
        if (transfer.length > archive.FreeMemory()) {
            transfer = {};
            return {{kRefused}};
        }
        if (file != archive.files.end()) {
            transfer = {};
            return {{kExists}};
        }
        transfer.stage = ArchiveTransfer::Stage::Time;
        return {{0}};
    case kRetrieve: {
        transfer = {};
        if (file == archive.files.end()) {
            return {{kRefused}};
        }
        const Words words = BytesToWords(file->second.bytes);
        const auto count = static_cast<uint32_t>(words.size());
        // A file of 10 bytes gives {0, 3, 10}, one reply with 3 words, and then 12 plus the skew.
        return ThenSixAtATime({0, count, static_cast<uint32_t>(file->second.bytes.size())}, words,
                              {Confirmed(archive, words.size())});
    }
    case kEraseFile:
        transfer = {};
        if (file == archive.files.end()) {
            return {{kRefused}};
        }
        archive.files.erase(file);
        return {{0}};
    default:  // file information
        transfer = {};
        if (file == archive.files.end()) {
            Result missing{{kRefused}};
            // A missing file also gets a second reply, so the host finds two replies whether or
            // not the file exists.
            missing.later.push_back({{0xBAD}});
            return missing;
        }
        Result info{{0}};
        info.later.push_back({{0x1111, 0x2222, static_cast<uint32_t>(file->second.bytes.size()),
                               file->second.attributes, file->second.dateWord, file->second.timeWord}});
        return info;
    }
}

Result StoreSaved(ArchiveModel& archive) {
    ArchiveTransfer& transfer = archive.transfer;
    // Taken before the reset below, which would set it to 0.
    const size_t words = transfer.wordsExpected;
    // The data came in whole words, so the padding has to go: of the 8 bytes received for a file
    // of 5, the last 3 are cut.
    transfer.file.bytes.resize(transfer.length);
    archive.files[transfer.name] = std::move(transfer.file);
    transfer = {};
    return {{Confirmed(archive, words)}};
}

Result DataWords(ArchiveModel& archive, const Call& call) {
    ArchiveTransfer& transfer = archive.transfer;
    if (transfer.stage == ArchiveTransfer::Stage::Name) {
        for (const uint32_t word : call.arguments) {
            // Each argument carries one character. A name of 8 takes six from the first call and
            // two from the second, whose other words are ignored.
            if (transfer.name.size() == transfer.nameLength) {
                break;
            }
            const char c = static_cast<char>(word);
            // A character from 0x80 up must come with its sign extended: 0xE9 as 0xFFFFFFE9, not
            // as 0x000000E9. One bad word marks the whole name, but the refusal waits until the
            // name is complete.
            transfer.nameGarbled |= word != static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
            transfer.name += c;
        }
        return transfer.name.size() == transfer.nameLength ? NameComplete(archive) : Result{};
    }
    // The save's data.
    std::string& bytes = transfer.file.bytes;
    for (const uint32_t word : call.arguments) {
        // Words after the expected count are dropped, so the size lands exactly on the value that
        // the check below compares with.
        if (bytes.size() < 4 * transfer.wordsExpected) {
            bytes.append(reinterpret_cast<const char*>(&word), 4);
        }
    }
    return bytes.size() == 4 * transfer.wordsExpected ? StoreSaved(archive) : Result{};
}

Result Listing(const ArchiveModel& archive) {
    Words words;
    for (const auto& [name, file] : archive.files) {
        Words entry(kEntryWords, 0);
        // A longer name is cut at 28 bytes so that it cannot run into the size in word 7; a
        // shorter one is followed by zeros.
        std::memcpy(entry.data(), name.data(), std::min<size_t>(name.size(), 28));
        entry[7] = static_cast<uint32_t>(file.bytes.size());
        entry[8] = file.attributes;
        entry[9] = file.dateWord;
        entry[10] = file.timeWord;
        entry.push_back(0xFEEDFACE);  // the sixth word of the entry's second fetch, which is not used
        words.insert(words.end(), entry.begin(), entry.end());
    }
    // The replies come in this order: acceptance, the outcome after its polls, the number of
    // files, and two replies for each entry.
    Result result{{0}};
    Result ready{{archive.longOutcome}, false, archive.polls};
    result.later.push_back(ready);
    const Result entries = ThenSixAtATime({static_cast<uint32_t>(archive.files.size())}, words, {});
    result.later.push_back({entries.words});
    // ThenSixAtATime always ends with a closing reply, here an empty one that a listing does not
    // have, so it is left out.
    result.later.insert(result.later.end(), entries.later.begin(), entries.later.end() - 1);
    return result;
}

Result LongOperation(ArchiveModel& archive, uint32_t operation) {
    Result result{{0}};
    result.later.push_back({{archive.longOutcome}, false, archive.polls});
    // Files are erased, or the compaction counted, only for outcome 1, and at once when the
    // command arrives, not after the polls.
    if (archive.longOutcome == 1) {
        if (operation == kOptimize) {
            ++archive.optimizations;
        } else {
            archive.files.clear();
        }
    }
    return result;
}

Result FileSystemCommand(ControllerModel& model, const Call& call) {
    ArchiveModel& archive = Archive(model, call);
    ArchiveTransfer& transfer = archive.transfer;
    // Has to come before the operation is read: in this stage the first argument is a date, and a
    // date word of 1 would otherwise start a new save.
    if (transfer.stage == ArchiveTransfer::Stage::Time) {
        transfer.file.dateWord = call.arguments[0];
        transfer.file.timeWord = call.arguments[1];
        transfer.stage = ArchiveTransfer::Stage::Data;
        transfer.wordsExpected = WordsOf(transfer.length);
        // An empty file has no data words to wait for, so it is stored right away.
        return transfer.wordsExpected == 0 ? StoreSaved(archive) : Result{};
    }
    const uint32_t operation = call.arguments[0];
    if (archive.optimizing) {
        return {{kBusyOptimizing}};
    }
    // A new command drops a transfer that was left unfinished, such as one with half a name. The
    // busy answer above leaves it alone.
    transfer = {};
    switch (operation) {
    case kSave:
        // A save has its attributes in argument 1, which moves the name length to argument 2; the
        // other operations have it in argument 1.
        transfer = {ArchiveTransfer::Stage::Name, kSave, call.arguments[2]};
        transfer.file.attributes = call.arguments[1];
        transfer.length = call.arguments[3];
        return {{0}};
    case kRetrieve:
    case kEraseFile:
    case kFileInfo:
        transfer = {ArchiveTransfer::Stage::Name, operation, call.arguments[1]};
        return {{0}};
    case kDirectory:
        return Listing(archive);
    case kOptimize:
    case kEraseAll:
        return LongOperation(archive, operation);
    case kStatus:
        return {{0}, false, 0, {{{0x3333, 0x4444, archive.FreeMemory(), static_cast<uint32_t>(archive.files.size())}}}};
    default:
        return {{kRefused}};
    }
}

}  // namespace

uint32_t ArchiveModel::FreeMemory() const {
    uint32_t used = 0;
    for (const auto& [name, file] : files) {
        used += static_cast<uint32_t>(file.bytes.size());
    }
    // Counts the bytes of the contents only. The subtraction is unsigned, so files that are put in
    // directly must stay within the capacity.
    return capacity - used;
}

void AddFileSystemCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands) {
    commands[kFileSystem] = FileSystemCommand;
    commands[kDataWords] = [others = commands[kDataWords]](ControllerModel& model, const Call& call) {
        ArchiveModel& archive = Archive(model, call);
        // While a save waits for its time, the next step comes through the file command, so data
        // words are passed on then as well.
        if (archive.transfer.stage == ArchiveTransfer::Stage::None ||
            archive.transfer.stage == ArchiveTransfer::Stage::Time) {
            return others ? others(model, call) : Result{};
        }
        return DataWords(archive, call);
    };
}

}  // namespace Vantorel::Simulator
