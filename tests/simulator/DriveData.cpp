/*
 * Answers the drive, FlashConfig, register, DSP memory and data collection commands from the state
 * in `model.driveData`, which the handlers both read and change. A long answer is built whole when
 * its command arrives: the first reply in `words`, the follow-up replies in `later`. Writes take
 * two phases: a bulk register or FlashConfig write opens `incoming`, and the data-word calls after
 * it fill the target until `remaining` is 0. The data-word and drive-information handlers wrap
 * whatever was registered before them, so AddDriveDataCommands has to run after those
 * registrations.
 */
#include "DriveData.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ControllerModel.h"

namespace Vantorel::Simulator {
namespace {

enum : uint16_t {
    kDataWords = 4,
    kFullVersion = 23,
    kFullVersionAll = 24,
    kPoscap = 25,
    kPoscapAll = 26,
    kInfoItem = 27,
    kInfoItemAll = 28,
    kRetrieveFlashConfig = 40,
    kCommitFlashConfig = 41,
    kBulkRegisters = 53,
    kDriveInfo = 54,
    kAllocate = 56,
    kFree = 58,
    kCollectStatus = 60,
    kTrigger = 62,
    kHalt = 63,
    kApplyFlashConfig = 66,
    kReadFlashConfig = 67,
    kWriteFlashConfig = 68,
    kReadDsp = 69,
    kWriteDsp = 70,
    kOptionalData = 73,
    kScopeAll = 80,
    kScopeItem = 81,
    kDiagPacket = 82,
};

constexpr uint32_t kRunning = 2;
constexpr uint32_t kAborted = 16;
constexpr uint32_t kAllItems = 0xFF;
constexpr size_t kSlots = 10;

// Indexing the map adds a device that was not set up, so an unknown axis answers with the defaults
// of DeviceData, such as FlashConfig status 1, instead of failing.
DeviceData& Device(ControllerModel& model, uint16_t device) {
    return model.driveData.devices[device];
}

DeviceData& Addressed(ControllerModel& model, const Call& call) {
    return Device(model, call.routingTarget);
}

// The low word comes first: 1.0 has the bits 0x3FF0000000000000 and becomes {0, 0x3FF00000}.
Words DoubleWords(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

/// A big result with six words for each device of the chain, from `slot`.
Result EverySlot(ControllerModel& model, const std::function<Words(DeviceData&)>& slot) {
    Result result{{}, true};
    for (uint16_t axis = 0; axis < kSlots; ++axis) {
        Words words = slot(Device(model, axis));
        // Padding with zeros, or cutting, to six keeps the words of axis n at index 6 * n, and the
        // whole reply at 60 words, however many words `slot` gives.
        words.resize(6);
        result.words.insert(result.words.end(), words.begin(), words.end());
    }
    return result;
}

/// A result, then one for each six words of `data`.
Result ThenSixWordsOf(Words first, const std::string& data, bool wrongSize) {
    Result result{std::move(first)};
    // 50 bytes make three replies, at offsets 0, 24 and 48. The last carries 2 bytes and zeros
    // after them; empty data makes no reply.
    for (size_t offset = 0; offset < data.size(); offset += 24) {
        Words words(6);
        std::memcpy(words.data(), data.data() + offset, std::min<size_t>(24, data.size() - offset));
        result.later.push_back({words, wrongSize});
    }
    return result;
}

/// The words per sample of an item, as the controller knows them.
uint32_t WidthOf(uint32_t item) {
    // An item that is not in this list, known or not, counts as one word.
    constexpr uint32_t kTwoWordItems[] = {0, 1, 2, 5, 6, 12, 13};
    return std::ranges::find(kTwoWordItems, item) != std::end(kTwoWordItems) ? 2 : 1;
}

// Builds four kinds of reply in a fixed order: the summary (samples, rate, width, validity), the
// slot map, the headers, and then as many data packets as the stream needs.
Result ScopeRead(ControllerModel& model, uint32_t requested, uint32_t item) {
    const Collection& collection = model.driveData.collection;
    const uint32_t width = item == kAllItems ? 22 : collection.reportedWidth.value_or(WidthOf(item));
    // The reported values go beyond the summary: the length of the data stream below is worked out
    // from them too, so an override also changes how many packets follow.
    const uint32_t available = collection.reportedSamples.value_or(collection.collected);
    Result result{{available, collection.rate, width, collection.validity}};
    result.later.push_back({{collection.slotMap.begin(), collection.slotMap.end()}, true});
    Result headers{{}, true};
    for (uint32_t slot = 0; slot < kSlots; ++slot) {
        for (uint32_t which = 0; which < 3; ++which) {
            const uint64_t value = ScopeHeader(slot, which);
            // Three headers of two words, low word first, for ten slots fill exactly 60 words.
            headers.words.push_back(static_cast<uint32_t>(value));
            headers.words.push_back(static_cast<uint32_t>(value >> 32));
        }
    }
    result.later.push_back(headers);
    // The controller sends the samples that it has, up to those asked for.
    const int32_t samples = std::max(std::min(static_cast<int32_t>(available), static_cast<int32_t>(requested)), 0);
    // Words per slot, in 64 bits so that the product cannot overflow. 10 samples of width 2 are 20
    // words, sent in four packets that start at words 0, 6, 12 and 18.
    const uint64_t stream = uint64_t{static_cast<uint32_t>(samples)} * width;
    for (uint64_t first = 0; first < stream; first += 6) {
        Result data{{}, true};
        for (uint32_t slot = 0; slot < kSlots; ++slot) {
            for (uint64_t word = first; word < first + 6; ++word) {
                // Past the end of the stream a filler keeps the packet at six words a slot; in the
                // example of 20 words, the last packet has 2 real words and 4 fillers for each
                // slot. A real word tells its origin: slot 2, item 5, word 7 is 0x30500007.
                data.words.push_back(word < stream ? ScopeSampleWord(slot, item, word) : 0xDEADBEEF);
            }
        }
        result.later.push_back(data);
    }
    return result;
}

// The arguments are the kind (1 for doubles), the direction (1 to set), the first register and the
// number of registers.
Result BulkRegisters(ControllerModel& model, const Call& call) {
    DriveData& data = model.driveData;
    const bool isDouble = call.arguments[0] == 1;
    const bool isSet = call.arguments[1] == 1;
    std::vector<uint32_t>& words = isDouble ? data.doubleRegisterWords : data.integerRegisters;
    const uint64_t perRegister = isDouble ? 2 : 1;
    // From here on the positions count words, not registers: doubles from register 3, two of them,
    // are words 6 to 9. The 64-bit factor keeps the products and their sum from wrapping before
    // the range check.
    const uint64_t first = call.arguments[2] * perRegister;
    const uint64_t count = call.arguments[3] * perRegister;
    // A range that ends past the memory is answered with 0 as a whole; nothing is read, and no
    // transfer is opened.
    if (first + count > words.size()) {
        return Result{{0}};
    }
    if (isSet) {
        // Only the target is noted here. DataWords relies on the range check above when it copies
        // into the registers.
        data.incoming = {isDouble ? IncomingData::Into::DoubleRegisters : IncomingData::Into::IntegerRegisters, 0,
                         static_cast<size_t>(first), static_cast<size_t>(count)};
        return Result{{1}};
    }
    Result result{{1}};
    // 130 words go out as replies of 60, 60 and 10; the last one is not padded.
    for (uint64_t offset = 0; offset < count; offset += 60) {
        // Register data normally comes in big replies, so the wrong size is the small one. For
        // FlashConfig data it is the other way round, which is why ThenSixWordsOf takes the flag
        // without negating it.
        Result reply{{}, !data.dataInWrongSize};
        for (uint64_t word = offset; word < std::min(offset + 60, count); ++word) {
            reply.words.push_back(words[first + word]);
        }
        result.later.push_back(reply);
    }
    return result;
}

/// Six words of the transfer that the command before opened.
Result DataWords(ControllerModel& model, const Call& call) {
    DriveData& data = model.driveData;
    IncomingData& incoming = data.incoming;
    if (incoming.into == IncomingData::Into::FlashConfig) {
        std::string& memory = Device(model, incoming.device).driveFlashConfig;
        // Here `position` and `remaining` count bytes. The write command has already sized the
        // string to the whole transfer, so a transfer of 50 bytes takes 24, 24 and 2, and the rest
        // of the last call is ignored.
        const size_t bytes = std::min<size_t>(24, incoming.remaining);
        std::memcpy(memory.data() + incoming.position, call.arguments.data(), bytes);
        incoming.position += bytes;
        incoming.remaining -= bytes;
    } else if (incoming.into != IncomingData::Into::Nothing) {
        std::vector<uint32_t>& words =
            incoming.into == IncomingData::Into::DoubleRegisters ? data.doubleRegisterWords : data.integerRegisters;
        // For registers the same two fields count words, so a call moves at most 6 of them, not
        // 24.
        const size_t count = std::min<size_t>(6, incoming.remaining);
        std::copy_n(call.arguments.begin(), count, words.begin() + static_cast<ptrdiff_t>(incoming.position));
        incoming.position += count;
        incoming.remaining -= count;
    }
    // Closing in the same call that takes the last word lets the next data words reach the other
    // handlers again.
    if (incoming.remaining == 0) {
        incoming.into = IncomingData::Into::Nothing;
    }
    return {};
}

Result FlashConfigStatus(const DeviceData& device) {
    return Result{{device.flashConfigStatus}, false, device.flashConfigPolls};
}

// Statuses 0 and 2 are the failures. With one of them the commands below still answer, but leave
// both copies of the FlashConfig as they are.
bool Moves(const DeviceData& device) {
    return device.flashConfigStatus != 0 && device.flashConfigStatus != 2;
}

}  // namespace

void AddDriveDataCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands) {
    // Data words of other transfers go to whoever took them before.
    commands[kDataWords] = [others = commands[kDataWords]](ControllerModel& model, const Call& call) {
        // `others` is empty when nobody registered data words before. Then DataWords runs even
        // with no transfer open, and just gives an empty result.
        if (model.driveData.incoming.into == IncomingData::Into::Nothing && others) {
            return others(model, call);
        }
        return DataWords(model, call);
    };
    commands[kDriveInfo] = [controllerItself = commands[kDriveInfo]](ControllerModel& model, const Call& call) {
        const auto& words = Addressed(model, call).driveInfo;
        // A device without words of its own needs the earlier handler, which therefore must exist
        // by the time this one is registered: calling an empty std::function throws.
        return words ? Result{{words->begin(), words->end()}} : controllerItself(model, call);
    };
    commands[kFullVersion] = [](ControllerModel& model, const Call& call) {
        const auto& version = Addressed(model, call).fullVersion;
        return Result{{version.begin(), version.end()}};
    };
    commands[kFullVersionAll] = [](ControllerModel& model, const Call&) {
        return EverySlot(
            model, [](DeviceData& device) { return Words(device.fullVersion.begin(), device.fullVersion.end()); });
    };
    // Shared by the single and the all-axes query, so that both count rearms alike: the argument
    // is added to the device's count, and asking for all adds it to each of the ten.
    const auto capture = [](DeviceData& device, uint32_t rearm) {
        device.rearms += rearm;
        Words words = DoubleWords(device.capturedPosition);
        words.push_back(device.captureStatus);
        return words;
    };
    commands[kPoscap] = [capture](ControllerModel& model, const Call& call) {
        return Result{capture(Addressed(model, call), call.arguments[0])};
    };
    commands[kPoscapAll] = [capture](ControllerModel& model, const Call& call) {
        return EverySlot(model, [&](DeviceData& device) { return capture(device, call.arguments[0]); });
    };
    commands[kInfoItem] = [](ControllerModel& model, const Call& call) {
        return Result{DoubleWords(Addressed(model, call).infoItems[call.arguments[0]])};
    };
    commands[kInfoItemAll] = [](ControllerModel& model, const Call& call) {
        return EverySlot(model, [&](DeviceData& device) { return DoubleWords(device.infoItems[call.arguments[0]]); });
    };
    commands[kDiagPacket] = [](ControllerModel& model, const Call& call) {
        auto& packets = Addressed(model, call).diagPackets;
        Result result{{}, true};
        // With no packets left to give, the reply is 60 zeros. A packet fills 46 words, and the
        // resize below adds 14 zeros.
        if (!packets.empty()) {
            result.words.assign(packets.front().begin(), packets.front().end());
            if (packets.size() > 1) {
                packets.erase(packets.begin());
            }
        }
        result.words.resize(60);
        return result;
    };

    commands[kRetrieveFlashConfig] = [](ControllerModel& model, const Call& call) {
        DeviceData& device = Addressed(model, call);
        if (Moves(device)) {
            // The copy is made as soon as the command arrives; the polls go only into the reply.
            // Retrieve copies from stage to drive, commit the other way.
            device.driveFlashConfig = device.stageFlashConfig;
        }
        return FlashConfigStatus(device);
    };
    commands[kCommitFlashConfig] = [](ControllerModel& model, const Call& call) {
        DeviceData& device = Addressed(model, call);
        if (Moves(device)) {
            device.stageFlashConfig = device.driveFlashConfig;
        }
        return FlashConfigStatus(device);
    };
    commands[kApplyFlashConfig] = [](ControllerModel& model, const Call& call) {
        const DeviceData& device = Addressed(model, call);
        // Applying changes neither copy; it only reports the two configured results.
        return Result{{device.flashConfigStatus, static_cast<uint32_t>(device.applyResult)}};
    };
    commands[kReadFlashConfig] = [](ControllerModel& model, const Call& call) {
        DeviceData& device = Addressed(model, call);
        if (!Moves(device)) {
            return Result{{device.flashConfigStatus}};
        }
        std::string bytes = device.driveFlashConfig;
        // Works on a copy, so the stored FlashConfig keeps its length. Asking for more than there
        // is gives zeros at the end, asking for less cuts it.
        bytes.resize(call.arguments[0]);
        return ThenSixWordsOf({device.flashConfigStatus}, bytes, model.driveData.dataInWrongSize);
    };
    commands[kWriteFlashConfig] = [](ControllerModel& model, const Call& call) {
        DeviceData& device = Addressed(model, call);
        if (Moves(device)) {
            // The old contents are gone before the first data word arrives, and the string gets
            // its final length here because DataWords writes into it in place.
            device.driveFlashConfig.assign(call.arguments[0], '\0');
            model.driveData.incoming = {IncomingData::Into::FlashConfig, call.routingTarget, 0, call.arguments[0]};
        }
        return Result{{device.flashConfigStatus}};
    };

    commands[kBulkRegisters] = BulkRegisters;
    commands[kReadDsp] = [](ControllerModel& model, const Call& call) {
        return Result{{model.driveData.dspMemory[call.arguments[0]]}};
    };
    commands[kWriteDsp] = [](ControllerModel& model, const Call& call) {
        model.driveData.dspMemory[call.arguments[0]] = call.arguments[1];
        return Result{};
    };

    // Answers 1 when done, 2 while a collection is running and 3 when more than the maximum is
    // asked for; exactly the maximum is accepted. A refusal leaves the earlier allocation and its
    // samples alone.
    commands[kAllocate] = [](ControllerModel& model, const Call& call) {
        Collection& collection = model.driveData.collection;
        const uint32_t samples = call.arguments[0];
        if ((collection.status & kRunning) != 0) {
            return Result{{2}};
        }
        if (samples > collection.maximum) {
            return Result{{3}};
        }
        collection.allocated = samples;
        collection.collected = 0;
        return Result{{1}};
    };
    commands[kFree] = [](ControllerModel& model, const Call&) {
        Collection& collection = model.driveData.collection;
        if ((collection.status & kRunning) != 0) {
            return Result{{2}};
        }
        collection.allocated = 0;
        collection.collected = 0;
        return Result{{1}};
    };
    commands[kCollectStatus] = [](ControllerModel& model, const Call&) {
        Collection& c = model.driveData.collection;
        // Reading the status is what moves a collection on. With 100 samples allocated and 40 per
        // read, three reads report 40, 80 and 100, and the third already shows the running bit
        // cleared.
        if ((c.status & kRunning) != 0) {
            c.collected = std::min(c.allocated, c.collected + c.samplesPerStatusRead);
            if (c.collected == c.allocated) {
                c.status &= ~kRunning;
            }
        }
        return Result{{c.maximum, c.allocated, c.collected, c.status, c.triggerId}};
    };
    commands[kTrigger] = [](ControllerModel& model, const Call& call) {
        Collection& collection = model.driveData.collection;
        collection.rate = call.arguments[0];
        collection.task = call.arguments[1];
        collection.collected = 0;
        // Assigning the whole word also clears an earlier abort. The allocation stays, so a
        // trigger can be repeated without allocating again.
        collection.status = kRunning;
        ++collection.triggerId;
        return Result{};
    };
    commands[kHalt] = [](ControllerModel& model, const Call&) {
        // The samples collected so far stay, so a scope read after a halt still finds them.
        model.driveData.collection.status = kAborted;
        return Result{};
    };
    commands[kOptionalData] = [](ControllerModel& model, const Call& call) {
        Addressed(model, call).optionalData[call.arguments[0]] = {call.arguments[1], call.arguments[2]};
        return Result{};
    };
    commands[kScopeAll] = [](ControllerModel& model, const Call& call) {
        return ScopeRead(model, call.arguments[0], kAllItems);
    };
    commands[kScopeItem] = [](ControllerModel& model, const Call& call) {
        return ScopeRead(model, call.arguments[0], call.arguments[1]);
    };
}

}  // namespace Vantorel::Simulator
