#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Vantorel::Stratova {

/// What a task is doing, as its controller reports it.
enum class TaskState : uint32_t {
    Inactive,
    Idle,
    ProgramReady,
    ProgramRunning,
    ProgramPaused,
    ProgramComplete,
    Error,
    RunningEthernet,
    RunningAsciiCommand,
    RunningDisplay,
    RunningPlugin,
};

inline constexpr auto TaskStateNames = std::to_array<std::string_view>({
    "Inactive",
    "Idle",
    "Program Ready",
    "Program Running",
    "Program Paused",
    "Program Complete",
    "Error",
    "Running Ethernet",
    "Running Ascii Command",
    "Running Display",
    "Running Plugin",
});
static_assert(TaskStateNames.size() == static_cast<size_t>(TaskState::RunningPlugin) + 1);

}  // namespace Vantorel::Stratova
