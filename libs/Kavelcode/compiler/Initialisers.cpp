// Initial values of declarations: the constants of an initialiser, the data words they become, the prologue code
// that sets initialised locals, and the "dc"/"ds" lines of any data.

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <bit>

#include "Common/Text.h"
#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

/// A list level reaches its limit at its hundredth list; a list at its two hundred thousandth constant.
constexpr uint32_t kListLimit = 100;
constexpr uint32_t kConstantLimit = 200000;
/// How many words a data line holds before the next begins.
constexpr size_t kWordsPerDataLine = 10;

// Reported for an integer constant in a STRING declaration; real and string constants use
// kOtherMismatch.
constexpr const char* kIntegerMismatch =
    "Encountered a constant, which is incompatable with the initialization type specified";
constexpr const char* kOtherMismatch =
    "Encountered a constant, which is imcompatable with the initialization type specified";

// The texts for one element type: lists that differ in their number of constants, rows that differ
// in their number of lists, and a constant of another kind.
struct ArrayMessages {
    const char* lengths;
    const char* rows;
    const char* kind;
};

// The default serves INTEGER. STRING arrays never ask for these texts, as CompileInitialisedDim
// checks them in a branch of their own.
ArrayMessages MessagesFor(BaseType type) {
    switch (type) {
    case BaseType::Double:
        return {"DOUBLE array indexes do not match, dimension 1", "DOUBLE array indexes do not match, dimension 2",
                "DOUBLE type must contain doubles"};
    case BaseType::Single:
        return {"SINGLE array indexes do not match, dimension 1", "SINGLE array indexes do not match, dimension 2",
                "SINGLE type must contain floats"};
    case BaseType::Long:
        return {"LONG array indexes do not match, dimension 1", "LONG array indexes do not match, dimension 2",
                "LONG type must contain longs"};
    default:
        return {"INTEGER array indexes do not match, dimension 1", "INTEGER array indexes do not match, dimension 2",
                "INTEGER type must contain integers"};
    }
}

const char* ScalarMessage(BaseType type) {
    switch (type) {
    case BaseType::Long:
        return "LONG initialization value must be a LONG";
    case BaseType::Single:
        return "FLOAT initialization value must be an FLOAT";
    case BaseType::Double:
        return "DOUBLE initialization value must be an DOUBLE";
    default:
        return "INTEGER initialization value must be an INTEGER";
    }
}

/// A dimension text as the declaration writes it: the last index of each level.
std::string DimensionText(std::initializer_list<uint32_t> counts) {
    // Counts of 2 and 3 become "1,2" and a tab. The subtraction is unsigned, so a count must be at
    // least 1.
    std::string text;
    for (const uint32_t count : counts) {
        text += fmt::format("{}{}", text.empty() ? "" : ",", count - 1);
    }
    return text + "\t";
}

}  // namespace

// The first character goes into the lowest byte: "ABCDE" in two words gives 0x44434241 and
// 0x00000045. Text past the last word is cut, unused bytes stay zero, and no terminator is added
// when the text fills the words exactly. The cast to unsigned char keeps characters above 127 from
// setting the higher bytes.
std::vector<uint32_t> PackTextWords(const std::string& text, uint32_t words) {
    std::vector<uint32_t> packed(words, 0);
    for (size_t i = 0; i < text.size() && i / 4 < words; ++i) {
        packed[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << (8 * (i % 4));
    }
    return packed;
}

// Starts a sequence that shares initialiser_: the brace methods track the position, the Add
// methods store constants at it, and CompileInitialisedDim turns them into data and takes the
// state away.
void Compilation::BeginInitialiser(const std::string& type) {
    if (!Gate()) {
        return;
    }
    initialiser_ = Initialiser();
    const std::optional<BaseType> base = BaseTypeNamed(type);
    if (!base || *base == BaseType::Byte || *base == BaseType::Structure) {
        Error("%s type cannot be specified for initialization. Only intrinsic types can be used", type);
        // Makes the Add methods skip their constants, and lets CompileInitialisedDim refuse the
        // declaration too.
        initialiser_.refused = true;
        return;
    }
    initialiser_.type = *base;
}

void Compilation::OpenOuterInitialiserBrace() {
    if (Gate()) {
        initialiser_.outerBrace = true;
    }
}

void Compilation::OpenInnerInitialiserBrace() {
    if (Gate()) {
        initialiser_.innerBrace = true;
    }
}

// Moves on to the next list of the row. The comparison is for equality, so the error appears once;
// after it, column stays at or above the limit and StoreInitialiserConstant drops what follows.
void Compilation::CloseInnerInitialiserBrace() {
    if (!Gate()) {
        return;
    }
    initialiser_.innerBrace = false;
    if (++initialiser_.column == kListLimit) {
        Error("Exceeded %d elements for dimension two", kListLimit);
    }
}

// What an outer brace closes depends on the shape. With shape 3 it ends a row of lists, so an
// outer brace around 1,2 and 3,4 fills lists[0][0] and lists[0][1], and the next outer brace
// begins at lists[1][0]. With shape 2 it ends a single list, and the next one goes into the
// following column of row 0.
void Compilation::CloseOuterInitialiserBrace() {
    if (!Gate()) {
        return;
    }
    Initialiser& init = initialiser_;
    init.outerBrace = false;
    if (init.shape == 3) {
        if (++init.row == kListLimit) {
            Error("Exceeded %d elements for dimension three", kListLimit);
        } else {
            init.column = 0;
            init.count = 0;
        }
    } else if (init.shape == 2) {
        if (++init.column == kListLimit) {
            Error("Exceeded %d elements for dimension two", kListLimit);
        } else {
            init.count = 0;
        }
    }
}

bool Compilation::BeginInitialiserConstant() {
    Initialiser& init = initialiser_;
    // The first constant decides how many brace levels every later one must have.
    if (init.shape == 0) {
        // 3 stands for a constant inside both braces, 2 for one inside the outer brace alone, and
        // 1 for a plain list.
        init.shape = init.outerBrace && init.innerBrace ? 3 : init.outerBrace ? 2 : 1;
    }
    // GLOBAL and TYPE items are declared in pass 1 alone.
    return declarationMode_ != DeclarationMode::Global || pass_ != 2;
}

// Only reports: the callers store the constant afterwards all the same. The text serves the
// message and nothing else.
void Compilation::CheckInitialiserShape(const std::string& text) {
    const Initialiser& init = initialiser_;
    if (init.shape == 3 && !(init.outerBrace && init.innerBrace)) {
        Error("Constant declaration %s not compatible with a three dimensional array declaration", text);
    } else if (init.shape == 2 && !(init.outerBrace && !init.innerBrace)) {
        Error("Constant declaration %s not compatible with a two dimensional array declaration", text);
    } else if (init.shape == 1 && (init.outerBrace || init.innerBrace)) {
        Error("Constant declaration %s not compatible with a one dimensional array declaration", text);
    }
}

void Compilation::StoreInitialiserConstant(InitialiserConstant constant) {
    Initialiser& init = initialiser_;
    // Constants past a limit are dropped: the run has failed already.
    if (init.row < kListLimit && init.column < kListLimit && init.count < kConstantLimit - 1) {
        // Growing to the current position keeps earlier lists and leaves any skipped position as
        // an empty list, which CompileInitialisedDim has to allow for.
        init.lists.resize(std::max<size_t>(init.lists.size(), init.row + 1));
        auto& row = init.lists[init.row];
        row.resize(std::max<size_t>(row.size(), init.column + 1));
        row[init.column].push_back(std::move(constant));
    }
    // 199999 constants are kept; the next one finds count at 199999, is dropped above and raises
    // the error here.
    if (++init.count > kConstantLimit - 1) {
        Error("Exceeded %d elements for dimension one", kConstantLimit);
    }
}

// The sign arrives apart from the value, and both are joined here in the form that the declared
// type needs. An integer is accepted for SINGLE and DOUBLE as well as for INTEGER and LONG.
void Compilation::AddIntegerInitialiser(int64_t value, bool negative) {
    if (!Gate() || initialiser_.refused || !BeginInitialiserConstant()) {
        return;
    }
    const BaseType type = initialiser_.type;
    if (type == BaseType::String) {
        // The constant is still stored, as a Long through the default case below, so its kind will
        // not match the STRING declaration.
        Error(kIntegerMismatch);
    }
    CheckInitialiserShape(fmt::sprintf(negative ? "-%lld" : "%lld", static_cast<long long>(value)));
    InitialiserConstant constant;
    const int64_t signedValue = negative ? -value : value;
    switch (type) {
    case BaseType::Integer: {
        // The value is cut to 32 bits before its sign is applied: 4294967295 becomes -1. For
        // -2147483648 the low half is already the smallest int32_t, so it is negated in 64 bits to
        // avoid overflow, and PackValue cuts the result to 0x80000000.
        const auto low = static_cast<int32_t>(static_cast<uint32_t>(value));
        constant = {.kind = BaseType::Integer, .integer = negative ? -static_cast<int64_t>(low) : low};
        break;
    }
    case BaseType::Single:
        // Rounding through float gives the value that SINGLE can hold: 16777217 becomes 16777216.
        constant = {.kind = BaseType::Single, .real = static_cast<double>(static_cast<float>(signedValue))};
        break;
    case BaseType::Double:
        constant = {.kind = BaseType::Double, .real = static_cast<double>(signedValue)};
        break;
    default:
        constant = {.kind = BaseType::Long, .integer = signedValue};
        break;
    }
    StoreInitialiserConstant(std::move(constant));
}

// A mismatch is reported, yet the constant is stored as a Single; its kind then differs from the
// declared type.
void Compilation::AddRealInitialiser(double value, bool negative) {
    if (!Gate() || initialiser_.refused || !BeginInitialiserConstant()) {
        return;
    }
    const BaseType type = initialiser_.type;
    if (type != BaseType::Single && type != BaseType::Double) {
        Error(kOtherMismatch);
    }
    CheckInitialiserShape((negative ? "-" : "") + GeneralNumberText(value, 6));
    const double signedValue = negative ? -value : value;
    // A SINGLE constant is rounded to float after its sign is applied, and kept as a double until
    // PackValue narrows it again without loss.
    StoreInitialiserConstant(type == BaseType::Double
                                 ? InitialiserConstant{.kind = BaseType::Double, .real = signedValue}
                                 : InitialiserConstant{.kind = BaseType::Single,
                                                       .real = static_cast<double>(static_cast<float>(signedValue))});
}

// The constant keeps the String kind even when the declared type is another, so later kind checks
// see the mismatch.
void Compilation::AddStringInitialiser(const std::string& text) {
    if (!Gate() || initialiser_.refused || !BeginInitialiserConstant()) {
        return;
    }
    if (initialiser_.type != BaseType::String) {
        Error(kOtherMismatch);
    }
    CheckInitialiserShape(text);
    StoreInitialiserConstant({.kind = BaseType::String, .text = text});
}

namespace {

// Callers pass numeric constants alone, after checking their kind. An Integer is cut to its low 32
// bits, so -1 gives 0xFFFFFFFF.
std::vector<uint32_t> PackValue(const auto& constant) {
    switch (constant.kind) {
    case BaseType::Single:
        return {std::bit_cast<uint32_t>(static_cast<float>(constant.real))};
    case BaseType::Double: {
        const auto bits = std::bit_cast<uint64_t>(constant.real);
        // A Double puts its low word first: 1.0 gives 0 and then 0x3FF00000.
        return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    }
    case BaseType::Long: {
        const auto bits = static_cast<uint64_t>(constant.integer);
        // A Long puts its high word first, the opposite of a Double: 4294967298 gives 1 and then
        // 2.
        return {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)};
    }
    default:
        return {static_cast<uint32_t>(constant.integer)};
    }
}

}  // namespace

// Checks the collected constants, packs them into blocks of words, declares the variable through
// CompileDim and then files the blocks by storage class: data under the variable's name, or data
// under a label that the prologue copies into a local. The length is that of a STRING, or null if
// none was given.
void Compilation::CompileInitialisedDim(const std::string& name, bool array, const std::string& type,
                                        const int64_t* length) {
    if (!Gate()) {
        return;
    }
    // Every declaration starts again with no constants.
    Initialiser init = std::move(initialiser_);
    initialiser_ = Initialiser();
    if (init.refused) {
        // The declaration is refused as well, for a string length first and else for its type.
        Error(length != nullptr ? "Can only specify a string length with type STRING"
                                : "Only intrinsic, defined data types can be pre-initialized");
        return;
    }
    const std::optional<DeclarationPlace> place = PlaceDeclaration(name, type, length);
    if (!place) {
        return;
    }
    // An array member is refused before its values are read, and is entered all the same if they pass.
    const bool memberArray = array && place->storage == StorageClass::Member;
    if (memberArray) {
        Error("Arrays are not permitted as elements of a structure");
    }
    const BaseType base = init.type;
    // Gives null for a position that was never filled, so the code below can walk a full grid over
    // uneven lists.
    const auto list = [&](size_t r, size_t c) -> const std::vector<InitialiserConstant>* {
        return r < init.lists.size() && c < init.lists[r].size() ? &init.lists[r][c] : nullptr;
    };
    const std::vector<InitialiserConstant> none;
    const std::vector<InitialiserConstant>& first = list(0, 0) != nullptr ? *list(0, 0) : none;

    DataBlocks blocks;
    std::string dimensions;
    int64_t stringLength = 0;
    bool pooled = false;
    std::string text;
    if (!array && base != BaseType::String) {
        // The kind can differ because the Add methods store a constant even after reporting it.
        // Constants after the first are ignored for a single variable, and with no constant it is
        // declared without data.
        if (!first.empty() && first.front().kind != base) {
            Error(ScalarMessage(base));
            return;
        }
        if (!first.empty()) {
            blocks.push_back(PackValue(first.front()));
        }
    } else if (!array) {
        if (!first.empty()) {
            if (first.front().kind != BaseType::String) {
                Error("STRING type must contain quoted character strings");
                return;
            }
            text = first.front().text;
        }
        // Also catches a STRING for which no constant was stored.
        if (text.empty()) {
            Error("Initial STRING argument found to have zero length");
            return;
        }
        if (length != nullptr && *length < static_cast<int64_t>(text.size())) {
            Error("Specified string size is smaller that the length of the initial STRING argument");
            return;
        }
        // Without a given length, the string is exactly as long as its text.
        stringLength = length != nullptr ? *length : static_cast<int64_t>(text.size());
        blocks.push_back(PackTextWords(text, StringWordCount(static_cast<uint32_t>(stringLength))));
        pooled = true;
    } else if (base != BaseType::String) {
        const ArrayMessages messages = MessagesFor(base);
        uint32_t rows = 0;
        uint32_t perRow = 0;
        for (size_t r = 0; r < init.lists.size(); ++r) {
            uint32_t filled = 0;
            for (size_t c = 0; c < init.lists[r].size(); ++c) {
                const auto& constants = init.lists[r][c];
                if (constants.empty()) {
                    continue;
                }
                // Every filled list must match the first one, list(0, 0), in length; empty lists
                // are passed over.
                if (constants.size() != first.size()) {
                    Error(messages.lengths);
                    return;
                }
                if (std::ranges::any_of(constants, [&](const auto& constant) { return constant.kind != base; })) {
                    Error(messages.kind);
                    return;
                }
                ++filled;
            }
            if (filled > 0) {
                // The first row with any filled list sets how many the other filled rows must
                // have.
                if (rows == 0) {
                    perRow = filled;
                } else if (filled != perRow) {
                    Error(messages.rows);
                    return;
                }
                ++rows;
            }
        }
        const auto n = static_cast<uint32_t>(first.size());
        // Levels that hold just one entry vanish from the dimensions. Two rows of three lists with
        // four constants give "1,2,3", while a single braced list of four gives "3".
        dimensions = rows >= 2     ? DimensionText({rows, perRow, n})
                     : perRow >= 2 ? DimensionText({perRow, n})
                                   : DimensionText({n});
        // The last index advances fastest, the same order in which WriteConstantData counts its
        // elements. The lower bound of one lets a plain list through when no row or column was
        // counted.
        for (uint32_t r = 0; r < std::max(rows, 1u); ++r) {
            for (uint32_t c = 0; c < std::max(perRow, 1u); ++c) {
                // After a refused shape a list may be missing; the run has failed already.
                if (const auto* constants = list(r, c); constants != nullptr) {
                    for (const auto& constant : *constants) {
                        blocks.push_back(PackValue(constant));
                    }
                }
            }
        }
    } else {
        // Unlike numeric lists, string lists may differ in length: most is the longest list, and
        // shorter ones are filled up with empty strings. Lists "A","BC" and "D" give the four
        // elements A, BC, D and an empty one, with dimensions "1,1".
        size_t most = 0;
        size_t longest = 0;
        size_t lastRow = 0;
        size_t lastColumn = 0;
        for (size_t r = 0; r < init.lists.size(); ++r) {
            for (size_t c = 0; c < init.lists[r].size(); ++c) {
                most = std::max(most, init.lists[r][c].size());
                for (const auto& constant : init.lists[r][c]) {
                    if (r > 0) {
                        Error("String arrays can have a maximum of two dimensions only");
                    }
                    if (constant.kind != BaseType::String) {
                        Error("STRING type must contain quoted character strings");
                        return;
                    }
                    longest = std::max(longest, constant.text.size());
                    lastRow = std::max(lastRow, r);
                    lastColumn = std::max(lastColumn, c);
                }
            }
        }
        if (longest < 1) {
            Error("All initial STRING arguments found to have zero length");
            return;
        }
        if (length != nullptr && *length < static_cast<int64_t>(longest)) {
            Error("Specified string size is smaller that the largest initial STRING argument found");
            return;
        }
        stringLength = length != nullptr ? *length : static_cast<int64_t>(longest);
        const uint32_t words = StringWordCount(static_cast<uint32_t>(stringLength));
        // Zero columns means that no list lay beyond the first, so the array has one dimension.
        const auto columns = static_cast<uint32_t>(lastColumn > 0 ? lastColumn + 1 : 0);
        const auto rows = static_cast<uint32_t>(lastRow > 0 ? lastRow + 1 : 0);
        const std::string empty;
        for (uint32_t r = 0; r < std::max(rows, 1u); ++r) {
            for (uint32_t c = 0; c < std::max(columns, 1u); ++c) {
                const auto* constants = list(r, c);
                for (size_t k = 0; k < most; ++k) {
                    const bool present = constants != nullptr && k < constants->size();
                    // Each element gets the same number of words, sized for the longest string or
                    // the given length, so that elements lie at equal distances.
                    blocks.push_back(PackTextWords(present ? (*constants)[k].text : empty, words));
                }
            }
        }
        const auto strings = static_cast<uint32_t>(most);
        dimensions = columns == 0 ? DimensionText({strings}) : DimensionText({columns, strings});
    }

    // A STRING passes the length worked out above, even where the declaration gave none.
    SymbolItem* item = CompileDim(name, array ? &dimensions : nullptr, &type,
                                  base == BaseType::String ? &stringLength : length, memberArray);
    // A structure member's initial value has no storage of its own to fill; it is accepted and dropped.
    if (item == nullptr || item->storageClass == StorageClass::Member || blocks.empty()) {
        return;
    }
    // Storage other than a local gets its data directly under its name. A local lies in the frame,
    // so its data needs a separate label and copying code in each call.
    if (item->storageClass != StorageClass::Local) {
        globalInitialData_[name] = std::move(blocks);
        return;
    }
    std::string label;
    if (pooled) {
        // A pooled text grows, with zero words, to its longest use, so that no copy reads past its block.
        label = PoolString(text);
        // The result of the search is used unchecked: PoolString must have entered the label it
        // returns.
        auto& words = std::ranges::find(pooledStrings_, label, [](const auto& entry) { return entry.first; })->second;
        words.resize(std::max(words.size(), blocks.front().size()), 0);
        // A later local with the same pooled text replaces the earlier item here; the label is
        // shared.
        pooledLocals_[label] = item;
    } else {
        label = NewConstantLabel();
        localInitialData_.push_back({.label = label, .item = item, .blocks = std::move(blocks)});
    }
    if (base == BaseType::String) {
        // Relies on CompileDim having added this string as the last entry of localStrings, so
        // nothing may add another in between.
        function_.localStrings.back().label = label;
    } else {
        // Single numeric locals use this list too, not just arrays. For an array, the copy takes
        // its word count from the first dimension.
        uint32_t words = item->size;
        if (item->IsDimensioned()) {
            words = item->dims[0].size;
        }
        function_.localArrays.push_back({.label = label, .item = item, .words = words});
    }
}

// The prologue of a function: its locals' first values.

void Compilation::EmitLocalStringInits() {
    for (const LocalInit& local : function_.localStrings) {
        if (local.label.empty()) {
            // A STRING variable starts empty; of an array, only the first string.
            PushLocalAddress(local.item->value);
            // One zero word is enough to make the string empty; the words after it are not set.
            writer_.PushInt(0);
            writer_.Op(Opcode::lstore_i);
            continue;
        }
        // The destination is pushed first, as a word count and an address, and then the source in
        // the same form; imstore_s takes both. The count is that of the local, which is why a
        // pooled text must have at least as many words.
        writer_.PushInt(local.words);
        PushLocalAddress(local.item->value);
        writer_.Op(Opcode::pshlpa);
        writer_.PushInt(local.words);
        writer_.OpCompiler(Opcode::pusha, local.label);
        writer_.Op(Opcode::pshrgpa);
        writer_.Op(Opcode::imstore_s);
    }
    // Emptied so that no later call writes the same initialisers again.
    function_.localStrings.clear();
}

// The copy is unrolled: each word gets its own load and store, from label plus i to the local's
// offset plus i. Three words at offset 4 are written to 4, 5 and 6, and the code grows with the
// size of the array.
void Compilation::EmitLocalArrayInits() {
    for (const LocalInit& local : function_.localArrays) {
        for (uint32_t i = 0; i < local.words; ++i) {
            PushLocalAddress(local.item->value + static_cast<int32_t>(i));
            writer_.OpCompiler(Opcode::pusha, local.label);
            writer_.PushInt(i);
            writer_.Op(Opcode::add_i);
            writer_.Op(Opcode::pshrgpa);
            writer_.Op(Opcode::mload_i);
            writer_.Op(Opcode::lstore_i);
        }
    }
    function_.localArrays.clear();
}

// Data words.

void Compilation::WriteConstantData(const SymbolItem* item, const DataBlocks& blocks, std::string_view label,
                                    TypeWord type, bool compilerLabel) {
    // A label without data cannot be written, so this ends in the unrecoverable error instead of
    // an empty definition.
    if (blocks.empty()) {
        diagnostics_.Unrecoverable("Found no mapping of an array label definition to it's array data");
        return;
    }
    if (compilerLabel) {
        writer_.CompilerLabel(label);
    } else {
        writer_.UserLabel(label);
    }
    // The element whose words follow, the last index advancing fastest; a string's own dimension is not shown.
    std::array<uint32_t, 3> index{};
    int shown = 0;
    if (item != nullptr && item->IsDimensioned()) {
        // Slots with a count of zero are unused and are left out.
        shown = std::ranges::count_if(item->dims, [](const Dimension& d) { return d.count != 0; });
        if (item->type.Base() == BaseType::String) {
            --shown;
        }
    }
    std::vector<uint32_t> pending;
    uint32_t zeros = 0;
    for (const std::vector<uint32_t>& block : blocks) {
        if (settings_.writer.listingComments) {
            std::string comment;
            if (item == nullptr) {
                comment = type.Base() == BaseType::String ? "<string constant assignment>" : "<constant assignment>";
            } else {
                const bool text = item->type.Base() == BaseType::String;
                comment = text ? "<string array element>" : "<array element>";
                // A type with bits set says that the same data also serves as a constant, and the
                // comment names both uses.
                if (type.Bits() != 0) {
                    comment += text ? " and <string constant assigment>" : " and <constant assignment>";
                }
                for (int k = 0; k < shown; ++k) {
                    // The index counts from zero, and adding the dimension's first index shows it
                    // as the program numbers it.
                    comment += fmt::format("[{}]", static_cast<int64_t>(index[k]) + item->dims[k].first);
                }
                // Steps the index like a counter: in a 2 by 3 array, [0][2] wraps to 0 and carries
                // into [1][0]. It advances only with listing comments on, which are its sole use.
                for (int k = shown - 1; k >= 0; --k) {
                    if (++index[k] < item->dims[k].count) {
                        break;
                    }
                    index[k] = 0;
                }
            }
            writer_.Comment(comment);
        }
        // Runs of two or more zero words are reserved rather than written.
        for (const uint32_t word : block) {
            if (word == 0) {
                // At the second zero of a run the collected words are written out, so that they
                // come before the reserve.
                if (zeros++ != 0 && !pending.empty()) {
                    writer_.DataLine(pending);
                    pending.clear();
                }
            } else {
                if (zeros == 1) {
                    pending.push_back(0);
                } else if (zeros >= 2) {
                    writer_.ReserveLine(zeros);
                }
                zeros = 0;
                pending.push_back(word);
            }
            // A held-back zero and the word after it are added together, so nine words can become
            // eleven; a test for exactly ten would miss that.
            if (pending.size() >= kWordsPerDataLine) {
                writer_.DataLine(pending);
                pending.clear();
            }
        }
    }
    // With nothing pending, the end may still owe zeros: one is written as data, more are
    // reserved.
    if (pending.empty()) {
        if (zeros == 1) {
            const uint32_t zero = 0;
            writer_.DataLine(std::span(&zero, 1));
        } else if (zeros >= 2) {
            writer_.ReserveLine(zeros);
        }
    } else {
        // Two or more zeros cannot be outstanding here, because the second would have emptied
        // pending.
        if (zeros == 1) {
            pending.push_back(0);
        }
        writer_.DataLine(pending);
    }
}

}  // namespace Vantorel::Kavelcode
