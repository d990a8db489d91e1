#include "Common/Text.h"
#include "Core/api/ExportFrame.h"
#include "Core/parameters/ParameterFileOperations.h"
#include "Core/parameters/ParameterTransfer.h"
#include "stratova/parameter_files.h"

using namespace Vantorel;
using namespace Vantorel::Stratova;

ErrorCode dllParameterFileGetDefault(ParameterFile** file, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file);
        *file = ParameterFileGetDefault().release();
    });
}

ErrorCode dllParameterFileOpen(const char* path, ParameterFile** file, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(path, file);
        *file = nullptr;
        *file = ParameterFileOpen(path).release();
    });
}

ErrorCode dllParameterFileClose(ParameterFile* file, char* errorText) {
    return ExportFrame(errorText, [&] { ParameterFileClose(std::unique_ptr<ParameterFile>(file)); });
}

ErrorCode dllParameterFileSave(ParameterFile* file, const char* path, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(path);
        ParameterFileSave(file, path);
    });
}

ErrorCode dllParameterFileGetValueString(ParameterFile* file, uint32_t number, uint32_t index, char* text,
                                         uint32_t size, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, text);
        CopyText(text, ParameterFileGetValueString(file, number, index, size));
    });
}

ErrorCode dllParameterFileGetValue(ParameterFile* file, uint32_t number, uint32_t index, double* value,
                                   char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, value);
        *value = ParameterFileGetValue(file, number, index);
    });
}

ErrorCode dllParameterFileSetValueString(ParameterFile* file, uint32_t number, uint32_t index, const char* text,
                                         char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, text);
        ParameterFileSetValueString(file, number, index, text);
    });
}

ErrorCode dllParameterFileSetValue(ParameterFile* file, uint32_t number, uint32_t index, double value,
                                   char* errorText) {
    return ExportFrame(errorText, [&] { ParameterFileSetValue(file, number, index, value); });
}

ErrorCode dllParameterFileGetData(ParameterFile* file, const char* name, char* text, uint32_t size, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, name, text);
        CopyText(text, ParameterFileGetData(file, name, size));
    });
}

ErrorCode dllParameterFileSetData(ParameterFile* file, const char* xml, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(file, xml);
        ParameterFileSetData(file, xml);
    });
}

ErrorCode dllParameterFileGetAxisMask(ParameterFile* file, uint32_t* mask, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(mask);
        *mask = 0;
        *mask = ParameterFileGetAxisMask(file);
    });
}

ErrorCode dllParameterFileSetAxisMask(ParameterFile* file, uint32_t mask, char* errorText) {
    return ExportFrame(errorText, [&] { ParameterFileSetAxisMask(file, mask); });
}

ErrorCode dllParameterRetrieveFromController(uint32_t controller, ParameterFile* file, uint32_t axisMask,
                                             char* errorText) {
    return ExportFrame(errorText, [&] { ParameterRetrieveFromController(controller, file, axisMask); });
}

ErrorCode dllParameterSendToController(uint32_t controller, ParameterFile* file, uint32_t axisMask, char* errorText) {
    return ExportFrame(errorText, [&] { ParameterSendToController(controller, file, axisMask); });
}
