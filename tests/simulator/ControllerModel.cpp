/*
 * Turns the request words that reach a simulated controller into reply words. Answer decodes a
 * request; a command goes through Execute to a handler from the table that the constructor fills,
 * and its Result stays in pending until a fetch or a completion poll asks for it. A command must
 * therefore come before the fetch that reads its result, and a new command replaces what was
 * pending. Nothing here takes a lock, so callers on several threads must serialise their calls.
 */
#include "ControllerModel.h"
#include "PacketWords.h"

#include <cstring>

#include "FlashCommands.h"
#include "ParameterCommands.h"
#include "ProgramCommands.h"
#include "TaskCommands.h"

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kReboot = 52;
constexpr uint16_t kReadFatalError = 97;
constexpr uint32_t kConnect = 5;
constexpr uint32_t kPing = 0;
constexpr uint32_t kIdentity = 0x342;
constexpr uint32_t kLinkQuery = 0x402;
constexpr uint32_t kFetch = 0x452;
constexpr uint32_t kCommand = 0xC12;
constexpr uint32_t kStatus = 0x1000;

// The handlers get the model as an argument instead of capturing it, so the table stays valid when
// a model is moved, as DeviceSimulator does with its devices.
std::map<uint16_t, ControllerModel::Handler> BuiltInCommands() {
    return {
        {kReadFatalError, [](ControllerModel& model, const Call&) { return Result{{model.fatalError}}; }},
        {kReboot,
         [](ControllerModel& model, const Call&) {
             model.connected = false;
             model.fatalError = 1;  // an explicit reboot
             return Result{};
         }},
    };
}

}  // namespace

ControllerModel::ControllerModel(std::string name, uint32_t address) : commands(BuiltInCommands()) {
    AddParameterCommands(commands);
    AddTaskCommands(commands);
    AddDriveDataCommands(commands);
    AddFlashCommands(commands);
    AddProgramCommands(commands);  // after the drive data, whose data words it passes on
    AddFileSystemCommands(commands);
    AddFirmwareCommands(commands);
    network.name = std::move(name);
    network.address = address;
    network.gateway = (address & 0xFFFFFF00) | 0xFE;
    network.mac = {0x00,
                   0x0E,
                   static_cast<uint8_t>(address >> 24),
                   static_cast<uint8_t>(address >> 16),
                   static_cast<uint8_t>(address >> 8),
                   static_cast<uint8_t>(address)};
    linkAnswers = {{6, 0x600 + (address & 0xFF)}, {8, 0x800}, {11, 0xB00}};
}

Result ControllerModel::Execute(const Call& call) {
    // Recorded before the lookup, so commands without a row show up as well.
    executed.push_back(call);
    const auto row = commands.find(call.command);
    return row != commands.end() ? row->second(*this, call) : Result{};
}

uint32_t ControllerModel::AnswerLinkQuery(uint32_t query) {
    if (query == kConnect) {
        connected = true;
    }
    if (query == 7) {
        return revisionWord;
    }
    const auto answer = linkAnswers.find(query);
    return answer != linkAnswers.end() ? answer->second : 0;
}

Words ControllerModel::Answer(std::string_view request, uint32_t acceptStatus, uint32_t resultStatus) {
    const uint32_t code = WordAt(request, 0);
    const uint32_t selector = WordAt(request, 8);
    switch (code) {
    case kPing:
        return {~kPing};
    case kIdentity:
        return {~kIdentity, identityWord};
    case kLinkQuery:
        return {~kLinkQuery, AnswerLinkQuery(selector)};
    case kCommand: {
        // Selector 0x00340002 splits into command 0x34, which is 52 or kReboot, and routing target
        // 2.
        Call call{static_cast<uint16_t>(selector >> 16), static_cast<uint16_t>(selector), WordAt(request, 12)};
        for (size_t i = 0; i < call.arguments.size(); ++i) {
            call.arguments[i] = WordAt(request, 16 + 4 * i);
        }
        // Starts at byte 16 like the arguments, so a handler can read the payload either way; the
        // min keeps substr from throwing on a shorter request.
        call.block = std::string(request.substr(std::min<size_t>(16, request.size())));
        pending = Execute(call);
        return {~kCommand, acceptStatus};
    }
    case kFetch: {
        Words words = pending.big
                          ? Words{~kFetch, resultStatus, resultStatus, static_cast<uint32_t>(pending.words.size())}
                          : Words{~kFetch, resultStatus, static_cast<uint32_t>(pending.words.size())};
        words.insert(words.end(), pending.words.begin(), pending.words.end());
        if (!pending.later.empty()) {
            // Moved out first, since assigning to pending also replaces pending.later, which holds
            // the source. With A pending and B and C in later, this fetch returns A and leaves B
            // pending with C behind it. With nothing in later, a repeated fetch returns the same
            // result again.
            std::vector<Result> later = std::move(pending.later);
            pending = std::move(later.front());
            pending.later.assign(std::make_move_iterator(later.begin() + 1), std::make_move_iterator(later.end()));
        }
        return words;
    }
    case kStatus: {  // a completion poll
        // With pollsUntilDone at 2, three polls answer 0, 0 and 1.
        Words words = {~kStatus, pending.pollsUntilDone == 0 ? 1U : 0U};
        if (pending.pollsUntilDone > 0) {
            --pending.pollsUntilDone;
        }
        return words;
    }
    default:
        return {};
    }
}

}  // namespace Vantorel::Simulator
