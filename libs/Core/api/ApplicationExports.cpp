#include <cstring>
#include <optional>

#include "Core/api/CallerArray.h"
#include "Core/api/ExportFrame.h"
#include "Core/program/Applications.h"
#include "Core/program/Builds.h"
#include "Core/program/Download.h"
#include "stratova/programs.h"

using namespace Vantorel::Stratova;

namespace {

/// A file name as a caller may quote it: one double quote at either end is dropped.
std::string_view Unquoted(const char* name) {
    std::string_view text = name;
    if (text.starts_with('"')) {
        text.remove_prefix(1);
    }
    if (text.ends_with('"')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

ErrorCode dllOpenApplication(uint32_t controller, uint32_t task, const char* objectFile, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(objectFile);
        OpenApplication(controller, task, Unquoted(objectFile));
    });
}

ErrorCode dllOpenImmediateApplication(const char* objectFile, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(objectFile);
        OpenImmediateApplication(Unquoted(objectFile));
    });
}

ErrorCode dllLoadApplication(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { LoadApplicationFile(controller, task); });
}

ErrorCode dllCloseApplication(uint32_t controller, uint32_t task, char* errorText) {
    return ExportFrame(errorText, [&] { CloseApplication(controller, task); });
}

ErrorCode dllDumpAllReferences(char* errorText) {
    return ExportFrame(errorText, [] { DumpAllSymbolTables(); });
}

ErrorCode dllDumpReferencesXmlString(uint32_t controller, uint32_t task, char** xml, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(xml);
        const std::string text = DumpReferencesXmlString(controller, task);
        char* copy = AllocateForCaller<char>(text.size() + 1);
        std::memcpy(copy, text.c_str(), text.size() + 1);
        *xml = copy;
    });
}

ErrorCode dllFreeReferecesXmlString(char** xml, char* errorText) {
    return ExportFrame(errorText, [&] { std::free(xml != nullptr ? *xml : nullptr); });
}

ErrorCode dllCompile(const char* sourceFile, uint32_t flags, uint32_t* errorCount, CompileErrorRecord** errors,
                     const char* defines, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(sourceFile, errorCount, errors);
        *errorCount = 0;
        *errors = nullptr;
        std::optional<Vantorel::CStdioMemFile> callersDefines;
        if (defines != nullptr) {
            callersDefines.emplace(std::string(defines));
        }
        CompileErrors found;
        try {
            CompileFile(sourceFile, "", flags, callersDefines ? *callersDefines : AxisDefinitionFile(), found);
        } catch (const ErrorRecord& error) {
            if (error.Code() == ErrorCode::BuildErrors) {
                *errors = CopyForCaller(found.records);
                *errorCount = found.count;
            }
            throw;
        }
    });
}

ErrorCode dllAssemble(const char* assemblyFile, uint32_t flags, uint32_t* errorCount, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(assemblyFile, errorCount);
        *errorCount = 1;
        AssembleFile(assemblyFile, "", flags);
        *errorCount = 0;
    });
}

ErrorCode dllFreeCompileErrors(CompileErrorRecord** errors, char* errorText) {
    return ExportFrame(errorText, [&] { std::free(errors != nullptr ? *errors : nullptr); });
}
