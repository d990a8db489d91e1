/*
 * Keeps the symbol tables of all controllers in one process-wide map keyed by controller and slot.
 * A slot exists from its first use until it is cleared, and the queries treat an absent slot as
 * neither loaded nor validated.
 */
#include "Core/symbols/TaskSlots.h"

#include <map>
#include <utility>

namespace Vantorel::Stratova {
namespace {

/// By controller, then slot; only the slots in use.
using SlotKey = std::pair<uint32_t, uint32_t>;
using SlotTable = std::map<SlotKey, TaskSymbolTables>;

SlotTable& Slots() {
    static auto* const slots = new SlotTable;  // outlives the application object, whose unload clears it
    return *slots;
}

/// The task slots 0 to 5 of the controllers from `first` to below `last`.
void EraseTaskSlots(uint32_t first, uint32_t last) {
    SlotTable& slots = Slots();
    // Works on the ordered map in one pass and leaves the immediate slot in place, since its
    // number is not below kImmediateSlot.
    std::erase_if(slots, [&](const SlotTable::value_type& slot) {
        const auto [controller, task] = slot.first;
        return controller >= first && controller < last && task < kImmediateSlot;
    });
}

}  // namespace

TaskSymbolTables* FindTaskSlot(uint32_t controller, uint32_t slot) {
    const auto found = Slots().find({controller, slot});
    return found != Slots().end() ? &found->second : nullptr;
}

TaskSymbolTables& UseTaskSlot(uint32_t controller, uint32_t slot) {
    // A new slot starts with both flags false and empty tables. The reference stays valid while
    // other slots come and go, until this slot is erased.
    return Slots()[{controller, slot}];
}

bool IsTaskLoaded(uint32_t controller, uint32_t slot) {
    const TaskSymbolTables* tables = FindTaskSlot(controller, slot);
    return tables != nullptr && tables->loaded;
}

bool AreSymbolsValidated(uint32_t controller, uint32_t slot) {
    const TaskSymbolTables* tables = FindTaskSlot(controller, slot);
    return tables != nullptr && tables->validated;
}

void ClearSymbols(uint32_t controller, uint32_t slot) {
    Slots().erase({controller, slot});
}

void ClearControllerSymbols(uint32_t controller) {
    EraseTaskSlots(controller, controller + 1);
}

void ClearAllSymbols() {
    EraseTaskSlots(0, UINT32_MAX);
}

void ClearAllValidatedFlags() {
    // Reaches the immediate slot as well; symbols and loaded flags stay.
    for (auto& [key, tables] : Slots()) {
        tables.validated = false;
    }
}

}  // namespace Vantorel::Stratova
