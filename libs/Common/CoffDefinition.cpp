#include "Common/CoffDefinition.h"

#include "Common/NumberText.h"
#include "Common/Text.h"

namespace Vantorel {
namespace {

constexpr std::string_view kOperandEnd = " \t\n";

/// The one operand of a definition line, when nothing but blanks and tabs follows it.
std::optional<std::string_view> SoleOperand(std::string_view rest) {
    rest = TrimLeft(rest);
    const std::string_view operand = rest.substr(0, rest.find_first_of(kOperandEnd));
    if (!TrimLeft(rest.substr(operand.size())).empty()) {
        return std::nullopt;
    }
    return operand;
}

std::optional<int64_t> NumberOperand(std::string_view rest) {
    const std::optional<std::string_view> operand = SoleOperand(rest);
    return operand && !operand->empty() ? DefinitionNumber(*operand) : std::nullopt;
}

std::optional<int32_t> NumberWithin(std::string_view rest, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> number = NumberOperand(rest);
    if (!number || *number < lowest || *number > highest) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*number);
}

std::optional<int32_t> Number24(std::string_view rest) {
    const std::optional<int64_t> number = NumberOperand(rest);
    return number && FitsIn24Bits(*number) ? std::optional(static_cast<int32_t>(*number)) : std::nullopt;
}

}  // namespace

std::optional<int64_t> DefinitionNumber(std::string_view operand) {
    if (operand == "*") {
        return 0;
    }
    if (operand.starts_with('$')) {
        operand.remove_prefix(1);
        return operand.empty() || !IsHexDigit(operand.front()) ? std::nullopt
                                                               : LeadingInteger(operand, Radix::Hexadecimal);
    }
    return LeadingInteger(operand);
}

bool CoffDefinitionReader::IsDefinitionDirective(std::string_view directive) {
    for (const std::string_view known : {".def", ".tag", ".scl", ".type", ".val", ".size", ".dim", ".strt", ".endef"}) {
        if (directive == known) {
            return true;
        }
    }
    return false;
}

CoffDefinitionReader::Line CoffDefinitionReader::Read(std::string_view directive, std::string_view rest) {
    if (directive == ".def") {
        return ReadText(rest, seen_.def, pending_.name);
    }
    if (directive == ".tag") {
        return ReadText(rest, seen_.tag, pending_.tag);
    }
    if (directive == ".val") {
        return ReadText(rest, seen_.value, pending_.value);
    }
    if (directive == ".scl") {
        return ReadNumber(rest, seen_.storageClass, kLowestStorageClass, kHighestStorageClass, pending_.storageClass);
    }
    if (directive == ".type") {
        int32_t type = 0;
        const Line line = ReadNumber(rest, seen_.type, 0, kHighestTypeWord, type);
        pending_.typeWord = static_cast<TypeWord>(type);
        return line;
    }
    if (directive == ".size") {
        return ReadSize(rest);
    }
    if (directive == ".dim") {
        return ReadDimension(rest, pending_.dimensionCount, &CoffDimension::count);
    }
    if (directive == ".strt") {
        return ReadDimension(rest, seen_.starts, &CoffDimension::start);
    }
    return Close();
}

CoffDefinitionReader::Line CoffDefinitionReader::ReadText(std::string_view rest, bool& seen, std::string& target) {
    const std::optional<std::string_view> operand = SoleOperand(rest);
    if (seen || !operand) {
        return Line::Refused;
    }
    seen = true;
    target = *operand;
    return Line::Taken;
}

CoffDefinitionReader::Line CoffDefinitionReader::ReadNumber(std::string_view rest, bool& seen, int64_t lowest,
                                                            int64_t highest, int32_t& target) {
    const std::optional<int32_t> number = NumberWithin(rest, lowest, highest);
    if (seen || !number) {
        return Line::Refused;
    }
    seen = true;
    target = *number;
    return Line::Taken;
}

CoffDefinitionReader::Line CoffDefinitionReader::ReadSize(std::string_view rest) {
    const std::optional<int32_t> number = Number24(rest);
    if (!number) {
        return Line::Refused;
    }
    if (!seen_.size && pending_.dimensionCount == 0) {
        seen_.size = true;
        pending_.size = *number;
        return Line::Taken;
    }
    if (pending_.dimensionCount == 0 || seen_.dimensionSizes == CoffDefinition::kMostDimensions) {
        return Line::Refused;
    }
    pending_.dimensions[seen_.dimensionSizes++].size = *number;
    return Line::Taken;
}

CoffDefinitionReader::Line CoffDefinitionReader::ReadDimension(std::string_view rest, size_t& count,
                                                               int32_t CoffDimension::*field) {
    const std::optional<int32_t> number = Number24(rest);
    if (!number || count == CoffDefinition::kMostDimensions) {
        return Line::Refused;
    }
    pending_.dimensions[count++].*field = *number;
    return Line::Taken;
}

CoffDefinitionReader::Line CoffDefinitionReader::Close() {
    const size_t dimensions = pending_.dimensionCount;
    if (!seen_.def || !seen_.storageClass || seen_.dimensionSizes != dimensions || seen_.starts != dimensions) {
        return Line::Refused;
    }
    pending_.form = dimensions > 0 ? CoffDefinition::Form::Dimensioned
                    : seen_.tag    ? CoffDefinition::Form::Tagged
                                   : CoffDefinition::Form::Plain;
    return Line::Completed;
}

CoffDefinition CoffDefinitionReader::TakeCompleted() {
    CoffDefinition completed = std::move(pending_);
    pending_ = {};
    seen_ = {};
    return completed;
}

}  // namespace Vantorel
