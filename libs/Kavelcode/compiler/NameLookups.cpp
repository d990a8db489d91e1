/*
 * Turns a written name into its number, either through the shared parameter table or by its
 * position in a short fixed list.
 */
#include "Kavelcode/compiler/NameLookups.h"

#include <array>

#include "Common/ParameterTable.h"
#include "Platform/Ascii.h"

namespace Vantorel::Kavelcode {

int32_t LookupParameterName(std::string_view name) {
    const ParameterDefinition* parameter = FindParameter(name);
    return parameter != nullptr ? static_cast<int32_t>(parameter->number) : -1;
}

int32_t LookupSemaphoreName(std::string_view name) {
    // The order is the numbering, because the index itself is returned: "globalintegers" matches
    // the second entry and gives 1.
    static constexpr std::array<std::string_view, 3> kSemaphoreNames = {"ModbusRegisters", "GlobalIntegers",
                                                                        "GlobalDoubles"};
    for (size_t i = 0; i < kSemaphoreNames.size(); ++i) {
        if (EqualsIgnoringCase(kSemaphoreNames[i], name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

}  // namespace Vantorel::Kavelcode
