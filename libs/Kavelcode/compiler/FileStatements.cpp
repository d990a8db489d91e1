// The operand markers of the file and console statements, and the typed items of FORMAT and WRITE.

#include <array>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {

namespace {

/// A format of a typed item: the type in which its value is compiled, and the code pushed after it.
struct FormatRow {
    std::string_view name;
    TypeWord type;
    uint32_t code;
};

constexpr std::array kFormats = {
    FormatRow{"INTV", BaseType::Integer, 0}, FormatRow{"SNGV", BaseType::Single, 1},
    FormatRow{"DBLV", BaseType::Double, 2},  FormatRow{"LNGV", BaseType::Long, 3},
    FormatRow{"STRV", kStringOperand, 4},
};

/// An unknown format is refused where its type is set, and pushes the code of LNGV.
constexpr uint32_t kUnknownFormatCode = 3;

/// One FORMAT takes this many items.
constexpr int64_t kFormatItemLimit = 9;

const FormatRow* FormatOf(std::string_view name) {
    for (const FormatRow& row : kFormats) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

void Compilation::OpenMode(SemanticValue& result, uint32_t mode) {
    if (!Gate()) {
        return;
    }
    writer_.PushInt(mode);
    expression_.type = BaseType::Integer;
    result.text = mode == 0 ? "OUTPUT" : mode == 1 ? "INPUT" : "APPEND";
}

void Compilation::SetFormatItemType(const std::string& name) {
    if (!Gate()) {
        return;
    }
    if (const FormatRow* row = FormatOf(name)) {
        expression_.type = row->type;
    } else {
        Error("Unknown FORMAT format: %s; use only INTV, SNGV, DBLV or LNGV", name);
    }
}

void Compilation::CompileFormatItem(SemanticValue& result, const std::string& name, const std::string& value) {
    if (!Gate()) {
        return;
    }
    const FormatRow* row = FormatOf(name);
    writer_.PushInt(row ? row->code : kUnknownFormatCode);
    result.text = name + ":" + value;
}

void Compilation::FirstFormatItem(SemanticValue& result) {
    if (Gate()) {
        result.integer = 1;
    }
}

void Compilation::NextFormatItem(SemanticValue& result, const SemanticValue& list, const std::string& item) {
    if (!Gate()) {
        return;
    }
    result.integer = list.integer + 1;
    if (result.integer > kFormatItemLimit) {
        Error("FORMAT command limited to 9 list arguments");
    } else {
        result.text = list.text + item;
    }
}

void Compilation::EndFormatStatement(const std::string& first, const std::string& second, const SemanticValue& items) {
    if (!Gate()) {
        return;
    }
    writer_.PushInt(static_cast<uint32_t>(items.integer));
    EndCommandStatement("format_emb", "\tFORMAT " + first + "," + second + "," + items.text);
}

}  // namespace Vantorel::Kavelcode
