#include <cstring>

#include "Core/api/CallerArray.h"
#include "Core/api/ExportFrame.h"
#include "Core/program/Applications.h"
#include "Core/program/Builds.h"
#include "Core/program/Download.h"
#include "Core/program/ImmediateLines.h"
#include "stratova/programs.h"

using namespace Vantorel::Stratova;

namespace {

/// Runs a build, and hands the records of a failed one to the caller with their count.
template <class Build>
void HandingOverErrors(const CompileErrors& found, uint32_t* errorCount, CompileErrorRecord** errors, Build&& build) {
    try {
        build();
    } catch (const ErrorRecord& error) {
        if (error.Code() == ErrorCode::BuildErrors) {
            *errors = CopyForCaller(found.records);
            if (errorCount != nullptr) {
                *errorCount = found.count;
            }
        }
        throw;
    }
}

/// The frame of an export that compiles `source` with the caller's DEFINE text or the built-in one.
template <class Compile>
ErrorCode ExportCompile(char* errorText, const char* source, uint32_t* errorCount, CompileErrorRecord** errors,
                        const char* defines, Compile&& compile) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(source, errorCount, errors);
        *errorCount = 0;
        *errors = nullptr;
        AxisDefinitions definitions(defines);
        CompileErrors found;
        HandingOverErrors(found, errorCount, errors, [&] { compile(definitions.File(), found); });
    });
}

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
    return ExportCompile(errorText, sourceFile, errorCount, errors, defines,
                         [&](Vantorel::CStdioMemFile& definitions, CompileErrors& found) {
                             CompileFile(sourceFile, "", flags, definitions, found);
                         });
}

ErrorCode dllQuickCompile(const char* programText, uint32_t* errorCount, CompileErrorRecord** errors,
                          const char* defines, char* errorText) {
    return ExportCompile(errorText, programText, errorCount, errors, defines,
                         [&](Vantorel::CStdioMemFile& definitions, CompileErrors& found) {
                             QuickCompileMemory(std::string(programText) + " \n", definitions, found);
                         });
}

ErrorCode dllBuildOpenLoadLine(uint32_t controller, const char* programLine, uint32_t task, uint32_t* errorCount,
                               CompileErrorRecord** errors, uint32_t mode, VariableValueRecord* result,
                               const char* defines, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(programLine, errorCount, errors);
        *errors = nullptr;
        CompileErrors found;
        HandingOverErrors(found, nullptr, errors, [&] {
            BuildOpenLoadLine(controller, programLine, task, *errorCount, found, static_cast<int32_t>(mode), result,
                              defines);
        });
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
