// DIM, GLOBAL, STATIC, TYPE members and function parameters: what each declares, and where it lives.

#include <fmt/format.h>
#include <fmt/printf.h>

#include <limits>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

constexpr uint32_t kDefaultStringLength = 80;
constexpr uint32_t kParameterStringLength = 512;
/// The array fields of one, two and three dimensions.
constexpr uint32_t kArrayFields[] = {0, 0x30, 0xF0, 0x3F0};

int DimensionCount(const std::array<Dimension, 3>& dims) {
    return dims[2].count != 0 ? 3 : dims[1].count != 0 ? 2 : dims[0].count != 0 ? 1 : 0;
}

}  // namespace

void Compilation::BeginDimStatement() {
    if (!Gate()) {
        return;
    }
    declarationMode_ = DeclarationMode::Dim;
    if (InFunction() && !function_.startPending) {
        Error("A local DIM statement must come first after a function declaration");
    }
}

void Compilation::FormatBound(SemanticValue& result, int64_t low, const int64_t* high) {
    result.text = high != nullptr ? fmt::format("{} {}", low, *high) : fmt::format("{}", low);
}

std::optional<std::array<Dimension, 3>> Compilation::ParseDimensions(const std::string& name, const std::string& text,
                                                                     bool parameter) {
    std::array<Dimension, 3> dims{};
    std::string_view cursor = TrimRight(text, "\t");
    for (int k = 0; k < 3 && !cursor.empty(); ++k) {
        std::string_view piece = TakeUntil(cursor, ',');
        const int64_t low = TakeInteger(piece).value_or(0);
        const std::optional<int64_t> high = TakeInteger(piece);
        const int64_t first = high ? low : 0;
        const int64_t count = high ? *high - low + 1 : low + 1;
        const bool fits = first >= std::numeric_limits<int32_t>::min() &&
                          first <= std::numeric_limits<int32_t>::max() && count <= std::numeric_limits<int32_t>::max();
        if (count < (parameter ? 0 : 1) || !fits) {
            Error(parameter ? "Array parameter %s has minus dimension" : "Array variable %s has minus dimension", name);
            return std::nullopt;
        }
        dims[k].count = static_cast<uint32_t>(count);
        dims[k].first = static_cast<int32_t>(first);
    }
    return dims;
}

bool Compilation::SizeDimensions(const std::string& name, std::array<Dimension, 3>& dims, uint32_t elementWords) {
    // Each dimension spans the elements of those inside it; a variable whose words do not fit is refused.
    uint64_t span = elementWords;
    for (int k = DimensionCount(dims) - 1; k >= 0; --k) {
        span *= dims[k].count;
        if (span > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            Error("Array variable %s has minus dimension", name);
            return false;
        }
        dims[k].size = static_cast<uint32_t>(span);
    }
    return true;
}

int32_t Compilation::TakeFrameWords(uint32_t words) {
    const int32_t offset = function_.frameCounter;
    function_.frameCounter -= static_cast<int32_t>(words);
    return offset;
}

std::optional<Compilation::DeclarationPlace> Compilation::PlaceDeclaration(const std::string& name,
                                                                           const std::string& typeText,
                                                                           const int64_t* length) {
    if (length != nullptr && typeText != "STRING") {
        Error("Can only specify a string length with type STRING");
        return std::nullopt;
    }
    if (length != nullptr && *length < 1) {
        Error("Specified STRING length must be greater then or equal to 1");
        return std::nullopt;
    }
    DeclarationPlace place;
    switch (declarationMode_) {
    case DeclarationMode::Static:
        Error("The use of the keyword STATIC is currently not supported");
        return std::nullopt;
    case DeclarationMode::Global:
        // GLOBAL and TYPE items are entered once, in pass 1.
        if (pass_ == 2) {
            return std::nullopt;
        }
        if (inTypeDefinition_) {
            place = {StorageClass::Member, static_cast<int32_t>(typeMemberOffset_)};
        }
        break;
    case DeclarationMode::Dim:
        if (InFunction()) {
            if (name == function_.name) {
                Error("Symbol %s has previously been declared as a function", name);
                return std::nullopt;
            }
            place.storage = StorageClass::Local;
        }
        break;
    }
    return place;
}

SymbolItem* Compilation::CompileDim(const std::string& name, const std::string* dimensions, const std::string* type,
                                    const int64_t* length, bool memberArrayReported) {
    if (!Gate()) {
        return nullptr;
    }
    const std::string typeText = type != nullptr ? *type : "";
    const std::optional<DeclarationPlace> place = PlaceDeclaration(name, typeText, length);
    if (!place) {
        return nullptr;
    }
    const StorageClass storage = place->storage;
    const int32_t value = place->value;
    const bool member = storage == StorageClass::Member;
    const bool local = storage == StorageClass::Local;
    const std::optional<BaseType> named = type != nullptr ? BaseTypeNamed(typeText) : BaseType::Double;
    const bool noValue = typeText == "BOOLEAN" || typeText == "DECIMAL";
    const bool structure = !named && !noValue && symbols_.IsStructure(typeText);
    if (!named && !noValue && !structure) {
        if (dimensions != nullptr && member) {
            Error("Arrays are not permitted as elements of a structure");
        }
        Error("\"%s\" is not an intrinsic or user defined type", typeText);
        return nullptr;
    }
    const uint64_t stringLength = length != nullptr ? static_cast<uint64_t>(*length) : kDefaultStringLength;
    if (named == BaseType::String && stringLength > std::numeric_limits<int32_t>::max()) {
        Error("Array variable %s has minus dimension", name);
        return nullptr;
    }
    const uint32_t stringWords = StringWordCount(static_cast<uint32_t>(stringLength));

    SymbolItem item;
    item.name = name;
    item.storageClass = storage;
    item.value = value;
    if (dimensions == nullptr) {
        if (noValue) {
            return nullptr;
        }
        if (structure) {
            const uint32_t size = symbols_.StructureSize(typeText).value_or(0);
            item.kind = SymbolItem::Kind::Tagged;
            item.type = BaseType::Structure;
            item.size = size;
            item.tag = typeText;
            item.value = local ? TakeFrameWords(size) : value;
            SymbolItem& defined = symbols_.Define(std::move(item));
            if (member) {
                typeMemberOffset_ += size;
            }
            return &defined;
        } else if (*named == BaseType::String) {
            item.kind = SymbolItem::Kind::Dimensioned;
            item.type = TypeWord(kArrayFields[1] | static_cast<uint32_t>(BaseType::String));
            item.size = 1;
            item.dims[0] = {stringWords, stringWords, 0};
            item.value = local ? TakeFrameWords(stringWords) : value;
            SymbolItem& defined = symbols_.Define(std::move(item));
            if (local) {
                function_.localStrings.push_back({.item = &defined, .words = stringWords});
            }
            if (member) {
                Error("Arrays are not permitted as elements of a structure");
            }
            return &defined;
        } else {
            const uint32_t words = ValueWords(*named);
            item.type = *named;
            item.size = words;
            item.value = local ? TakeFrameWords(words) : value;
            SymbolItem& defined = symbols_.Define(std::move(item));
            if (member) {
                typeMemberOffset_ += words;
            }
            return &defined;
        }
    }

    if (member && !memberArrayReported) {
        Error("Arrays are not permitted as elements of a structure");
    }
    std::optional<std::array<Dimension, 3>> dims = ParseDimensions(name, *dimensions, false);
    if (!dims || noValue) {
        return nullptr;
    }
    int count = DimensionCount(*dims);
    uint32_t elementWords = 0;
    BaseType base = BaseType::Structure;
    if (structure) {
        elementWords = symbols_.StructureSize(typeText).value_or(0);
        item.tag = typeText;
    } else if (*named == BaseType::String) {
        if (count == 3) {
            Error("String arrays can have a maximum of two dimensions only");
            return nullptr;
        }
        (*dims)[count] = {stringWords, 0, 0};
        ++count;
        elementWords = 1;
        base = BaseType::String;
    } else {
        base = *named;
        elementWords = ValueWords(base);
    }
    if (!SizeDimensions(name, *dims, elementWords)) {
        return nullptr;
    }
    item.kind = SymbolItem::Kind::Dimensioned;
    item.type = TypeWord(kArrayFields[count] | static_cast<uint32_t>(base));
    item.size = elementWords;
    item.dims = *dims;
    item.value = local ? TakeFrameWords((*dims)[0].size) : value;
    SymbolItem& defined = symbols_.Define(std::move(item));
    if (local && base == BaseType::String) {
        function_.localStrings.push_back({.item = &defined, .words = (*dims)[0].size});
    }
    return &defined;
}

void Compilation::BeginTypeDefinition(const std::string& name) {
    if (!Gate()) {
        return;
    }
    // The members are declared in pass 1 only; in pass 2 their mode must say so, whatever the last DIM of pass 1 left.
    declarationMode_ = DeclarationMode::Global;
    if (pass_ == 2) {
        return;
    }
    typeName_ = name;
    typeMemberOffset_ = 0;
    inTypeDefinition_ = true;
    symbols_.Define({.name = name, .storageClass = StorageClass::StructureTag, .type = BaseType::Structure});
}

void Compilation::EndTypeDefinition() {
    if (!Gate() || pass_ == 2) {
        return;
    }
    symbols_.SetStructureSize(typeName_, typeMemberOffset_);
    symbols_.Define({.kind = SymbolItem::Kind::Tagged,
                     .name = ".eos",
                     .value = static_cast<int32_t>(typeMemberOffset_),
                     .storageClass = StorageClass::EndOfStructure,
                     .size = typeMemberOffset_,
                     .tag = typeName_});
    inTypeDefinition_ = false;
}

// Parameters.

void Compilation::UnboundedDimensions(SemanticValue& result, int count) {
    if (!Gate()) {
        return;
    }
    result.text = count == 1 ? "0\t" : count == 2 ? "0,0\t" : "0,0,0\t";
    // The parameter is declared whatever the test finds.
    if (CheckPrivilegedFile() == Privilege::UserFile) {
        Error("Unbounded arrays in function arguments are not permitted inside the user file %s",
              diagnostics_.Place().displayName);
    }
}

void Compilation::FormatParameterType(SemanticValue& result, const std::string& asText, const std::string& type,
                                      const int64_t* length) {
    if (!Gate()) {
        return;
    }
    if (type == "STRING") {
        if (length != nullptr && *length < 1) {
            Error("Specified STRING length must be greater then or equal to 1");
            AbandonFunctionHeader();
            result.text = asText;
            return;
        }
        result.text = length != nullptr ? fmt::format("STRING {}", *length) : "STRING";
    } else if (length != nullptr) {
        Error("%s type is not a STRING type and cannot specify a string length", type);
        AbandonFunctionHeader();
        result.text = asText;
    } else {
        result.text = type;
    }
}

void Compilation::CompileParameter(SemanticValue& result, bool byValue, const std::string& nameText,
                                   const std::string* typeText) {
    if (!Gate()) {
        return;
    }
    const size_t blank = nameText.find(' ');
    const std::string name = nameText.substr(0, blank);
    const std::string dimensionText = blank == std::string::npos ? "" : nameText.substr(blank + 1);
    std::string typeName = typeText != nullptr ? *typeText : "";
    std::optional<int64_t> stringLength;
    if (typeName.starts_with("STRING")) {
        stringLength = LeadingInteger(std::string_view(typeName).substr(6));
        typeName = "STRING";
    }
    const uint32_t stringWords = StringWordCount(static_cast<uint32_t>(
        std::min<int64_t>(stringLength.value_or(kParameterStringLength), std::numeric_limits<int32_t>::max())));

    const std::optional<BaseType> named = typeText != nullptr ? BaseTypeNamed(typeName) : BaseType::Double;
    const bool structure = !named && symbols_.IsStructure(typeName);
    if (!named && !structure) {
        Error("\"%s\" is not an intrinsic or user defined type", typeName);
        AbandonFunctionHeader();
        return;
    }
    if (structure && byValue) {
        Error("Cannot pass the struct parameter %s using BYVAL keyword", name);
        AbandonFunctionHeader();
        return;
    }
    const BaseType base = structure ? BaseType::Structure : *named;
    const bool isString = base == BaseType::String;
    SymbolItem item;
    item.name = name;
    item.storageClass = StorageClass::Parameter;
    uint32_t frameWords = 0;
    if (dimensionText.empty() && !isString) {
        if (byValue) {
            frameWords = ValueWords(base);
            item.type = base;
        } else {
            frameWords = 1;
            item.type = TypeWord(base).WithPointer();
        }
        if (structure) {
            item.kind = SymbolItem::Kind::Tagged;
            item.tag = typeName;
        }
    } else {
        if (byValue) {
            Error(isString && dimensionText.empty() ? "Cannot pass the string %s using BYVAL keyword"
                                                    : "Cannot pass the array parameter %s using BYVAL keyword",
                  name);
            AbandonFunctionHeader();
            return;
        }
        frameWords = isString ? 2 : 1;
        std::optional<std::array<Dimension, 3>> dims = ParseDimensions(name, dimensionText, true);
        if (!dims) {
            AbandonFunctionHeader();
            return;
        }
        // Written dimensions; an absent dimension within them has no elements.
        int count = dimensionText.empty() ? 0 : static_cast<int>(std::ranges::count(dimensionText, ',')) + 1;
        uint32_t derived = 0;
        for (int k = 0; k < count; ++k) {
            derived = (derived << 2) | 0x30;
        }
        derived |= 0x10u << (2 * count);
        uint32_t elementWords = structure ? symbols_.StructureSize(typeName).value_or(0) : ValueWords(base);
        if (isString) {
            if (count == 3) {
                Error("String arrays can have a maximum of two dimensions only");
                AbandonFunctionHeader();
                return;
            }
            (*dims)[count] = {stringWords, 0, 0};
            ++count;
            derived = (derived << 2) | 0x30;
            elementWords = 1;
        }
        if (!SizeDimensions(name, *dims, elementWords)) {
            AbandonFunctionHeader();
            return;
        }
        item.kind = SymbolItem::Kind::Dimensioned;
        item.type = TypeWord(derived | static_cast<uint32_t>(base));
        item.dims = *dims;
        if (structure) {
            item.tag = typeName;
            const uint32_t further = CountWordsOfStructureArray(*dims);
            function_.frameCounter -= static_cast<int32_t>(further);
            function_.parameterWords += further;
        }
    }
    if (const FunctionScope* scope = CurrentScope();
        scope != nullptr && scope->Find(name, {StorageClass::Parameter, StorageClass::Local}) != nullptr) {
        Error("%s has been declared twice as a parameter in function %s", name, function_.name);
        AbandonFunctionHeader();
        return;
    }
    function_.parameterWords += frameWords;
    item.size = frameWords;
    item.value = TakeFrameWords(frameWords);
    symbols_.Define(std::move(item));

    std::string listing = byValue ? "BYVAL " + name : name;
    if (!dimensionText.empty()) {
        std::string bounds;
        std::string_view cursor = TrimRight(dimensionText, "\t");
        while (!cursor.empty()) {
            std::string_view piece = TakeUntil(cursor, ',');
            bounds += (bounds.empty() ? "" : ",") + ReplaceAll(piece, " ", " TO ");
        }
        listing += "(" + bounds + ")";
    }
    if (typeText != nullptr) {
        listing += " AS " + typeName;
    }
    if (stringLength) {
        listing += fmt::format(" ({})", *stringLength);
    }
    result.text = listing;
}

}  // namespace Vantorel::Kavelcode
