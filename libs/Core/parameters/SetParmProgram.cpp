#include "Core/parameters/SetParmProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "Common/NumberText.h"

namespace Vantorel::Stratova {
namespace {

[[noreturn]] void ThrowInvalidData() {
    throw ErrorRecord(ErrorCode::InvalidParameterName, "Parameter File contains invalid data");
}

/// A value text of a file has room for 31 characters, as a string has. A longer number is no value that the file
/// can hold, however it would read.
constexpr size_t kLongestNumericText = kParameterStringRead;

/// The language reads a number without point or exponent into 64 signed bits, and the SETPARM line carries it on as
/// a double, which holds every integer up to 2^53 but beyond that only some: 2^53 + 1 would reach the controller as
/// 2^53, and the send would still succeed. The file functions write a whole double below 10^16 without exponent, so
/// such a double beyond 2^53, which holds itself exactly, must go too. The most negative of the 64 bits would need a
/// form of its own, and no file needs it.
bool TravelsExactly(std::optional<uint64_t> magnitude) {
    return magnitude && *magnitude <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) &&
           static_cast<uint64_t>(static_cast<double>(*magnitude)) == *magnitude;
}

/// Digits after "0x", leading zeros allowed.
bool IsHexadecimalText(std::string_view text) {
    return text.starts_with("0x") && TravelsExactly(WholeUnsigned(text.substr(2), 16));
}

/// The file's numeric texts come without white space around them.
bool IsDecimalText(std::string_view text) {
    std::string_view cursor = text;
    if (!TakeReal(cursor) || !cursor.empty()) {
        return false;
    }
    const std::string_view digits = text.substr(text.starts_with('-') || text.starts_with('+') ? 1 : 0);
    if (digits.find_first_not_of("0123456789") != digits.npos) {
        return true;  // a real, with a point or an exponent
    }
    return TravelsExactly(WholeUnsigned(digits, 10));
}

/// The value in parentheses, so that it stays one operand. The language has no plus sign before a number.
std::string NumericOperand(std::string_view text) {
    if (text.size() > kLongestNumericText || (!IsHexadecimalText(text) && !IsDecimalText(text))) {
        ThrowInvalidData();
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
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
