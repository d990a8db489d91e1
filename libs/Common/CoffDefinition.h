#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/ObjectText.h"

// The symbol definitions of object text: a ".def" line, then ".tag", ".scl", ".type", ".val", ".size", ".dim" and
// ".strt" lines in any order, closed by ".endef". The assembler reads them from library objects and the host from
// program objects, by the same rules and limits.

namespace Vantorel {

/// One dimension of an array, from its ".size", ".dim" and ".strt" lines.
struct CoffDimension {
    int32_t size = 0;   ///< Words spanned from this dimension inward.
    int32_t count = 0;  ///< Elements.
    int32_t start = 0;  ///< First index.
};

struct CoffDefinition {
    static constexpr size_t kMostDimensions = 6;

    enum class Form { Plain, Tagged, Dimensioned };

    Form form = Form::Plain;
    std::string name;
    std::string tag;    ///< Empty when the definition has none.
    std::string value;  ///< The ".val" operand as written.
    int32_t storageClass = 0;
    TypeWord typeWord = 0;
    int32_t size = 0;
    size_t dimensionCount = 0;
    std::array<CoffDimension, kMostDimensions> dimensions{};

    bool IsTagged() const { return form != Form::Plain && !tag.empty(); }
};

/// The number of a definition line: "*" for 0, "$" and hexadecimal digits, or a decimal number with an optional
/// sign. What follows the number within the operand is ignored. Nothing when the operand holds no number.
std::optional<int64_t> DefinitionNumber(std::string_view operand);

/// Collects the lines of one definition after the other. A line that breaks a rule is refused, and the reader is
/// then in no defined state: the text that held it is broken.
class CoffDefinitionReader {
public:
    enum class Line {
        Refused,
        Taken,
        Completed,  ///< ".endef" closed a definition, which TakeCompleted gives.
    };

    static bool IsDefinitionDirective(std::string_view directive);

    /// `directive` is one of IsDefinitionDirective; `rest` the line after it.
    Line Read(std::string_view directive, std::string_view rest);

    CoffDefinition TakeCompleted();

    /// The ".val" operand of the definition being read, empty until one came.
    std::string_view PendingValue() const { return pending_.value; }

private:
    struct Seen {
        bool def = false;
        bool tag = false;
        bool storageClass = false;
        bool type = false;
        bool value = false;
        bool size = false;
        size_t dimensionSizes = 0;
        size_t starts = 0;
    };

    Line ReadText(std::string_view rest, bool& seen, std::string& target);
    Line ReadNumber(std::string_view rest, bool& seen, int64_t lowest, int64_t highest, int32_t& target);
    Line ReadSize(std::string_view rest);
    Line ReadDimension(std::string_view rest, size_t& count, int32_t CoffDimension::*field);
    Line Close();

    CoffDefinition pending_;
    Seen seen_;
};

}  // namespace Vantorel
