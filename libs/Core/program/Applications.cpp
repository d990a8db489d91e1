/*
 * Converts object text into a controller image and symbol tables, and keeps the symbols in the
 * slot of a controller's task. Opening for a task clears the slot, converts, and fills the slot
 * last, so that a conversion that throws leaves it empty. The image goes to a file beside the
 * source or back to the caller. The remaining functions empty a slot or write out the symbols of
 * loaded ones.
 */
#include "Core/program/Applications.h"

#include <fmt/format.h>

#include "Common/Text.h"
#include "Core/link/DriveTable.h"
#include "Core/operations/Guards.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/symbols/ObjectTextReader.h"
#include "Core/symbols/SymbolDumps.h"
#include "Core/symbols/TaskSlots.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kObjectExtension = ".bco";

// ConnectedDrive is called for its check alone. The lock ends with this function, so the
// conversion that follows does not run under it.
void CheckConnectedTask(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const SharedSpaceLock lock;
    ConnectedDrive(controller);
}

/// The slot takes the symbols of a conversion that went well, which no controller is known to run yet.
void FillSlot(uint32_t controller, uint32_t slot, SymbolTables symbols, std::string applicationFileName) {
    TaskSymbolTables& tables = UseTaskSlot(controller, slot);
    tables.loaded = true;
    tables.validated = false;
    tables.applicationFileName = std::move(applicationFileName);
    tables.symbols = std::move(symbols);
}

/// Converts a ".bco" into the ".bcx" beside it: 31, 29 (before anything changes), then 30 and the conversion's codes.
/// `beforeConversion` runs once the object text has been read.
template <class BeforeConversion>
ConvertedProgram WriteImageBeside(std::string_view objectFile, BeforeConversion&& beforeConversion) {
    // Tested first because the image's name is made by cutting exactly this many characters:
    // "Jobs/Part.BCO" becomes "Jobs/Part.bcx".
    if (!EndsWithIgnoringCase(objectFile, kObjectExtension)) {
        throw ErrorRecord(ErrorCode::WrongFileExtension, kObjectExtension);
    }
    const std::optional<std::string> text = Platform::ReadFile(objectFile);
    if (!text) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, objectFile);
    }
    // Placed between the read and the first write: an unreadable source leaves the caller's slot
    // as it was, while an image that cannot be written finds it already emptied.
    beforeConversion();
    const std::string imageFile =
        std::string(objectFile.substr(0, objectFile.size() - kObjectExtension.size())) + ".bcx";
    // The old image goes first, so that a failed conversion leaves none that could be taken for this program's.
    if (!Platform::WriteFile(imageFile, "")) {
        throw ErrorRecord(ErrorCode::FileCreateFailed, imageFile);
    }
    ConvertedProgram program = ConvertObjectText(*text);
    if (!Platform::WriteFile(imageFile, program.image)) {
        throw ErrorRecord(ErrorCode::FileCreateFailed, imageFile);
    }
    return program;
}

}  // namespace

// The slot keeps the path of the ".bco", from which LoadApplicationFile later derives the ".bcx"
// by replacing the last four characters.
void LoadObjectFile(std::string_view objectFile, uint32_t controller, uint32_t slot) {
    ConvertedProgram program = WriteImageBeside(objectFile, [&] { ClearSymbols(controller, slot); });
    FillSlot(controller, slot, std::move(program.symbols), std::string(objectFile));
}

void OpenApplication(uint32_t controller, uint32_t task, std::string_view objectFile) {
    CheckConnectedTask(controller, task);
    LoadObjectFile(objectFile, controller, task);
}

// The hook does nothing and the returned symbols are dropped, so no slot is touched.
void OpenImmediateApplication(std::string_view objectFile) {
    WriteImageBeside(objectFile, [] {});
}

std::string OpenMemoryApplication(uint32_t controller, uint32_t task, std::string_view objectText) {
    CheckConnectedTask(controller, task);
    const TaskSymbolTables* old = FindTaskSlot(controller, task);
    // Copied before ClearSymbols empties the slot that holds it; a task without a slot starts with
    // an empty name.
    std::string applicationFileName = old != nullptr ? old->applicationFileName : std::string();
    ClearSymbols(controller, task);
    ConvertedProgram program = ConvertObjectText(objectText);
    FillSlot(controller, task, std::move(program.symbols), std::move(applicationFileName));
    // A member of a local is not moved on return by itself, so without the std::move the whole
    // image would be copied.
    return std::move(program.image);
}

// Needs no connected drive, so a slot can still be emptied after its controller is gone.
void CloseApplication(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    ClearSymbols(controller, task);
}

void DumpAllSymbolTables() {
    for (uint32_t controller = 0; controller < kMaxControllers; ++controller) {
        for (uint32_t task = 0; task < kTaskCount; ++task) {
            const TaskSymbolTables* tables = FindTaskSlot(controller, task);
            if (tables == nullptr || !tables->loaded) {
                continue;
            }
            for (const auto& [dump, name] : kSymbolDumps) {
                // For controller 1 and task 2 the reference list goes to "RefList1_2.dmp". When
                // one write fails, the dumps written before it stay.
                const std::string file = fmt::format("{}{}_{}.dmp", name, controller, task);
                if (!Platform::WriteFile(file, DumpSymbols(tables->symbols, dump))) {
                    throw ErrorRecord(ErrorCode::FileOpenFailed, file);
                }
            }
        }
    }
}

std::string DumpReferencesXmlString(uint32_t controller, uint32_t task) {
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const SharedSpaceLock lock;
    // Must come before the slot is used: it throws for a task without validated symbols, which is
    // why the pointer below is not tested for null.
    CheckSymbolsValidated(controller, task);
    return ReferencesXml(FindTaskSlot(controller, task)->symbols);
}

}  // namespace Vantorel::Stratova
