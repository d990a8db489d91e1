#include "ControllerModel.h"

#include "FlashCommands.h"
#include "ParameterCommands.h"
#include "ProgramCommands.h"
#include "TaskCommands.h"

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kReboot = 52;
constexpr uint16_t kReadFatalError = 97;
constexpr uint32_t kConnect = 5;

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
    if (query == 9) {
        return identityWord;
    }
    const auto answer = linkAnswers.find(query);
    return answer != linkAnswers.end() ? answer->second : 0;
}

}  // namespace Vantorel::Simulator
