/*
 * Offers the operations on parameter files that applications call, each run under the
 * SharedSpaceLock. They test the file pointer, and for values also the parameter number, its type
 * and the index, then leave the work to ParameterFile. The four value operations share GetText and
 * SetText, which take the lock for them; numbers are turned into text and back around those calls.
 * Failures are thrown as ErrorRecord.
 */
#include "Core/parameters/ParameterFileOperations.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include "Common/NumberText.h"
#include "Core/state/SharedSpaceLock.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

// A template so that const and mutable files both work. The pointer goes through RequireNonNull
// before it is dereferenced.
template <class File>
File& RequireFile(File* file) {
    RequireNonNull(file);
    return *file;
}

/// The parameter that a value operation addresses, after the tests that all four make.
const ParameterDefinition& CheckValueAccess(const ParameterFile& file, uint32_t number, uint32_t index, bool string) {
    const ParameterDefinition* parameter = GetParameterDefinition(number);
    if (parameter == nullptr) {
        throw ErrorRecord(ErrorCode::InvalidParameterName, number);
    }
    // `string` says which kind the caller's operation handles. A numeric parameter asked for as a
    // string gives "... is not of type string", and the reverse "... is of type string".
    if ((parameter->type == ParameterType::String) != string) {
        const std::string_view mismatch = string ? " is not of type string" : " is of type string";
        throw ErrorRecord(ErrorCode::ParameterTypeMismatch, fmt::format("{}{}", parameter->name, mismatch));
    }
    switch (parameter->scope) {
    case ParameterScope::Controller:
        if (index != 0) {
            throw ErrorRecord(ErrorCode::InvalidArgument, "A non-zero index was specified for a system parameter.");
        }
        break;
    case ParameterScope::Axis:
        // The bound is needed besides AxisExists, because a file may hold an axis numbered 12,
        // which would lie outside the ten texts that GetText indexes.
        if (index >= kMaxAxes || !file.AxisExists(index)) {
            throw ErrorRecord(ErrorCode::InvalidArgument, fmt::format("Axis {} does not exist.", index));
        }
        break;
    case ParameterScope::Task:
        // Tests only that the index fits the array of texts. Whether the file holds an item for
        // the task is not asked here: a read then finds an empty text, and ParameterFile::SetText
        // throws.
        if (index >= kMaxAxes) {
            throw ErrorRecord(ErrorCode::InvalidArgument, fmt::format("Task {} does not exist.", index));
        }
        break;
    }
    return *parameter;
}

std::string GetText(const ParameterFile* file, uint32_t number, uint32_t index, bool string) {
    const SharedSpaceLock lock;
    const ParameterDefinition& parameter = CheckValueAccess(RequireFile(file), number, index, string);
    return file->GetTexts(parameter).texts[index];
}

void SetText(ParameterFile* file, uint32_t number, uint32_t index, bool string, std::string_view text) {
    const SharedSpaceLock lock;
    const ParameterDefinition& parameter = CheckValueAccess(RequireFile(file), number, index, string);
    file->SetText(parameter, index, text);
}

// Asks for one character more than the text has, as a terminating null needs: a text of 5
// characters passes with size 6 and throws with size 5.
void CheckRoom(const std::string& text, uint32_t size) {
    if (text.size() >= size) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Buffer length too short");
    }
}

}  // namespace

std::unique_ptr<ParameterFile> ParameterFileGetDefault() {
    const SharedSpaceLock lock;
    return ParameterFile::NewDefault();
}

std::unique_ptr<ParameterFile> ParameterFileOpen(std::string_view path) {
    const SharedSpaceLock lock;
    const std::optional<std::string> text = Platform::ReadFile(path);
    if (!text) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, path);
    }
    // The path goes along as the source, so a file that cannot be read and one that is not XML
    // report the same code with the same path.
    return ParameterFile::Parse(*text, path);
}

void ParameterFileClose(std::unique_ptr<ParameterFile> file) {
    const SharedSpaceLock lock;
    // Destroys the file while the lock is still held. Left to the parameter's own destructor, that
    // would happen after the lock is released.
    file.reset();
}

void ParameterFileSave(ParameterFile* file, std::string_view path) {
    const SharedSpaceLock lock;
    // Completes the caller's file itself and not a copy, so the added defaults remain in memory,
    // also when the write then fails.
    RequireFile(file).PrepareForSave();
    if (!Platform::ReplaceFile(path, file->Print())) {
        throw ErrorRecord(ErrorCode::FileCreateFailed, path);
    }
}

std::string ParameterFileGetData(const ParameterFile* file, std::string_view name, uint32_t size) {
    const SharedSpaceLock lock;
    std::string text = RequireFile(file).GetData(name);
    CheckRoom(text, size);
    return text;
}

void ParameterFileSetData(ParameterFile* file, std::string_view xml) {
    const SharedSpaceLock lock;
    RequireFile(file).SetData(xml);
}

uint32_t ParameterFileGetAxisMask(const ParameterFile* file) {
    const SharedSpaceLock lock;
    return RequireFile(file).GetAxisMask();
}

void ParameterFileSetAxisMask(ParameterFile* file, uint32_t mask) {
    const SharedSpaceLock lock;
    RequireFile(file).SetAxisMask(mask);
}

std::string ParameterFileGetValueString(const ParameterFile* file, uint32_t number, uint32_t index, uint32_t size) {
    std::string text = GetText(file, number, index, true);
    CheckRoom(text, size);
    return text;
}

double ParameterFileGetValue(const ParameterFile* file, uint32_t number, uint32_t index) {
    // A text in which LeadingReal finds no number reads as 0.0.
    return LeadingReal(GetText(file, number, index, false)).value_or(0.0);
}

void ParameterFileSetValueString(ParameterFile* file, uint32_t number, uint32_t index, std::string_view text) {
    SetText(file, number, index, true, text);
}

void ParameterFileSetValue(ParameterFile* file, uint32_t number, uint32_t index, double value) {
    // Writes up to 16 significant digits without trailing zeros: 2.0 becomes "2" and 0.1 becomes
    // "0.1".
    SetText(file, number, index, false, fmt::sprintf("%.16g", value));
}

}  // namespace Vantorel::Stratova
