#include "Core/console/ConsoleCommandTable.h"

#include <algorithm>
#include <vector>

#include "Common/ParameterTable.h"
#include "Common/Text.h"
#include "Core/link/DriveTable.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Settings.h"
#include "Core/state/TaskState.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kMakerOnlyText = "This command reserved for Vantorel use only\n";

std::string ShowCommand(ConsoleArgumentLine& line);

constexpr ConsoleCommand kShow{"SHOW",
                               "Provides a list of commands or parameters\n\n"
                               " SHOW <Type>\n\n"
                               " <Type> is the type of data to display\n"
                               "        Possible values are COMMANDS and PARAMS\n",
                               HelpAccess::Everyone, ShowCommand};

std::vector<ConsoleCommand> SortedCommands() {
    std::vector<ConsoleCommand> table{kShow};
    for (const auto family : {ProgramRunCommands, NetworkSetupCommands, NetworkConnectionCommands, TaskStatusCommands,
                              VariableCommands, DriveInfoCommands, FlashConfigCommands, ParameterCommands,
                              BuildAndFlashCommands, DebugAndDriveCommands, DataCollectionCommands, DspMemoryCommands,
                              ControllerAndLinkCommands, FirmwareCommands, ProgramIoAndCalibrationCommands}) {
        const std::span<const ConsoleCommand> rows = family();
        table.insert(table.end(), rows.begin(), rows.end());
    }
    std::ranges::sort(table, {}, &ConsoleCommand::keyword);
    return table;
}

const ConsoleCommand* FindCommand(std::string_view keyword) {
    const std::span<const ConsoleCommand> table = ConsoleCommandTable();
    const auto row = std::ranges::lower_bound(table, keyword, {}, &ConsoleCommand::keyword);
    return row != table.end() && row->keyword == keyword ? &*row : nullptr;
}

/// One key a line, in the order of their bytes.
template <class Keys>
std::string KeyListing(const Keys& keys) {
    std::vector<std::string_view> sorted(std::begin(keys), std::end(keys));
    std::ranges::sort(sorted);
    std::string text;
    for (const std::string_view key : sorted) {
        text.append(key).push_back('\n');
    }
    return text;
}

std::string ShowCommand(ConsoleArgumentLine& line) {
    const std::string type = ToUpper(line.ParseArgument<std::string>());
    line.ExpectNoMoreArguments();
    if (type == "COMMANDS") {
        std::vector<std::string_view> keywords;
        for (const ConsoleCommand& row : ConsoleCommandTable()) {
            keywords.push_back(row.keyword);
        }
        return KeyListing(keywords);
    }
    if (type == "PARAMS") {
        std::vector<std::string_view> names;
        for (const auto& [name, definition] : ParameterNameMap()) {
            names.push_back(definition->name);
        }
        return KeyListing(names);
    }
    return {};
}

}  // namespace

std::span<const ConsoleCommand> ConsoleCommandTable() {
    static const std::vector<ConsoleCommand> table = SortedCommands();
    return table;
}

std::string RunConsoleLine(std::string_view text) {
    constexpr std::string_view kKeywordEnds = " \t\n";
    text = TrimLeft(text, " \t");
    const std::string_view keyword = text.substr(0, text.find_first_of(kKeywordEnds));
    if (keyword.empty()) {
        throw ErrorRecord(ErrorCode::EmptyCommandLine);
    }
    const ConsoleCommand* command = FindCommand(ToUpper(keyword));
    if (command == nullptr) {
        throw ErrorRecord(ErrorCode::UnknownConsoleCommand);
    }
    ConsoleArgumentLine line(text.substr(keyword.size()));
    if (command->access != HelpAccess::NoHelp && line.AsksForHelp()) {
        return std::string(command->access == HelpAccess::MakerOnlyHelp && !IsMakerModeEnabled() ? kMakerOnlyText
                                                                                                 : command->help);
    }
    return command->handler(line);
}

uint32_t ControllerAxisMask(uint32_t controller) {
    return controller < kMaxControllers ? ControllerAxisMasks()[controller] : 0;
}

std::string TaskStateText(uint32_t state) {
    return state < TaskStateNames.size() ? std::string(TaskStateNames[state]) : std::to_string(state);
}

std::string_view ComponentTypeText(uint32_t driveType) {
    const DriveTypeRow* row = driveType == 0x8007 ? nullptr : FindDriveType(driveType);
    return row != nullptr ? row->model : "Control";
}

}  // namespace Vantorel::Stratova
