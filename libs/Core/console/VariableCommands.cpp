/*
 * Shows where a program variable lies, reads its value and sets it, for a program on a
 * controller's task. The get commands pass the name to an operation that fills a
 * VariableValueRecord, then format that record. The put command goes the other way: it finds the
 * variable's type in the task's symbols, parses the typed text into the matching field and sends
 * the record. The type code in the record decides which field holds the value, so whoever stores a
 * value and whoever prints it must agree on it.
 */
#include "Common/Text.h"
#include "Core/console/ConsoleCommand.h"
#include "Core/console/ValueText.h"
#include "Core/program/Variables.h"
#include "Core/state/ErrorRecord.h"
#include "Core/symbols/TaskSlots.h"
#include "Core/symbols/VariableReference.h"

namespace Vantorel::Stratova {
namespace {

#define VARIABLE_LINES                                                                   \
    " <ControllerNumber> is the controller index from OpenNetwork\n"                     \
    " <TaskNumber> is the task the program is running on\n"                              \
    " <VarName> is the name of the variable in the running program\n"                    \
    "    If the variable is contained in a function call, it must be preceded by the\n"  \
    "    function name, such as\n\n"                                                     \
    "     TestFunction:TestVariable\n\n"                                                 \
    "    If the variable is located in a library (\".lco\") file, it must be preceded\n" \
    "    by the library file name such as\n\n"                                           \
    "     C:\\Kavelcode\\Lib\\Test.lco>TestFunction:TestVariable\n"

/// A program variable's type as the console shows it, and how it reads a value typed for it.
struct VariableKind {
    // The number found in a record's type; ValueLine and StoreValue switch on the same numbers.
    uint32_t code;
    std::string_view symbolType;  ///< as the program's symbols name it
    std::string_view word;
};

// Links the type code, the symbol name and the word shown. A new type needs a row here and a case
// in both ValueLine and StoreValue. Without its own case there, StoreValue would read the value as
// a string element.
constexpr VariableKind kKinds[] = {
    {2, "char", "char"},   {3, "int", "int"},       {4, "long", "long"},
    {5, "float", "float"}, {6, "double", "double"}, {12, "strg_elmt", "string"},
};

// Gives nullptr for a code without a row, which the caller must test.
const VariableKind* KindOfCode(uint32_t code) {
    const auto* kind = std::ranges::find(kKinds, code, &VariableKind::code);
    return kind != std::end(kKinds) ? kind : nullptr;
}

// Reads just the field that the type code names. An unknown code gives empty text, so the caller's
// output then consists of the place alone.
std::string ValueLine(const VariableValueRecord& record) {
    switch (record.type) {
    case 2:
        return Sprintf("\tCharacter value is '%c'\n", static_cast<char>(record.charValue));
    case 3:
        return Sprintf("\tInteger value is %d\n", record.intValue);
    case 4:
        return Sprintf("\tLong value is %lld\n", static_cast<long long>(record.longValue));
    case 5:
        return Sprintf("\tFloat value is %g\n", static_cast<double>(record.floatValue));
    case 6:
        return Sprintf("\tDouble value is %g\n", record.doubleValue);
    case 12: {
        // The four characters of a string element need not end in a terminator.
        const std::string_view element(record.stringElement != nullptr ? record.stringElement : "",
                                       record.stringElement != nullptr ? 4 : 0);
        // Cuts at the first zero byte; if there is none, find gives npos and all four characters
        // are shown. The bytes 'a', 'b', 0, 0 print as "ab".
        return Sprintf("\tString Element value is \"%s\"\n", element.substr(0, element.find('\0')));
    }
    default:
        return {};
    }
}

// The address is padded with zeros to at least six hexadecimal digits. A type without a row leaves
// the last column blank instead of failing.
std::string PlaceText(const VariableValueRecord& record) {
    const VariableKind* kind = KindOfCode(record.type);
    return Sprintf("\t\tAUTO\t%06x\t%s", record.address, kind != nullptr ? kind->word : "");
}

std::string GetVarAddressCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    // Starts zeroed, so that a field which the operation leaves alone reads as zero or null.
    VariableValueRecord record{};
    GetVarAddress(controller, task, name, record);
    return PlaceText(record);
}

std::string GetIntrinsicVariableCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    VariableValueRecord record{};
    GetIntrinsicVariable(controller, task, name, record);
    // The value line ends in a newline, which puts the place on a line of its own.
    return ValueLine(record) + PlaceText(record);
}

/// Puts the typed value into the field of the variable's type.
void StoreValue(VariableValueRecord& record, const VariableKind& kind, std::string_view text) {
    // Set together with the value, because ValueLine later picks the field by this code.
    record.type = kind.code;
    switch (kind.code) {
    case 2:
        record.charValue = static_cast<int8_t>(ParseCharValueText(text));
        break;
    case 3:
        record.intValue = ParseIntValueText(text);
        break;
    case 4:
        record.longValue = ParseLongValueText(text);
        break;
    case 5:
        record.floatValue = ParseFloatValueText(text);
        break;
    case 6:
        record.doubleValue = ParseDoubleValueText(text);
        break;
    // Reached by code 12, the one row of kKinds without a case above.
    default:
        record.intValue = static_cast<int32_t>(ParseStringElement(text));
        // The four bytes live in intValue and the pointer refers to them, so it points into this
        // very record. The record must therefore outlive each use of the pointer, and a copy of it
        // would still point at the original.
        record.stringElement = reinterpret_cast<char*>(&record.intValue);
        break;
    }
}

// Works in stages, each of which can throw before anything is written: check the numbers, check
// the name's length, resolve the name, find its type, parse the value. PutIntrinsicVariable comes
// last.
std::string PutIntrinsicVariableCommand(ConsoleArgumentLine& line) {
    const auto controller = line.ParseArgument<uint32_t>();
    const auto task = line.ParseArgument<uint32_t>();
    const std::string name = line.ParseArgument<std::string>();
    const std::string value = line.ParseArgument<std::string>();
    line.ExpectNoMoreArguments();
    // The numbers index the symbol tables, so they are checked before the name is looked up there.
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    VariableValueRecord record{};
    // A name as long as the field is refused too, which leaves room for a terminator.
    if (name.size() >= sizeof record.name) {
        throw ErrorRecord(ErrorCode::InvalidArgument, name);
    }
    // Stands in for the tables of a task without a slot, so the lookup below needs no separate
    // path. It is static so that it is built once.
    static const SymbolTables kNoSymbols;
    const TaskSymbolTables* slot = FindTaskSlot(controller, task);
    const VariableLocation location = ResolveVariableReference(slot != nullptr ? slot->symbols : kNoSymbols, name);
    // Keeps the type text up to the first blank or tab, so "int x" would be looked up as "int".
    // Without either, the whole text is used.
    const std::string_view type = std::string_view(location.typeText).substr(0, location.typeText.find_first_of(" \t"));
    const auto* kind = std::ranges::find(kKinds, type, &VariableKind::symbolType);
    // Types that the console cannot read a value for end here, before the typed text is parsed.
    if (kind == std::end(kKinds)) {
        throw ErrorRecord(ErrorCode::UnknownReferenceType, name);
    }
    // The type comes from the symbols and not from the look of the value: "5" becomes a float for
    // a float variable and the character '5' for a char.
    StoreValue(record, *kind, value);
    SetField(record.name, name);
    PutIntrinsicVariable(controller, task, record);
    // Built from the record as it stands after the call; the command does not follow up with
    // GetIntrinsicVariable.
    return ValueLine(record) + PlaceText(record);
}

// PUTINTRINSICVARIABLE takes the value as a fourth argument; the other rows share the same first
// three.
constexpr ConsoleCommand kCommands[] = {
    {"GETVARADDRESS",
     "Displays the address of a variable within a program running on a user task\n\n"
     " GETVARADDRESS <ControllerNumber> <TaskNumber> <VarName>\n\n" VARIABLE_LINES,
     HelpAccess::Everyone, GetVarAddressCommand},
    {"GETINTRINSICVARIABLE",
     "Displays the value of a variable within a program running on a user task\n\n"
     " GETINTRINSICVARIABLE <ControllerNumber> <TaskNumber> <VarName>\n\n" VARIABLE_LINES,
     HelpAccess::Everyone, GetIntrinsicVariableCommand},
    {"PUTINTRINSICVARIABLE",
     "Sets a variable value within a program running on a user task\n\n"
     " PUTINTRINSICVARIABLE <ControllerNumber> <TaskNumber> <VarName> <VarValue>\n\n" VARIABLE_LINES
     "\n <VarValue> is the value the variable should be set to\n",
     HelpAccess::Everyone, PutIntrinsicVariableCommand},
};

}  // namespace

std::span<const ConsoleCommand> VariableCommands() {
    return kCommands;
}

}  // namespace Vantorel::Stratova
