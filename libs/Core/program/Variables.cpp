/*
 * Finds a program's variables by name through the task's symbols and moves their values between
 * the controller and a VariableValueRecord. A reference is resolved to a location and a type text,
 * the type text picks a table entry, and that entry says how many words to ask for and how to
 * convert them. Variables of functions are reached through the task's context, others by address.
 * Reading and writing need validated symbols, whereas GetVarAddress fills in only the place and
 * type.
 */
#include "Core/program/Variables.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "Common/LittleEndian.h"
#include "Common/Text.h"
#include "Core/link/DriveTable.h"
#include "Core/operations/Guards.h"
#include "Core/requests/DataWords.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/symbols/TaskSlots.h"
#include "Core/symbols/VariableReference.h"

namespace Vantorel::Stratova {
namespace {

using ValueWords = std::array<uint32_t, 6>;

/// How a value of each type lies in the controller's words: a long high word first, a double low word first.
struct VariableType {
    std::string_view base;
    // Goes into the record's `type`, where ResultValue and other readers pick the field by it.
    uint32_t code;
    // The number of words asked for in the request; the packet itself has six words whatever the
    // type.
    uint32_t words;
    void (*read)(VariableValueRecord&, const ValueWords&);
    void (*write)(const VariableValueRecord&, ValueWords&);
};

// A new type needs its base name, its code and both conversions here; code 12 is also tested by
// number in CodeOfWholeType and PutIntrinsicVariable.
constexpr VariableType kVariableTypes[] = {
    {"char", 2, 1, [](VariableValueRecord& v, const ValueWords& w) { v.charValue = static_cast<int8_t>(w[0]); },
     [](const VariableValueRecord& v, ValueWords& w) { w[0] = static_cast<uint32_t>(int32_t{v.charValue}); }},
    {"int", 3, 1, [](VariableValueRecord& v, const ValueWords& w) { v.intValue = static_cast<int32_t>(w[0]); },
     [](const VariableValueRecord& v, ValueWords& w) { w[0] = static_cast<uint32_t>(v.intValue); }},
    {"long", 4, 2,
     [](VariableValueRecord& v, const ValueWords& w) { v.longValue = static_cast<int64_t>(JoinWords(w[0], w[1])); },
     [](const VariableValueRecord& v, ValueWords& w) {
         // 0x0000000100000002 becomes the words 1 and 2.
         w[0] = HighWord(static_cast<uint64_t>(v.longValue));
         w[1] = LowWord(static_cast<uint64_t>(v.longValue));
     }},
    {"float", 5, 1, [](VariableValueRecord& v, const ValueWords& w) { v.floatValue = std::bit_cast<float>(w[0]); },
     [](const VariableValueRecord& v, ValueWords& w) { w[0] = std::bit_cast<uint32_t>(v.floatValue); }},
    {"double", 6, 2,
     [](VariableValueRecord& v, const ValueWords& w) { v.doubleValue = std::bit_cast<double>(JoinWords(w[1], w[0])); },
     [](const VariableValueRecord& v, ValueWords& w) {
         // The other way round from a long: 1.0 has the bits 0x3FF0000000000000 and becomes the
         // words 0 and 0x3FF00000.
         const auto bits = std::bit_cast<uint64_t>(v.doubleValue);
         w[0] = LowWord(bits);
         w[1] = HighWord(bits);
     }},
    {"strg_elmt", 12, 1,
     [](VariableValueRecord& v, const ValueWords& w) {
         v.intValue = static_cast<int32_t>(w[0]);
         // The text lies inside the record itself, so the pointer is good only as long as that
         // record, and a copy of the record still points into the original.
         v.stringElement = reinterpret_cast<char*>(&v.intValue);
     },
     [](const VariableValueRecord& v, ValueWords& w) {
         // Four characters at most, and nothing past the text's end.
         std::array<char, 4> bytes{};
         // The pointer must not be null, which PutIntrinsicVariable checks beforehand. "abcde" is
         // cut to "abcd", and "ab" leaves the other two bytes 0.
         const size_t length = strnlen(v.stringElement, bytes.size());
         std::memcpy(bytes.data(), v.stringElement, length);
         w[0] = std::bit_cast<uint32_t>(bytes);
     }},
};

/// The first word of a type text: its base type.
std::string_view BaseType(std::string_view typeText) {
    typeText = TrimLeft(typeText);
    // "double array" gives "double"; a text without a blank is taken whole, as the search then
    // returns npos.
    return typeText.substr(0, typeText.find_first_of(kBlanks));
}

// Only the base type counts, so an element of a "double array" is handled as a double. `reference`
// serves just for the error's text.
const VariableType& TypeOf(const VariableLocation& location, std::string_view reference) {
    const std::string_view base = BaseType(location.typeText);
    for (const VariableType& type : kVariableTypes) {
        if (type.base == base) {
            return type;
        }
    }
    throw ErrorRecord(ErrorCode::UnknownReferenceType, reference);
}

/// What GetVarAddress makes of a whole type text; strings are arrays of string elements.
std::optional<uint32_t> CodeOfWholeType(std::string_view typeText) {
    for (const VariableType& type : kVariableTypes) {
        // The comparison takes the whole text, so "double array" has no code here although TypeOf
        // would accept it. A single string element has none either; only its arrays do.
        if (type.base == typeText && type.code != 12) {
            return type.code;
        }
    }
    for (const std::string_view text : {"strg_elmt array", "strg_elmt array array", "strg_elmt array array array"}) {
        if (typeText == text) {
            return 12;
        }
    }
    return std::nullopt;
}

const SymbolTables& SymbolsOf(uint32_t controller, uint32_t task) {
    // Static, because a reference to it is returned. A task without a slot is searched in these
    // empty tables instead of through a null pointer.
    static const SymbolTables kNone;
    const TaskSymbolTables* slot = FindTaskSlot(controller, task);
    return slot != nullptr ? slot->symbols : kNone;
}

/// Asks for the value's words to be read or written. A variable of a function goes by the task's context, whose
/// words a write's packet keeps where the value does not reach.
ValueWords RequestValue(DriveRecord& drive, uint32_t task, const VariableLocation& location, const VariableType& type,
                        bool write) {
    // Zeroed, so that a write by address sends 0 in the words its value does not fill.
    ValueWords words{};
    if (location.inFunction) {
        RequestTaskContext(drive, task);
        FetchResultWords(drive, words);
        (write ? RequestWriteInTaskContext : RequestReadInTaskContext)(drive, task, location.address, type.words);
    } else {
        (write ? RequestWriteAtAddress : RequestReadAtAddress)(drive, task, location.address, type.words);
    }
    return words;
}

ValueWords Read(DriveRecord& drive, uint32_t task, const VariableLocation& location, const VariableType& type) {
    ValueWords words = RequestValue(drive, task, location, type, false);
    // Overwrites the context words that RequestValue may have left in the array.
    FetchResultWords(drive, words);
    return words;
}

void Write(DriveRecord& drive, uint32_t task, const VariableLocation& location, const VariableType& type,
           const VariableValueRecord& variable) {
    ValueWords words = RequestValue(drive, task, location, type, true);
    // Has to come after the request: for a function's variable that call fills all six words with
    // the context, and the value then replaces the first one or two.
    type.write(variable, words);
    SendDataWords(drive, Command::DataWords, words);
}

void SetPlace(VariableValueRecord& variable, const VariableLocation& location, const VariableType& type) {
    // For a variable in any other space the record's place and type stay as they were, which is 0
    // after GetIntrinsicVariable has cleared it.
    if (location.inFunction || location.space == "y") {
        variable.address = location.address;
        variable.type = type.code;
        variable.isGlobal = location.inFunction ? 0 : 1;
    }
}

}  // namespace

void GetVarAddress(uint32_t controller, uint32_t task, std::string_view reference, VariableValueRecord& variable) {
    CheckControllerNumber(controller);
    {
        const SharedSpaceLock lock;
        ConnectedDrive(controller);
    }
    CheckTaskLoaded(controller, task);
    const VariableLocation location = ResolveVariableReference(SymbolsOf(controller, task), reference);
    if (location.inFunction || location.space == "y") {
        variable.address = location.address;
        variable.isGlobal = 0;
        // When the whole type has no code, `type` keeps what the caller had in it, while the
        // address is still filled in.
        if (const std::optional<uint32_t> code = CodeOfWholeType(location.typeText)) {
            variable.type = *code;
        }
    }
}

void GetIntrinsicVariable(uint32_t controller, uint32_t task, std::string_view reference,
                          VariableValueRecord& variable) {
    // Copied before the record is cleared, because the reference may be a view of the record's own
    // name field.
    const std::string name(reference);
    variable = {};
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    CheckTaskLoaded(controller, task);
    // Addresses from symbols that do not match the loaded program would read some other value, so
    // this comes before the reference is resolved.
    CheckSymbolsValidated(controller, task);
    const VariableLocation location = ResolveVariableReference(SymbolsOf(controller, task), name);
    DriveRecord& drive = ConnectedDrive(controller);
    // An unknown type throws here, before any request for the value goes out.
    const VariableType& type = TypeOf(location, name);
    const ValueWords words = Read(drive, task, location, type);
    type.read(variable, words);
    SetPlace(variable, location, type);
}

void PutIntrinsicVariable(uint32_t controller, uint32_t task, VariableValueRecord& variable) {
    const std::string reference(FieldText(variable.name));
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    const VariableLocation location = ResolveVariableReference(SymbolsOf(controller, task), reference);
    const SharedSpaceLock lock;
    DriveRecord& drive = ConnectedDrive(controller);
    // A function's name stands for code, and a pointer for the address of what it points to: neither takes a value.
    if (Contains(location.typeText, " function") || Contains(location.typeText, " pointer")) {
        throw ErrorRecord(ErrorCode::UnknownReferenceType, reference);
    }
    const VariableType& type = TypeOf(location, reference);
    // The conversion reads through this pointer, so a null one is refused before anything is sent.
    if (type.code == 12) {
        RequireNonNull(variable.stringElement);
    }
    // These follow the checks of the reference and the value, so a wrong reference is reported
    // first even when the task could not take a write. Reading has no need of CheckTaskCanExecute;
    // writing does.
    CheckNetworkOpen();
    CheckTaskLoaded(controller, task);
    CheckSymbolsValidated(controller, task);
    CheckTaskCanExecute(controller, task);
    Write(drive, task, location, type, variable);
    // The caller's record gets the place and type only after the write went through; the type it
    // came in with is not consulted.
    SetPlace(variable, location, type);
}

}  // namespace Vantorel::Stratova
