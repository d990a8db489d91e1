#include "Kavelcode/assembler/LibraryObject.h"

#include <array>
#include <optional>

#include "Common/LineScanner.h"
#include "Common/NumberText.h"
#include "Common/ObjectText.h"
#include "Common/Text.h"

namespace Vantorel::Kavelcode {
namespace {

/// The first word of a line's rest, and what follows it without its leading blanks.
struct Operand {
    std::string_view word;
    std::string_view tail;
};

Operand SplitOperand(std::string_view rest) {
    rest = TrimLeft(rest);
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t\n"));
    return {word, TrimLeft(rest.substr(word.size()))};
}

constexpr std::array<std::string_view, 5> kLineDirectives = {".ln", ".bb", ".eb", ".bf", ".ef"};

class LibraryObjectReader {
public:
    LibraryObject Read(std::string_view text) {
        while (!text.empty()) {
            const std::string_view line = TakeLine(text);
            ++lineNumber_;
            const AsmLineFields fields = SplitAsmLine(line);
            if (!fields.field.empty()) {
                ReadLine(fields);
            }
        }
        // A function before the first ".file" belongs to the file that comes first.
        if (!object_.files.empty()) {
            const std::string& first = std::get<FileItem>(object_.items[object_.files.front()]).name;
            for (const size_t function : functionsBeforeAnyFile_) {
                std::get<FunctionItem>(object_.items[function]).fileName = first;
            }
        }
        return std::move(object_);
    }

private:
    enum Block { kExported, kInternal, kGlobals, kConstants, kBlockCount };

    [[noreturn]] void Refuse() const { throw LibraryFormatError{lineNumber_, false}; }

    void Require(bool condition) const {
        if (!condition) {
            Refuse();
        }
    }

    size_t Add(LibraryItem item) {
        object_.items.push_back(std::move(item));
        return object_.items.size() - 1;
    }

    /// The block of this kind is open and no other, or with `kBlockCount` none is.
    bool OnlyOpen(Block block) const {
        for (int other = 0; other < kBlockCount; ++other) {
            if (depth_[other] != (other == block)) {
                return false;
            }
        }
        return true;
    }

    void ReadLine(const AsmLineFields& fields) {
        const std::string_view field = fields.field;
        const std::string_view rest = fields.rest;
        if (field == ".ver") {
            ReadVersion(rest);
        } else if (CoffDefinitionReader::IsDefinitionDirective(field)) {
            ReadDefinitionLine(field, rest);
        } else if (const auto directive = std::find(kLineDirectives.begin(), kLineDirectives.end(), field);
                   directive != kLineDirectives.end()) {
            ReadLineDirective(*directive, rest);
        } else if (field == ".file") {
            ReadFile(rest);
        } else if (field == "org") {
            ReadOrg(rest);
        } else if (field.front() == ';') {
            Add(CommentItem{std::string(field).append(rest)});
        } else if (field == "dc" || field == "ds") {
            Require(!rest.empty());
            Add(StorageItem{std::string(field).append(rest)});
        } else if (field == ".blf" || field == ".bif") {
            ReadFunctionBegin(field == ".bif", rest);
        } else if (field == ".elf" || field == ".eif") {
            ReadFunctionEnd(field == ".eif", rest);
        } else if (field == ".big" || field == ".bic") {
            const bool constants = field == ".bic";
            const Operand name = SplitOperand(rest);
            Require(OnlyOpen(kBlockCount) && !name.word.empty());
            const size_t item = Add(BlockItem{std::string(name.word), constants});
            Require(name.tail.empty());
            (constants ? object_.constantBlocks : object_.globalBlocks).insert_or_assign(std::string(name.word), item);
            depth_[constants ? kConstants : kGlobals] = true;
        } else if (field == ".eig" || field == ".eic") {
            const bool constants = field == ".eic";
            Require(OnlyOpen(constants ? kConstants : kGlobals) && TrimLeft(rest).empty());
            Add(BlockEndItem{constants});
            depth_[constants ? kConstants : kGlobals] = false;
        } else if (field == ".obj") {
            ReadCode(rest);
        } else {
            ReadLabel(fields);
        }
    }

    void ReadVersion(std::string_view rest) {
        const Operand operand = SplitOperand(rest);
        std::string_view digits = operand.word;
        const std::optional<int32_t> version = TakeInteger32(digits);
        Require(operand.tail.empty() && version && digits.empty());
        if (*version != kObjectTextVersion) {
            throw LibraryFormatError{lineNumber_, true};
        }
        Add(VersionItem{*version});
    }

    void ReadDefinitionLine(std::string_view directive, std::string_view rest) {
        const CoffDefinitionReader::Line line = definition_.Read(directive, rest);
        Require(line != CoffDefinitionReader::Line::Refused);
        if (line != CoffDefinitionReader::Line::Completed) {
            return;
        }
        CoffDefinition completed = definition_.TakeCompleted();
        const std::string name = completed.name;
        const int32_t storageClass = completed.storageClass;
        const size_t item = Add(std::move(completed));
        TextMap<size_t>* map = storageClass == static_cast<int32_t>(StorageClass::External) ? &object_.globals
                               : storageClass == static_cast<int32_t>(StorageClass::StructureTag) ||
                                       storageClass == static_cast<int32_t>(StorageClass::UnionTag)
                                   ? &object_.structures
                               : storageClass == static_cast<int32_t>(StorageClass::TypeDefinition)
                                   ? &object_.typeDefinitions
                                   : nullptr;
        if (map != nullptr) {
            Require(map->emplace(name, item).second);
        }
    }

    void ReadLineDirective(std::string_view directive, std::string_view rest) {
        rest = TrimLeft(rest);
        std::string_view word = rest.substr(0, rest.find_first_of(kBlanks));
        const std::string_view tail = TrimLeft(rest.substr(word.size()));
        const std::optional<int32_t> lineWord = TakeInteger32(word);
        Require(lineWord && (tail.empty() || tail.front() == ';'));
        Add(LineItem{directive, *lineWord, std::string(tail)});
    }

    void ReadFile(std::string_view rest) {
        rest = TrimLeft(rest);
        const size_t comma = rest.find(',');
        Require(comma != rest.npos);
        const int32_t index = LeadingInteger32(rest.substr(0, comma)).value_or(0);
        const std::string_view remainder = TrimLeft(rest.substr(comma), ",");
        const std::string_view name = remainder.substr(0, remainder.find_first_of("\t\n"));
        Require(!remainder.empty() && name.size() == remainder.size());
        object_.files.push_back(Add(FileItem{index, ToLower(name)}));
        lastFile_ = object_.files.back();
    }

    void ReadOrg(std::string_view rest) {
        rest = TrimLeft(rest);
        const std::string_view space = rest.substr(0, rest.find(':'));
        Require(TrimLeft(rest.substr(space.size()), ": \t").empty() && (space == "p" || space == "y"));
        Add(OrgItem{space == "p" ? MemorySpace::Program : MemorySpace::Data});
    }

    void ReadFunctionBegin(bool internal, std::string_view rest) {
        const Operand name = SplitOperand(rest);
        Require(OnlyOpen(kBlockCount) && !name.word.empty() && (name.tail.empty() || name.tail.front() == ';'));
        const size_t item = Add(FunctionItem{std::string(name.word), internal, std::string(name.tail)});
        if (lastFile_) {
            std::get<FunctionItem>(object_.items[item]).fileName = std::get<FileItem>(object_.items[*lastFile_]).name;
        } else {
            functionsBeforeAnyFile_.push_back(item);
        }
        (internal ? object_.internalFunctions : object_.functions).insert_or_assign(std::string(name.word), item);
        depth_[internal ? kInternal : kExported] = true;
        currentFunction_ = item;
    }

    // What follows ".elf" or ".eif" is all one tail: ".elf" has the function's frame words before its comment.
    void ReadFunctionEnd(bool internal, std::string_view rest) {
        Require(OnlyOpen(internal ? kInternal : kExported));
        std::string_view tail = TrimLeft(rest);
        if (!internal) {
            Require(tail.starts_with('$'));
            tail.remove_prefix(1);
            const std::string_view digits = tail.substr(0, tail.find_first_of(kBlanks));
            const std::optional<int64_t> frameWords = LeadingInteger(digits, Radix::Hexadecimal);
            Require(!digits.empty() && IsHexDigit(digits.front()) && frameWords.has_value());
            std::get<FunctionItem>(object_.items[currentFunction_]).frameWords = static_cast<uint32_t>(*frameWords);
            tail = Trim(tail.substr(digits.size()));
        }
        Require(tail.empty() || tail.front() == ';');
        Add(FunctionEndItem{internal, std::string(tail)});
        depth_[internal ? kInternal : kExported] = false;
    }

    void ReadCode(std::string_view rest) {
        rest = TrimLeft(rest);
        Require(!rest.empty() && IsHexDigit(rest.front()));
        const Operand opcode = SplitOperand(rest);
        const Operand first = SplitOperand(opcode.tail);
        if (first.word != "%EXT" && first.word != "%LIB") {
            Add(CodeItem{CodeItem::Kind::Words, std::string(opcode.word),
                         std::string(first.word).append(" ").append(first.tail)});
            return;
        }
        if (first.word == "%EXT") {
            const Operand symbol = SplitOperand(first.tail);
            Require(symbol.tail.empty());
            Add(CodeItem{CodeItem::Kind::External, std::string(opcode.word), std::string(symbol.word)});
            return;
        }
        // A library's name may hold blanks, so the call's target is all that follows.
        const std::string_view target = TrimRight(first.tail);
        Require(!target.starts_with('*') || target == "*");
        Add(CodeItem{target == "*" ? CodeItem::Kind::CallFrame : CodeItem::Kind::LibraryCall, std::string(opcode.word),
                     std::string(target)});
    }

    void ReadLabel(const AsmLineFields& fields) {
        Require(fields.inLabelColumn);
        const Operand operation = SplitOperand(fields.rest);
        const bool storage = operation.word == "bsc" || operation.word == "dc" || operation.word == "ds";
        Require(storage || operation.word.empty());
        Add(LabelItem{std::string(fields.field),
                      std::string(" ").append(operation.word).append(" ").append(operation.tail), storage});
    }

    LibraryObject object_;
    CoffDefinitionReader definition_;
    int32_t lineNumber_ = 0;
    std::array<bool, kBlockCount> depth_{};
    size_t currentFunction_ = 0;
    std::optional<size_t> lastFile_;
    std::vector<size_t> functionsBeforeAnyFile_;
};

}  // namespace

LibraryObject ReadLibraryObject(std::string_view text) {
    return LibraryObjectReader().Read(text);
}

}  // namespace Vantorel::Kavelcode
