#include "Core/symbols/ObjectTextReader.h"

#include <optional>
#include <vector>

#include "Common/LineScanner.h"
#include "Common/LittleEndian.h"
#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

[[noreturn]] void Corrupt() {
    throw ErrorRecord(ErrorCode::FileCorrupt, ".bcx");
}

template <class T>
T Require(std::optional<T> value) {
    if (!value) {
        Corrupt();
    }
    return *value;
}

uint32_t HexWord(std::string_view text) {
    return static_cast<uint32_t>(Require(LeadingInteger32(text, Radix::Hexadecimal)));
}

/// The operand of ".ln", ".bb", ".eb", ".bf" and ".ef": a decimal line word, a comma and "$" with a hexadecimal
/// address, and nothing after it.
std::pair<int32_t, uint32_t> LineAddressPair(std::string_view rest) {
    rest = TrimLeft(rest);
    const size_t comma = rest.find(',');
    if (comma == rest.npos) {
        Corrupt();
    }
    const std::string_view line = rest.substr(0, comma);
    rest = TrimLeft(rest.substr(comma + 1));
    const std::string_view address = rest.substr(0, rest.find_first_of(kBlanks));
    if (!TrimLeft(rest.substr(address.size())).empty() || !address.starts_with('$')) {
        Corrupt();
    }
    return {Require(LeadingInteger32(line)), HexWord(address.substr(1))};
}

/// The operand of ".file" and ".lib": an index, commas, and a name that runs to the end of the line and may hold
/// blanks but no tab.
std::pair<std::string, std::string_view> IndexedName(std::string_view rest) {
    rest = TrimLeft(rest);
    const size_t comma = std::min(rest.find(','), rest.size());
    std::string index(rest.substr(0, comma));
    rest.remove_prefix(comma);
    rest = TrimLeft(TrimLeft(rest, ","));
    if (rest.empty() || rest.find_first_of("\t\n") != rest.npos) {
        Corrupt();
    }
    return {std::move(index), rest};
}

class ObjectTextReader {
public:
    ConvertedProgram Read(std::string_view text) && {
        while (!text.empty()) {
            ReadLine(TakeLine(text));
        }
        Flush();
        symbols_.IndexLines();
        return {std::move(image_).Take(), std::move(symbols_)};
    }

private:
    void ReadLine(std::string_view line) {
        LineScanner scanner(line);
        const std::string_view token = scanner.NextScanToken();
        const std::string_view rest = scanner.Rest();
        if (token.empty() || token.starts_with(';')) {
            return;
        }
        if (token == ".ver") {
            ReadVersion(rest);
        } else if (CoffDefinitionReader::IsDefinitionDirective(token)) {
            ReadDefinitionLine(token, rest);
        } else if (token == ".ln") {
            const auto [lineWord, address] = LineAddressPair(rest);
            symbols_.AddLine({lineWord, address});
        } else if (const std::optional<BoundaryKind> kind = BoundaryOf(token)) {
            const auto [lineWord, address] = LineAddressPair(rest);
            symbols_.AddBoundary({*kind, lineWord, address});
        } else if (token == ".file") {
            auto [index, path] = IndexedName(rest);
            symbols_.AddFile(std::move(index), path);
        } else if (token == ".lib") {
            auto [index, name] = IndexedName(rest);
            symbols_.AddLibrary(std::move(index), name);
        } else if (token == ".org") {
            ReadOrigin(rest);
        } else {
            ReadData(token, token.data() == line.data(), scanner);
        }
    }

    static std::optional<BoundaryKind> BoundaryOf(std::string_view token) {
        if (token == ".bb") {
            return BoundaryKind::BlockStart;
        }
        if (token == ".eb") {
            return BoundaryKind::BlockEnd;
        }
        if (token == ".bf") {
            return BoundaryKind::FunctionStart;
        }
        if (token == ".ef") {
            return BoundaryKind::FunctionEnd;
        }
        return std::nullopt;
    }

    /// Every ".ver" line writes the version word again.
    void ReadVersion(std::string_view rest) {
        const int64_t version = Require(TakeInteger(rest));
        if (!TrimLeft(rest).empty()) {
            Corrupt();
        }
        if (version != kObjectTextVersion) {
            throw ErrorRecord(ErrorCode::CompilerVersionMismatch);
        }
        image_.Write<uint32_t>(static_cast<uint32_t>(version));
    }

    void ReadDefinitionLine(std::string_view directive, std::string_view rest) {
        const CoffDefinitionReader::Line line = definition_.Read(directive, rest);
        if (line == CoffDefinitionReader::Line::Refused) {
            Corrupt();
        }
        if (directive == ".val" && !ValueOf(definition_.PendingValue())) {
            Corrupt();
        }
        if (line == CoffDefinitionReader::Line::Completed &&
            !symbols_.AddDefinition(ToItem(definition_.TakeCompleted()))) {
            Corrupt();
        }
    }

    /// The host reads ".val" as a number, where a library object may name a symbol.
    static std::optional<int32_t> ValueOf(std::string_view operand) {
        const std::optional<int64_t> number = DefinitionNumber(operand);
        return number && FitsIn24Bits(*number) ? std::optional(static_cast<int32_t>(*number)) : std::nullopt;
    }

    static DefinitionItem ToItem(CoffDefinition definition) {
        return {
            .form = definition.form,
            .name = std::move(definition.name),
            .tag = std::move(definition.tag),
            .value = static_cast<uint32_t>(definition.value.empty() ? 0 : *ValueOf(definition.value)),
            .storageClass = definition.storageClass,
            .type = definition.typeWord,
            .size = static_cast<uint32_t>(definition.size),
            .dimensions = definition.dimensions,
        };
    }

    /// A space letter, colons, and "$" with a hexadecimal address that ends the line.
    void ReadOrigin(std::string_view rest) {
        Flush();
        rest = TrimLeft(rest);
        const size_t colon = std::min(rest.find(':'), rest.size());
        const std::string_view space = rest.substr(0, colon);
        rest = TrimLeft(rest.substr(colon), ":");
        if (rest.empty() || (space != "p" && space != "y") || !rest.starts_with('$')) {
            Corrupt();
        }
        rest.remove_prefix(1);
        if (rest.find_first_of(kBlanks) != rest.npos) {
            Corrupt();
        }
        space_ = space == "p" ? BcxSpace::kProgram : BcxSpace::kData;
        start_ = HexWord(rest);
    }

    /// Hexadecimal words from the first column, or one word, "@DUP" and a hexadecimal repeat count.
    void ReadData(std::string_view first, bool inFirstColumn, LineScanner& scanner) {
        if (!inFirstColumn || !IsHexDigit(first.front())) {
            Corrupt();
        }
        std::string_view next = scanner.NextScanToken();
        if (next == "@DUP") {
            if (!words_.empty()) {
                const uint32_t stored = repeat_ != 0 ? repeat_ : static_cast<uint32_t>(words_.size());
                Flush();
                start_ += stored;
            }
            const std::string_view count = scanner.NextScanToken();
            // Only blanks may follow the count, and a tab is none.
            if (!TrimLeft(scanner.Rest(), " ").empty()) {
                Corrupt();
            }
            repeat_ = HexWord(count);
            words_.push_back(HexWord(first));
            return;
        }
        if (!words_.empty() && repeat_ != 0) {
            const uint32_t stored = repeat_;
            Flush();
            start_ += stored;
        }
        repeat_ = 0;
        words_.push_back(HexWord(first));
        for (; !next.empty(); next = scanner.NextScanToken()) {
            words_.push_back(HexWord(next));
        }
    }

    void Flush() {
        if (words_.empty()) {
            return;
        }
        for (const uint32_t word : {space_, start_, repeat_, static_cast<uint32_t>(words_.size())}) {
            image_.Write<uint32_t>(word);
        }
        for (const uint32_t word : words_) {
            image_.Write<uint32_t>(word);
        }
        words_.clear();
    }

    ByteWriter image_;
    SymbolTables symbols_;
    CoffDefinitionReader definition_;
    // The record being collected. Data before any ".org" goes to program address 0.
    uint32_t space_ = BcxSpace::kProgram;
    uint32_t start_ = 0;
    uint32_t repeat_ = 0;
    std::vector<uint32_t> words_;
};

}  // namespace

ConvertedProgram ConvertObjectText(std::string_view text) {
    return ObjectTextReader().Read(text);
}

}  // namespace Vantorel::Stratova
