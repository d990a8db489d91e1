/*
 * Plays two loaders: one for firmware images and one for plugins. The firmware loader has a single
 * command whose meaning depends on the stage: preparing a group adds a download, and the calls
 * after it bring size, data and checksum before the loader is idle again. The plugin loader is
 * started by its own command and then fed through the data-word command, from access type to
 * checksums. Steps are acknowledged with the complement of what was sent, and the models can be
 * set to refuse a chosen one.
 */
#include "Firmware.h"

#include "ControllerModel.h"

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kDataWords = 4;
constexpr uint16_t kChainFirmwareMatch = 15;
constexpr uint16_t kFirmware = 90;
constexpr uint16_t kPlugin = 98;

enum : uint32_t { kListDevices = 1, kDescribeDevice, kPrepareGroup, kBurn };
// Compared with `refuseStep`, so a value outside 3 to 6 refuses none of the firmware steps.
enum : uint32_t { kRefusePrepare = 3, kRefuseSize, kRefuseData, kRefuseChecksum };

/// The complement of what was sent, or the value itself when the step is to be refused.
uint32_t Acknowledge(const FirmwareModel& loader, uint32_t step, uint32_t sent) {
    // Preparing a group sends 3 and is acknowledged with 0xFFFFFFFC; a refusal gives back the 3.
    return loader.refuseStep == step ? sent : ~sent;
}

Result Idle(FirmwareModel& loader, const Call& call) {
    switch (call.arguments[0]) {
    case kListDevices:
        return {{loader.deviceCount, loader.axisMask, loader.cannotPrepare}};
    case kDescribeDevice: {
        const FirmwareDevice& device = loader.devices[call.routingTarget];
        return {{device.freeStart, device.family, device.deviceType, device.revision}};
    }
    case kPrepareGroup:
        // The later stages work on the last download in the list, so it must be added before the
        // stage changes. A refused prepare still adds it and still moves on to the size.
        loader.downloads.push_back({call.arguments[1], call.arguments[2], call.arguments[3]});
        loader.stage = FirmwareModel::Stage::Size;
        return {{Acknowledge(loader, kRefusePrepare, kPrepareGroup)}};
    case kBurn:
        loader.burns.push_back(call.arguments[1]);
        return {{loader.burnOutcome}, false, loader.burnPolls};
    default:
        return {{0}};
    }
}

size_t BytesOf(const FirmwareDownload& download) {
    // In mode 2 the size counts bytes, otherwise words of four bytes: a size of 100 means 100 or
    // 400 bytes.
    return download.mode == 2 ? download.size : 4 * size_t{download.size};
}

Result FirmwareCommand(ControllerModel& model, const Call& call) {
    FirmwareModel& loader = model.firmware;
    if (loader.stage == FirmwareModel::Stage::Idle) {
        return Idle(loader, call);
    }
    FirmwareDownload& download = loader.downloads.back();
    switch (loader.stage) {
    case FirmwareModel::Stage::Size: {
        download.size = call.arguments[0];
        download.sizeRemainder = call.arguments[1];
        // Without data the checksum is next; waiting in the data stage would take the checksum
        // call for a block.
        loader.stage = BytesOf(download) > 0 ? FirmwareModel::Stage::Data : FirmwareModel::Stage::Checksum;
        Result result{{Acknowledge(loader, kRefuseSize, download.size)}};
        // An empty image has no data: the end-of-data fetch comes at once.
        result.later.push_back({{Acknowledge(loader, kRefuseData, download.size)}});
        return result;
    }
    case FirmwareModel::Stage::Data:
        // Notes the size of the block as it was sent, before any surplus is cut below.
        download.blocks.push_back(call.block.size());
        download.bytes += call.block;
        if (download.bytes.size() < BytesOf(download)) {
            return {};
        }
        // The last block may reach past the announced size; what is left over does not belong to
        // the image.
        download.bytes.resize(BytesOf(download));
        loader.stage = FirmwareModel::Stage::Checksum;
        return {{Acknowledge(loader, kRefuseData, download.size)}};
    default:
        // The checksum is recorded, not compared with the data, and the download counts as
        // complete even when `refuseStep` spoils the acknowledgement.
        download.checksum = call.arguments[0];
        download.complete = true;
        loader.stage = FirmwareModel::Stage::Idle;
        return {{Acknowledge(loader, kRefuseChecksum, download.checksum)}};
    }
}

Result PluginCommand(ControllerModel& model, const Call& call) {
    PluginModel& plugin = model.plugin;
    const uint32_t mode = call.arguments[0];
    if (mode == 1) {
        // A new load starts afresh.
        plugin.stage = PluginModel::Stage::Access;
        plugin.count = 0;
        plugin.words.clear();
        plugin.packets.clear();
        plugin.checksum = plugin.firmwareChecksum = 0;
        plugin.loaded = false;
        plugin.accessType = call.arguments[1];
        return {{plugin.controllerType, plugin.firmwareVersion, plugin.loadAddress}};
    }
    // Mode 5 asks for the valid flag, any other mode but 1 for the started flag. Mode 5 is
    // acknowledged with 0xFFFFFFFA.
    const uint32_t flag = mode == 5 ? plugin.validFlag : plugin.startedFlag;
    return {{plugin.acknowledgesFlags ? ~mode : mode, flag}};
}

/// The complement of what was sent, spoilt when this acknowledgement is to be refused.
uint32_t PluginAcknowledge(const PluginModel& plugin, uint32_t which, uint32_t sent) {
    return plugin.refuseAcknowledgement == which ? sent : ~sent;
}

Result PluginWords(PluginModel& plugin, const Call& call) {
    const auto& arguments = call.arguments;
    switch (plugin.stage) {
    case PluginModel::Stage::Access:
        plugin.stage = PluginModel::Stage::Count;
        // The access type has to repeat the one from the plugin command. A mismatch is answered
        // with 0, but the stage moves on all the same.
        return {{arguments[0] == plugin.accessType ? PluginAcknowledge(plugin, 1, arguments[0]) : 0}};
    case PluginModel::Stage::Count:
        plugin.count = arguments[0];
        plugin.stage = plugin.count == 0 ? PluginModel::Stage::Checksums : PluginModel::Stage::Data;
        // The second argument must be the number of words in the last, partial packet: for 20
        // words it is 2, and for 18 it is 0.
        return {{arguments[1] == plugin.count % 6 ? PluginAcknowledge(plugin, 2, arguments[0]) : 0}};
    case PluginModel::Stage::Data: {
        // 20 words arrive as 6, 6, 6 and 2. The limit keeps the unused arguments of the last call
        // out of `words`.
        const size_t take = std::min<size_t>(6, plugin.count - plugin.words.size());
        plugin.packets.push_back(take);
        plugin.words.insert(plugin.words.end(), arguments.begin(), arguments.begin() + static_cast<ptrdiff_t>(take));
        if (plugin.words.size() < plugin.count) {
            return {};
        }
        plugin.stage = PluginModel::Stage::Checksums;
        return {{PluginAcknowledge(plugin, 3, static_cast<uint32_t>(plugin.words.size()))}};
    }
    default:
        plugin.checksum = arguments[0];
        plugin.firmwareChecksum = arguments[1];
        plugin.stage = PluginModel::Stage::None;
        // Only a refusal of the fourth acknowledgement keeps the plugin from counting as loaded.
        // It spoils the second word of the reply; the first is the plain complement either way.
        plugin.loaded = plugin.refuseAcknowledgement != 4;
        return {{~arguments[0], PluginAcknowledge(plugin, 4, arguments[1])}};
    }
}

}  // namespace

void AddFirmwareCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands) {
    commands[kFirmware] = FirmwareCommand;
    commands[kChainFirmwareMatch] = [](ControllerModel& model, const Call&) {
        return Result{{model.firmware.chainMatches ? 1U : 0U}};
    };
    commands[kPlugin] = PluginCommand;
    commands[kDataWords] = [others = commands[kDataWords]](ControllerModel& model, const Call& call) {
        // A plugin load in progress takes the data words before any handler registered earlier;
        // otherwise they go on to that handler, if there is one.
        if (model.plugin.stage == PluginModel::Stage::None) {
            return others ? others(model, call) : Result{};
        }
        return PluginWords(model.plugin, call);
    };
}

}  // namespace Vantorel::Simulator
