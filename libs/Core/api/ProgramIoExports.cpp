#include "Core/api/ExportFrame.h"
#include "Core/operations/ProgramIoOperations.h"
#include "stratova/program_io.h"

using namespace Vantorel::Stratova;

namespace {

static_assert(sizeof(DialogueText) == STRATOVA_DIALOGUE_TEXT_SIZE);
static_assert(sizeof(ProgramNameText) == STRATOVA_PROGRAM_NAME_SIZE);

/// Copies the whole block that `operation` brings into the caller's bytes.
template <class Operation>
ErrorCode ExportBlock(char* errorText, char* bytes, Operation&& operation) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(bytes);
        CopyWordsToBytes(operation(), bytes);
    });
}

}  // namespace

ErrorCode dllSetCallbackActive(uint32_t controller, uint32_t type, uint32_t state, uint32_t force, char* errorText) {
    return ExportFrame(errorText, [&] { SetCallbackActive(controller, type, state, force); });
}

ErrorCode dllReadPrintString(uint32_t controller, char* text, char* errorText) {
    return ExportBlock(errorText, text, [&] { return ReadPrintString(controller); });
}

ErrorCode dllReadInputPrompt(uint32_t controller, char* text, char* errorText) {
    return ExportBlock(errorText, text, [&] { return ReadInputPrompt(controller); });
}

ErrorCode dllReadInputDefault(uint32_t controller, char* text, char* errorText) {
    return ExportBlock(errorText, text, [&] { return ReadInputDefault(controller); });
}

ErrorCode dllWriteInputData(uint32_t controller, const char* text, char* errorText) {
    return ExportFrame(errorText, [&] {
        RequireNonNull(text);
        WriteInputData(controller, text);
    });
}

ErrorCode dllReadProgramName(uint32_t controller, uint32_t task, char* name, char* errorText) {
    return ExportBlock(errorText, name, [&] { return ReadProgramName(controller, task); });
}
