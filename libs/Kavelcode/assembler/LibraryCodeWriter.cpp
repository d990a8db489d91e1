#include "Kavelcode/assembler/LibraryCodeWriter.h"

#include <fmt/format.h>

#include "Common/AppendFormat.h"
#include "Common/ObjectText.h"
#include "Common/Text.h"

namespace Vantorel::Kavelcode {
namespace {

template <class Item>
const Item* As(const LibraryItem& item) {
    return std::get_if<Item>(&item);
}

}  // namespace

std::optional<LibraryCallTarget> SplitLibraryCallTarget(std::string_view target) {
    const size_t at = target.find('@');
    if (at == 0 || at == target.npos) {
        return std::nullopt;
    }
    const std::string_view after = target.substr(at + 1);
    const std::string_view function = after.substr(0, after.find_first_of(kBlanks));
    if (function.empty() || !TrimLeft(after.substr(function.size())).empty()) {
        return std::nullopt;
    }
    return LibraryCallTarget{target.substr(0, at), function};
}

void LibraryCodeWriter::WriteOrigin(std::string& out, MemorySpace space) {
    AppendFormat(out, "\n\torg\t{}:\n", LetterOf(space));
}

std::string LibraryCodeWriter::Marked(std::string_view name) const {
    return fmt::format("{}@{}", name, instance_);
}

void LibraryCodeWriter::WriteLibraryLines(std::string_view libraryPath) {
    AppendFormat(out_, "\t.lib\t\t{},{}\n", instance_, libraryPath);
    for (const size_t index : object_.files) {
        const FileItem& file = std::get<FileItem>(object_.items[index]);
        AppendFormat(out_, "\t.file\t\t{},{}>{}\n",
                     static_cast<uint32_t>(file.index) | instance_ << kFileIndexLibraryShift, libraryPath, file.name);
    }
}

void LibraryCodeWriter::EmitFunctionBlock(size_t start) {
    for (size_t index = start + 1; index < object_.items.size(); ++index) {
        const LibraryItem& item = object_.items[index];
        if (std::holds_alternative<FunctionEndItem>(item)) {
            return;
        }
        if (const auto* definition = As<CoffDefinition>(item)) {
            WriteCoffSymbol(*definition);
        } else if (const auto* line = As<LineItem>(item)) {
            WriteLine(*line);
        } else if (const auto* comment = As<CommentItem>(item)) {
            AppendFormat(out_, "\t\t{}\n", comment->text);
        } else if (const auto* code = As<CodeItem>(item)) {
            WriteCode(index, *code);
        } else if (const auto* label = As<LabelItem>(item)) {
            AppendFormat(out_, "{}@{}{}\n", label->label, instance_, label->storage ? label->statement : "");
        }
    }
}

void LibraryCodeWriter::EmitStructureDefinition(size_t start) {
    for (size_t index = start; index < object_.items.size(); ++index) {
        if (const auto* definition = As<CoffDefinition>(object_.items[index])) {
            WriteCoffSymbol(*definition);
            if (definition->storageClass == static_cast<int32_t>(StorageClass::EndOfStructure)) {
                return;
            }
        }
    }
}

void LibraryCodeWriter::EmitDataBlock(size_t start) {
    const bool constants = std::get<BlockItem>(object_.items[start]).constants;
    for (size_t index = start + 1; index < object_.items.size(); ++index) {
        const LibraryItem& item = object_.items[index];
        if (const auto* end = As<BlockEndItem>(item); end != nullptr && end->constants == constants) {
            return;
        }
        if (const auto* org = As<OrgItem>(item)) {
            WriteOrigin(out_, org->space);
        } else if (const auto* definition = As<CoffDefinition>(item)) {
            WriteCoffSymbol(*definition);
        } else if (const auto* label = As<LabelItem>(item)) {
            AppendFormat(out_, "{}@{}{}\n", label->label, instance_, label->storage ? label->statement : "");
        } else if (const auto* storage = As<StorageItem>(item)) {
            AppendFormat(out_, "\t{}\n", storage->text);
        } else if (const auto* comment = As<CommentItem>(item)) {
            AppendFormat(out_, "\t\t{}\n", comment->text);
        }
    }
}

void LibraryCodeWriter::WriteCoffSymbol(const CoffDefinition& definition) {
    const int32_t storageClass = definition.storageClass;
    if (definition.name == "*" || definition.name == ".eos") {
        AppendFormat(out_, "\t.def\t{}\n", definition.name);
    } else {
        AppendFormat(out_, "\t.def\t{}\n", Marked(definition.name));
    }
    if (storageClass == static_cast<int32_t>(StorageClass::External) || definition.name.starts_with('_')) {
        if (storageClass != static_cast<int32_t>(StorageClass::StructureTag)) {
            AppendFormat(out_, "\t.val\t{}\n", Marked(definition.name));
        }
    } else if (storageClass != static_cast<int32_t>(StorageClass::StructureTag)) {
        AppendFormat(out_, "\t.val\t{}\n", definition.value);
    }
    AppendFormat(out_, "\t.scl\t{}\n", storageClass);
    if (definition.IsTagged()) {
        AppendFormat(out_, "\t.tag\t{}\n", Marked(definition.tag));
    }
    if (definition.form == CoffDefinition::Form::Dimensioned) {
        for (size_t k = 0; k < std::min<size_t>(definition.dimensionCount, 3); ++k) {
            const CoffDimension& dimension = definition.dimensions[k];
            if (dimension.count != 0) {
                AppendFormat(out_, "\t.dim\t{}\n\t.strt\t{}\n\t.size\t{}\n", dimension.count, dimension.start,
                             dimension.size);
            }
        }
    }
    AppendFormat(out_, "\t.type\t${:x}\n", definition.typeWord);
    if (storageClass == static_cast<int32_t>(StorageClass::StructureTag) ||
        storageClass == static_cast<int32_t>(StorageClass::EndOfStructure)) {
        AppendFormat(out_, "\t.size\t{}\n", definition.size);
    }
    out_.append("\t.endef\n");
}

void LibraryCodeWriter::WriteLine(const LineItem& line) {
    AppendFormat(out_, "\t{}\t\t{}", line.directive, LineWord::MarkWithLibrary(line.lineWord, instance_));
    if (!line.comment.empty()) {
        out_.append("\t\t\t").append(line.comment);
    }
    out_.push_back('\n');
}

void LibraryCodeWriter::WriteCode(size_t index, const CodeItem& code) {
    switch (code.kind) {
    case CodeItem::Kind::Words:
        AppendFormat(out_, "\t\t.obj {} {}\n", code.opcode, code.operands);
        break;
    case CodeItem::Kind::External: {
        // Numbers stand for themselves; only names are the library's own.
        const bool isNumber =
            code.operands.starts_with('$') || (!code.operands.empty() && IsDigit(code.operands.front()));
        AppendFormat(out_, "\t\t.obj {} %EXT {}\n", code.opcode, isNumber ? code.operands : Marked(code.operands));
        break;
    }
    case CodeItem::Kind::CallFrame:
    case CodeItem::Kind::LibraryCall: {
        const auto value = callValues_.find(index);
        const uint32_t word = value == callValues_.end() ? 0 : value->second;
        if (code.kind == CodeItem::Kind::CallFrame) {
            AppendFormat(out_, "\t\t.obj {} {:08x}\n", code.opcode, word);
        } else {
            const std::optional<LibraryCallTarget> target = SplitLibraryCallTarget(code.operands);
            AppendFormat(out_, "\t\t.obj {} %EXT {}@{}\n", code.opcode, target ? target->function : code.operands,
                         word);
        }
        break;
    }
    }
}

}  // namespace Vantorel::Kavelcode
