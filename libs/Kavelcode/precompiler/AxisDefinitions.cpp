#include "Kavelcode/precompiler/AxisDefinitions.h"

#include <fmt/format.h>

#include <string_view>

#include "Common/NumberText.h"
#include "Common/Text.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr int32_t kNoneAxis = -1;
constexpr int32_t kLastAxis = 1023;

/// The next token of a line: up to a '#', blank, tab or line feed. The blanks after it go with it; a '#' stays, so
/// the rest of the line gives only empty tokens.
std::string_view NextAxisDefinitionToken(std::string_view& line) {
    const std::string_view token = line.substr(0, line.find_first_of("# \t\n"));
    line.remove_prefix(token.size());
    line = TrimLeft(line, " \t\n");
    return token;
}

/// A whole number as C reads one, with at most white space after it.
std::optional<int64_t> AxisNumber(std::string_view token) {
    std::string_view cursor = token;
    const std::optional<int64_t> number = TakeInteger(cursor, Radix::AsInC);
    if (!number || !TrimLeft(cursor, kWhiteSpace).empty() || *number < 0 || *number > kLastAxis) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<AxisNames> ReadAxisDefinitions(CStdioMemFile& definitions, Diagnostics& diagnostics) {
    AxisNames names;
    definitions.Seek(0, CStdioMemFile::Origin::Begin);
    const auto fail = [&](std::string_view message, int32_t lineNumber) {
        diagnostics.SystemError(fmt::format(fmt::runtime(message), lineNumber));
        return std::nullopt;
    };
    std::string text;
    for (int32_t lineNumber = 1; definitions.ReadString(text); ++lineNumber) {
        std::string_view line = text;
        const std::string_view keyword = NextAxisDefinitionToken(line);
        if (keyword.empty()) {
            continue;
        }
        if (keyword != "DEFINE") {
            return fail("Invalid line entry in line {} of axis definition file", lineNumber);
        }
        const std::string name = ToUpper(NextAxisDefinitionToken(line));
        if (name.empty()) {
            return fail("Missing axis definition in line {} of axis definition file", lineNumber);
        }
        if (IsDigit(name.front())) {
            return fail("Axis definition must begin with an alphabetic character, line {} of axis definition file",
                        lineNumber);
        }
        if (names.numberByName.contains(name)) {
            return fail("Duplicate axis name, line {} of axis definition file", lineNumber);
        }
        const std::optional<int64_t> number = AxisNumber(NextAxisDefinitionToken(line));
        if (!number) {
            return fail("Invalid axis number, line {} of axis definition file", lineNumber);
        }
        if (!NextAxisDefinitionToken(line).empty()) {
            return fail("Invalid field line {} of axis definition file", lineNumber);
        }
        names.numberByName[name] = static_cast<int32_t>(*number);
    }
    // Entered last, so that it replaces a definition of the same name.
    names.numberByName["NONE"] = kNoneAxis;
    return names;
}

}  // namespace Vantorel::Kavelcode::Precompiler
