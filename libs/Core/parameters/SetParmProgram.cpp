#include "Core/parameters/SetParmProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "Common/NumberText.h"
#include "Platform/Ascii.h"

namespace Vantorel::Stratova {
namespace {

[[noreturn]] void ThrowInvalidData() {
    throw ErrorRecord(ErrorCode::InvalidParameterName, "Parameter File contains invalid data");
}

/// A 64-bit hexadecimal integer that the language reads as one.
bool IsHexadecimalText(std::string_view text) {
    constexpr size_t kMostDigits = 16;
    if (!text.starts_with("0x")) {
        return false;
    }
    const std::string_view digits = text.substr(2);
    return !digits.empty() && digits.size() <= kMostDigits && std::ranges::all_of(digits, IsHexDigit);
}

/// The file's numeric texts come without white space around them.
bool IsDecimalText(std::string_view text) {
    std::string_view cursor = text;
    return TakeReal(cursor) && cursor.empty();
}

/// The value in parentheses, so that it stays one operand.
std::string NumericOperand(std::string_view text) {
    if (!IsHexadecimalText(text) && !IsDecimalText(text)) {
        ThrowInvalidData();
    }
    return fmt::format("({})", text);
}

/// A string literal of the language: backslash and quote escaped, and every byte outside printable ASCII in octal.
std::string StringOperand(std::string_view text) {
    std::string literal = "\"";
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '\\' || character == '"') {
            literal += {'\\', character};
        } else if (byte >= 0x20 && byte < 0x7F) {
            literal += character;
        } else {
            fmt::format_to(std::back_inserter(literal), "\\{:03o}", byte);
        }
    }
    return literal + '"';
}

void AppendLines(std::string& program, const ParameterDefinition& parameter, const ParameterValueSet& values,
                 uint32_t instances) {
    const bool string = parameter.type == ParameterType::String;
    for (uint32_t instance = 0; instance < kMaxAxes; ++instance) {
        const std::string& text = values.texts[instance];
        if ((instances >> instance & 1) == 0 || (!string && text.empty())) {
            continue;
        }
        const std::string operand = string ? StringOperand(text) : NumericOperand(text);
        if (parameter.scope == ParameterScope::Controller) {
            fmt::format_to(std::back_inserter(program), "SETPARM {}, {}\n", parameter.name, operand);
        } else {
            fmt::format_to(std::back_inserter(program), "SETPARM @{}, {}, {}\n", instance, parameter.name, operand);
        }
    }
}

}  // namespace

std::string BuildSetParmProgram(const ParameterFile& file, uint32_t axisMask) {
    std::vector<ParameterValueSet> values;
    try {
        values = file.GetAllTexts();
    } catch (const ErrorRecord&) {
        ThrowInvalidData();
    }
    const std::span<const ParameterDefinition> table = ParameterDefinitionTable();
    std::string program = "PROGRAM\n";
    for (size_t row = 0; row < table.size(); ++row) {
        AppendLines(program, table[row], values[row], TransferredInstances(table[row].scope, axisMask));
    }
    return program + "END PROGRAM\n";
}

}  // namespace Vantorel::Stratova
