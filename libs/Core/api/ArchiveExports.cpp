#include "Core/api/CallerArray.h"
#include "Core/operations/ArchiveOperations.h"
#include "Core/operations/AxisRouting.h"
#include "stratova/archive.h"

using namespace Vantorel::Stratova;

ErrorCode dllSaveToArchiveAxis(uint32_t controller, uint32_t axis, const char* file, uint32_t attributes,
                               uint32_t hidden, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file);
        GuardedOperation(controller, axis,
                         [&, path = std::string(file)] { SaveToArchive(controller, path, attributes, hidden); });
    });
}

ErrorCode dllSaveToArchive(uint32_t controller, const char* file, uint32_t attributes, uint32_t hidden,
                           char* errorText) {
    return dllSaveToArchiveAxis(controller, kControllerItself, file, attributes, hidden, errorText);
}

ErrorCode dllRetreiveFromArchiveAxis(uint32_t controller, uint32_t axis, const char* file, const char* folder,
                                     uint32_t mode, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, folder);
        GuardedOperation(controller, axis, [&, name = std::string(file), destination = std::string(folder)] {
            RetrieveFromArchive(controller, name, destination, mode);
        });
    });
}

ErrorCode dllRetreiveFromArchive(uint32_t controller, const char* file, const char* folder, uint32_t mode,
                                 char* errorText) {
    return dllRetreiveFromArchiveAxis(controller, kControllerItself, file, folder, mode, errorText);
}

ErrorCode dllGetArchiveDirectoryAxis(uint32_t controller, uint32_t axis, ArchiveDirectoryEntry** entries,
                                     int32_t* count, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(entries, count);
        const std::vector<ArchiveDirectoryEntry> directory =
            GuardedOperation(controller, axis, [&] { return GetArchiveDirectory(controller); });
        *entries = directory.empty() ? nullptr : CopyForCaller(directory);
        *count = static_cast<int32_t>(directory.size());
    });
}

ErrorCode dllGetArchiveDirectory(uint32_t controller, ArchiveDirectoryEntry** entries, int32_t* count,
                                 char* errorText) {
    return dllGetArchiveDirectoryAxis(controller, kControllerItself, entries, count, errorText);
}

ErrorCode dllFreeArchiveDirectoryAllocation(ArchiveDirectoryEntry* entries, int32_t, char* errorText) {
    CopyErrorText(errorText, "");
    return ReleaseFromCaller(entries);
}

ErrorCode dllOptimizeArchiveAxis(uint32_t controller, uint32_t axis, char* errorText) {
    return ExportFrame(errorText, [&] { GuardedOperation(controller, axis, [&] { OptimizeArchive(controller); }); });
}

ErrorCode dllOptimizeArchive(uint32_t controller, char* errorText) {
    return dllOptimizeArchiveAxis(controller, kControllerItself, errorText);
}

ErrorCode dllEraseArchiveAxis(uint32_t controller, uint32_t axis, char* errorText) {
    return ExportFrame(errorText, [&] { GuardedOperation(controller, axis, [&] { EraseArchive(controller); }); });
}

ErrorCode dllEraseArchive(uint32_t controller, char* errorText) {
    return dllEraseArchiveAxis(controller, kControllerItself, errorText);
}

ErrorCode dllEraseArchiveFileAxis(uint32_t controller, uint32_t axis, const char* file, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file);
        GuardedOperation(controller, axis, [&, name = std::string(file)] { EraseArchiveFile(controller, name); });
    });
}

ErrorCode dllEraseArchiveFile(uint32_t controller, const char* file, char* errorText) {
    return dllEraseArchiveFileAxis(controller, kControllerItself, file, errorText);
}

ErrorCode dllGetArchiveFileInfoAxis(uint32_t controller, uint32_t axis, const char* file, ArchiveDirectoryEntry* info,
                                    char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, info);
        *info = GuardedOperation(controller, axis,
                                 [&, name = std::string(file)] { return GetArchiveFileInfo(controller, name); });
    });
}

ErrorCode dllGetArchiveFileInfo(uint32_t controller, const char* file, ArchiveDirectoryEntry* info, char* errorText) {
    return dllGetArchiveFileInfoAxis(controller, kControllerItself, file, info, errorText);
}

ErrorCode dllGetArchiveStatusAxis(uint32_t controller, uint32_t axis, uint32_t* status, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(status);
        const std::array<uint32_t, 2> words =
            GuardedOperation(controller, axis, [&] { return GetArchiveStatus(controller); });
        std::ranges::copy(words, status);
    });
}

ErrorCode dllGetArchiveStatus(uint32_t controller, uint32_t* status, char* errorText) {
    return dllGetArchiveStatusAxis(controller, kControllerItself, status, errorText);
}
