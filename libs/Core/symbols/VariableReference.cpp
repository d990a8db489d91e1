/*
 * Turns a written reference such as "lib>main:a[2].b" into an address, a type text and a memory
 * space. ResolveVariableReference takes off the library and the function, finds the first name's
 * definition and hands it to the Resolver. There Resolve and ResolveStructureMember call each
 * other, one member at a time, and add each offset to the same address. The search depends on the
 * item order: a function's variables are sought from its definition on, a structure's members from
 * its tag on. Whatever does not fit ends in a thrown ErrorRecord.
 */
#include "Core/symbols/VariableReference.h"

#include <optional>
#include <vector>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

using Form = CoffDefinition::Form;

[[noreturn]] void Invalid(std::string_view field) {
    throw ErrorRecord(ErrorCode::InvalidLookupValue, field);
}

[[noreturn]] void Missing(std::string_view argument) {
    throw ErrorRecord(ErrorCode::LookupArgumentMissing, argument);
}

/// `symbol` is the name as the tables spell it, with its "F".
[[noreturn]] void NotFound(std::string_view symbol, std::string_view kind) {
    // For example, "FX" with "variable" gives "X | variable". The name must hold at least its "F",
    // which SplitNamePart provides.
    throw ErrorRecord(ErrorCode::ReferenceNotFound, std::string(symbol.substr(1)).append(" | ").append(kind));
}

std::string_view BaseTypeName(uint32_t base) {
    switch (base) {
    case 1:
        return "void";
    case 2:
        return "char";
    case 3:
        return "short";
    case 4:
        return "int";
    case 5:
        return "long";
    case 6:
        return "float";
    case 7:
        return "double";
    case 10:
        return "enum";
    case 11:
        return "enum_member";
    case 12:
        return "strg_elmt";
    case 13:
        return "unsigned_short";
    case 14:
        return "unsigned_int";
    case 15:
        return "unsigned_long";
    // An empty name means that the base type cannot be named alone. The bases 8 and 9 end here
    // too, because a structure or a union is named by its tag.
    default:
        return {};
    }
}

struct TypeText {
    std::string text;
    bool structureLike = false;  ///< a structure or a union, which members may follow
    bool inProgramMemory = false;
};

/// The type word's base type in bits 0-3, then two-bit derived fields: 1 pointer, 2 function, 3 array.
TypeText TypeTextOf(const DefinitionItem& definition, std::string_view symbol) {
    // For example, the type word 0x24 has base 4 and one derived field of 2, which reads "int
    // function".
    const uint32_t base = definition.type & 0xF;
    // Drops the tag's first character. The test for an empty tag is needed because substr(1) on an
    // empty view throws.
    const std::string_view tag = std::string_view(definition.tag).substr(definition.tag.empty() ? 0 : 1);
    TypeText type;
    std::string_view tagged;
    // A structure or a union may be tagged or dimensioned, while the two enum bases take their tag
    // in the tagged form alone.
    if (base == 8 && definition.form != Form::Plain) {
        tagged = " struct";
    } else if (base == 9 && definition.form != Form::Plain) {
        tagged = " union";
    } else if (base == 10 && definition.form == Form::Tagged) {
        tagged = " enum";
    } else if (base == 11 && definition.form == Form::Tagged) {
        tagged = " enum_member";
    }
    if (!tagged.empty()) {
        type.text = std::string(tag).append(tagged);
        type.structureLike = base == 8 || base == 9;
    } else if (definition.form != Form::Tagged && !BaseTypeName(base).empty()) {
        // An array of enums comes here as well and reads "enum" without its tag. A tagged
        // definition with any other base type is refused below.
        type.text = BaseTypeName(base);
    } else {
        throw ErrorRecord(ErrorCode::UnknownReferenceType, symbol.substr(1));
    }
    bool lowestSeen = false;
    for (uint32_t fields = definition.type >> 4; fields != 0; fields >>= 2) {
        static constexpr std::string_view kDerived[] = {"", " pointer", " function", " array"};
        const uint32_t field = fields & 3;
        type.text += kDerived[field];
        // The lowest field that is not zero is the outermost type and decides the memory space. In
        // 0x94 the fields are 1 and then 2, "int pointer function": the pointer comes first, so
        // the variable is not in program memory.
        if (field != 0 && !lowestSeen) {
            lowestSeen = true;
            type.inProgramMemory = field == 2;
        }
    }
    return type;
}

using Indexes = std::vector<int64_t>;

/// "[n]" after "[n]", each an integer in C's forms with nothing but blanks after it.
Indexes ParseIndexes(std::string_view text) {
    Indexes indexes;
    while (!text.empty()) {
        text.remove_prefix(1);
        const size_t close = text.find(']');
        // A second "[" before the "]" means that the first was never closed: "[1[2]" fails here.
        if (close == text.npos || Contains(text.substr(0, close), "[")) {
            Missing("Bracket");
        }
        std::string_view cursor = text.substr(0, close);
        const std::optional<int64_t> index = TakeInteger(cursor, Radix::AsInC);
        // The count is tested before the index is stored, so the list never outgrows the
        // dimensions of a definition, which ElementOffset relies on when it reads them.
        if (!index || !TrimLeft(cursor).empty() || *index < INT32_MIN || *index > INT32_MAX ||
            indexes.size() == CoffDefinition::kMostDimensions) {
            Invalid("ArrayDimension");
        }
        indexes.push_back(*index);
        text.remove_prefix(close + 1);
    }
    return indexes;
}

/// The words from an array's start to its element. A member's indexes pair with its dimensions from the last.
/// Reckoned in 64 bits, so that large arrays reach their far elements.
uint32_t ElementOffset(const DefinitionItem& definition, const Indexes& indexes, bool reversed) {
    const size_t count = indexes.size();
    // Too few indexes: the next dimension is in use but has no index. The first test keeps the
    // read inside the array when all dimensions are indexed. Too many indexes are caught in the
    // loop, where they meet a dimension whose count is 0.
    if (count < CoffDefinition::kMostDimensions && definition.dimensions[count].count != 0) {
        Invalid("ArrayDimension");
    }
    int64_t offset = 0;
    for (size_t k = count; k > 0; --k) {
        const size_t i = k - 1;
        // With two indexes on a member, dimension 0 takes the second index and dimension 1 the
        // first; for a variable they pair in the written order.
        const int64_t index = indexes[reversed ? count - 1 - i : i];
        const CoffDimension& dimension = definition.dimensions[i];
        // Indexes run from `start` to `start + count - 1`. This also rejects a count of 0 before
        // the division below.
        if (index < 0 || dimension.count == 0 || index > int64_t{dimension.start} + dimension.count - 1 ||
            index < dimension.start) {
            Invalid("ArrayDimension");
        }
        // The dimension's size covers all its elements, so size / count is one step. With size 20,
        // count 5 and start 0, index 3 gives 20 * 3 / 5 = 12. Multiplying first keeps the division
        // from losing a remainder too early.
        offset += int64_t{dimension.size} * (index - dimension.start) / dimension.count;
    }
    return static_cast<uint32_t>(offset);
}

/// Where a name stands: as a variable of the program or a function, or as a member of a structure.
enum class Level { Variable, FunctionVariable, Member };

// One name of a reference, cut into its parts. The two views point into the text that was split,
// which must outlive them; the symbol is a string of its own because of the added "F".
struct NamePart {
    std::string symbol;  ///< "F" and the name before its indexes
    std::string_view indexes;
    std::string_view rest;  ///< the members after the name, each starting with "."
};

NamePart SplitNamePart(std::string_view text) {
    // "A[1].B.C" splits into the symbol "FA", the indexes "[1]" and the rest ".B.C". Where there
    // is no "." or "[", find gives npos and substr takes all that is left.
    const std::string_view name = text.substr(0, text.find('.'));
    const std::string_view bare = name.substr(0, name.find('['));
    NamePart part{std::string("F").append(bare), name.substr(bare.size()), text.substr(name.size())};
    // The name ends at the first "[", so a "]" in it has no opening bracket before it, as in "A]".
    if (Contains(part.symbol, "]")) {
        Missing("Bracket");
    }
    return part;
}

// FindFrom matches by name alone and may return a tag, a type or a definition of another level;
// this test turns those away. Inside a function, an external definition is accepted beside locals
// and parameters.
bool StorageClassFits(const DefinitionItem& definition, Level level) {
    switch (static_cast<StorageClass>(definition.storageClass)) {
    case StorageClass::External:
        return level != Level::Member;
    case StorageClass::Local:
    case StorageClass::Parameter:
        return level == Level::FunctionVariable;
    case StorageClass::Member:
    case StorageClass::UnionMember:
        return level == Level::Member;
    default:
        return false;
    }
}

class Resolver {
public:
    explicit Resolver(const SymbolTables& symbols) : symbols_(symbols) {}

    /// The definition found for `part`, and the members after it: adds its address to `address` and gives its
    /// type, which the last member decides.
    TypeText Resolve(const DefinitionItem& definition, const NamePart& part, Level level, uint32_t& address) const {
        const Indexes indexes = ParseIndexes(part.indexes);
        const bool member = level == Level::Member;
        // A tagged definition carries no dimensions, so there is nothing to index.
        if (definition.form == Form::Tagged && !indexes.empty()) {
            NotFound(part.symbol, "array");
        }
        // A reference has to name one element; an array as a whole is refused, for members too.
        if (definition.form == Form::Dimensioned && indexes.empty()) {
            throw ErrorRecord(ErrorCode::ReferenceIsArray, std::string_view(part.symbol).substr(1));
        }
        if (!StorageClassFits(definition, level)) {
            // The form and the level choose the wording of the error and nothing else.
            const bool asMember = member && definition.form != Form::Plain;
            NotFound(part.symbol, !asMember                         ? "variable"
                                  : definition.form == Form::Tagged ? "structure member"
                                                                    : "structure");
        }
        uint32_t offset = definition.value;
        if (definition.form == Form::Dimensioned) {
            offset += ElementOffset(definition, indexes, member);
        }
        // Each level adds its own value, so a variable at 0x100 with a member at 4 gives 0x104.
        address += offset;
        TypeText type = TypeTextOf(definition, part.symbol);
        if (part.rest.empty()) {
            return type;
        }
        if (definition.form == Form::Plain || !type.structureLike) {
            NotFound(part.symbol, "structure");
        }
        // Kept before the member's type replaces it: the memory space follows the variable that
        // holds the structure, not the member. As every level restores its own value, the
        // outermost one prevails.
        const bool inProgramMemory = type.inProgramMemory;
        type = ResolveStructureMember(definition.tag, part.rest, address);
        type.inProgramMemory = inProgramMemory;
        return type;
    }

    /// `tag` is the structure's tag with its "F", `members` starts with ".".
    TypeText ResolveStructureMember(std::string_view tag, std::string_view members, uint32_t& address) const {
        const auto structure = symbols_.Structures().find(std::string("F").append(tag.substr(tag.empty() ? 0 : 1)));
        if (structure == symbols_.Structures().end()) {
            Invalid("StructureName");
        }
        const NamePart part = SplitNamePart(members.substr(1));
        // Members are in no map, so they are sought from the tag's position up to ".eos". Without
        // that end, a member of a later structure could match.
        const DefinitionItem* member =
            FindFrom(structure->second, part.symbol, [](const DefinitionItem& item) { return item.name == ".eos"; });
        if (member == nullptr) {
            NotFound(part.symbol, "structure member");
        }
        return Resolve(*member, part, Level::Member, address);
    }

    /// The first definition named `symbol` from `position` on, up to and including the one that `ends` the walk.
    template <class Ends>
    const DefinitionItem* FindFrom(size_t position, std::string_view symbol, Ends&& ends) const {
        // Lines and boundaries between the definitions are passed over. The name is compared
        // before the end test, so the ending definition can itself be the match, and of several
        // matches the nearest to the start wins.
        for (; position < symbols_.Items().size(); ++position) {
            const DefinitionItem* definition = symbols_.Definition(position);
            if (definition == nullptr) {
                continue;
            }
            if (definition->name == symbol) {
                return definition;
            }
            if (ends(*definition)) {
                break;
            }
        }
        return nullptr;
    }

private:
    const SymbolTables& symbols_;
};

/// Gives every name of a library's variable the library's instance number, as the linker named its symbols.
std::string WithLibraryInstance(std::string_view reference, std::string_view instance) {
    // With instance 3, "main:a[2].b" first becomes "main@3:a[2].b". It is then cut before each "."
    // and "[" into "main@3:a", "[2]" and ".b", and every piece that is not an index gets the
    // suffix: "main@3:a@3[2].b@3".
    const std::string suffix = std::string("@").append(instance);
    std::string marked(reference);
    if (const size_t colon = marked.find(':', 1); colon != marked.npos) {
        marked.insert(colon, suffix);
    }
    std::string result;
    for (size_t start = 0; start != marked.npos;) {
        // The search starts one past the piece's first character, which may itself be the "." or
        // "[" that ended the piece before; otherwise the loop would not advance.
        const size_t next = marked.find_first_of(".[", start + 1);
        const std::string_view piece = std::string_view(marked).substr(start, next - start);
        result.append(piece);
        if (!piece.ends_with(']')) {
            result.append(suffix);
        }
        start = next;
    }
    return result;
}

}  // namespace

VariableLocation ResolveVariableReference(const SymbolTables& symbols, std::string_view reference) {
    VariableLocation location;
    std::string text(reference);
    // A ">" counts as the end of a library name from the second character on, so that the name is
    // never empty. The ":" of a function is sought the same way.
    if (const size_t prefix = text.find('>', 1); prefix != text.npos) {
        const std::string* instance = symbols.FindLibrary(std::string_view(text).substr(0, prefix));
        if (instance == nullptr) {
            Invalid("LibraryName");
        }
        text = WithLibraryInstance(std::string_view(text).substr(prefix + 1), *instance);
    }
    // The tables hold upper-case names, so this lets a reference be written in any case. It
    // follows the library step so that the added instance text is converted as well.
    text = ToUpper(text);

    const Resolver resolver(symbols);
    std::string_view rest = text;
    std::optional<size_t> functionPosition;
    if (const size_t colon = rest.find(':', 1); colon != rest.npos) {
        location.inFunction = true;
        location.functionName = std::string("F").append(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
        // Globals holds positions of definitions alone, so the pointer taken from Definition below
        // is not null.
        const auto function = symbols.Globals().find(location.functionName);
        if (function == symbols.Globals().end()) {
            NotFound(location.functionName, "function");
        }
        const DefinitionItem& definition = *symbols.Definition(function->second);
        if (definition.storageClass != static_cast<int32_t>(StorageClass::External)) {
            Invalid("GlobalName");
        }
        // The lowest derived field must be 2, a function; a pointer to a function has 1 there and
        // is refused.
        if ((definition.type >> 4 & 3) != 2) {
            Invalid("FunctionName");
        }
        functionPosition = function->second;
    }

    const NamePart part = SplitNamePart(rest);
    const DefinitionItem* definition = nullptr;
    if (functionPosition) {
        // The walk stops at the end of this function, so a variable of the same name in a later
        // function is not taken for this one.
        definition = resolver.FindFrom(*functionPosition, part.symbol, [](const DefinitionItem& item) {
            return item.storageClass == static_cast<int32_t>(StorageClass::EndOfFunction);
        });
        if (definition == nullptr) {
            Invalid("FunctionVariable");
        }
    } else {
        const auto global = symbols.Globals().find(part.symbol);
        if (global == symbols.Globals().end()) {
            NotFound(part.symbol, "global");
        }
        definition = symbols.Definition(global->second);
    }

    // The address is built up in `location` through the reference parameter, while the type comes
    // back as the result.
    const TypeText type = resolver.Resolve(
        *definition, part, location.inFunction ? Level::FunctionVariable : Level::Variable, location.address);
    location.typeText = type.text;
    // A function itself gives "p"; a pointer to one is data and gives "y".
    location.space = type.inProgramMemory ? "p" : "y";
    return location;
}

}  // namespace Vantorel::Stratova
