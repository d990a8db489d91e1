#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace Vantorel {

/// Parameters are numbered below this; about half of the numbers are vacant.
inline constexpr uint32_t kParameterNumberLimit = 834;

/// Whether a parameter exists once for each axis, once for each task, or once.
enum class ParameterScope : uint32_t { Axis = 0, Task = 16, Controller = 32 };

enum class ParameterType : uint32_t { Integer = 0, Float = 1, Double = 2, Long = 3, String = 4 };

struct ParameterDefinition {
    uint32_t number;
    std::string_view name;
    ParameterScope scope;
    ParameterType type;
    /// Whether it travels between controllers and parameter files.
    bool transferred = true;
    /// Only where the factory default is known. Defaults get sent to machines, so none is ever guessed.
    std::optional<double> defaultValue = std::nullopt;

    /// Scope and type in one word, as a controller reports them.
    constexpr uint32_t ParameterTypeCode() const { return static_cast<uint32_t>(scope) + static_cast<uint32_t>(type); }
};

/// All parameters, by ascending number.
std::span<const ParameterDefinition> ParameterDefinitionTable();

/// Null for a number that is vacant or beyond the table.
const ParameterDefinition* GetParameterDefinition(uint32_t number);

/// Finds a name in any letter case; null when there is none.
const ParameterDefinition* FindParameter(std::string_view name);

/// All parameters under their names as written, in the order of those names.
const std::map<std::string_view, const ParameterDefinition*>& ParameterNameMap();

/// Builds both maps of names now, which the first lookup would otherwise do.
void BuildParameterNameMaps();

}  // namespace Vantorel
