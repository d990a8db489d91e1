// Names, structure members, array elements and calls: what a reference compiles to, as a value or as a target.

#include <fmt/format.h>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

using Shape = ArgumentLevel::Shape;

constexpr std::string_view kMismatch = "Type mis-match in function call %s, argument %s";
constexpr std::string_view kBoundsMismatch = "The bounds in dimension %d don't match in %s, and %s";
constexpr std::string_view kNotOnRightSide = "Symbol %s cannot be used on the right hand side of the equal sign";
constexpr std::string_view kStructureTarget = "Symbol %s previously defined as a structure or union type";

/// BYTE scalars and whole structures have no load of their own.
bool HasNoValue(TypeWord type) {
    // The array test comes first because an array of BYTE or of structures is judged by its
    // elements, in ResolveElement.
    return !type.IsArray() && (type.Base() == BaseType::Byte || type.Base() == BaseType::Structure);
}

/// A function without a result: VOID, or a type that gives it none.
bool HasNoResult(TypeWord function) {
    return function.Result() == BaseType::Void || function.Result() == BaseType::None;
}

/// Fills the words that an array parameter of structures keeps below its own with its first counts, which the
/// array passed to it has matched.
void PushCountWords(AssemblyWriter& writer, const SymbolItem& parameter) {
    // For a base type other than a structure the number stays 0 and nothing is pushed, so callers
    // need not test the type first. The first dimension's count goes deepest.
    const uint32_t words =
        parameter.type.Base() == BaseType::Structure ? CountWordsOfStructureArray(parameter.dims) : 0;
    for (uint32_t k = 0; k < words; ++k) {
        writer.PushInt(parameter.dims[k].count);
    }
}

}  // namespace

const FunctionScope* Compilation::CurrentScope() const {
    // Outside a function the answer is null, which callers take as a sign to look among the
    // globals alone.
    return InFunction() ? symbols_.Function(function_.name) : nullptr;
}

// Leaves the frame pointer plus the offset on the stack and loads nothing; the caller adds the
// load or the change into a pointer. A negative offset survives the cast because the sum wraps: -3
// is pushed as 4294967293, and adding that in 32 bits subtracts 3.
void Compilation::PushLocalAddress(int32_t offset) {
    writer_.Op(Opcode::pushfp);
    writer_.PushInt(static_cast<uint32_t>(offset));
    writer_.Op(Opcode::add_i);
}

const SymbolItem* Compilation::ParameterItemOf(const ArgumentLevel& level) const {
    const FunctionScope* callee = symbols_.Function(level.name);
    // The argument index counts from 1, and 0 means that no argument has begun. With two
    // parameters, 1 and 2 find an item and 3 gives null, which callers report as too many
    // arguments or as an argument not found.
    if (callee == nullptr || level.argumentIndex == 0 || level.argumentIndex > callee->parameters.size()) {
        return nullptr;
    }
    return callee->parameters[level.argumentIndex - 1];
}

std::optional<TypeWord> Compilation::ParameterOf(const ArgumentLevel& level) const {
    const SymbolItem* parameter = ParameterItemOf(level);
    return parameter != nullptr ? std::optional(parameter->type) : std::nullopt;
}

bool Compilation::OtherStructure(const ArgumentLevel& call, const SymbolItem& argument) const {
    // Compares tags only when both sides are structures. Other mixtures give false here and are
    // left to the callers' own tests of the base types.
    const SymbolItem* parameter = ParameterItemOf(call);
    return parameter != nullptr && parameter->type.Base() == BaseType::Structure &&
           argument.type.Base() == BaseType::Structure && parameter->tag != argument.tag;
}

bool Compilation::ByReferenceArgument() const {
    // Reads the expected type, so it is right only after CheckNameArgument or the argument's start
    // has set that type from the parameter.
    const ArgumentLevel* level = expression_.Innermost();
    return expression_.type.IsReference() && level != nullptr && level->kind == ArgumentLevel::Kind::Call;
}

void Compilation::MarkAssigned(const std::string& name) {
    SymbolItem* item = nullptr;
    // The function's own names are searched before the globals, since a local hides a global of
    // the same name and only the one meant may be marked. A name that is defined nowhere is passed
    // over.
    if (const FunctionScope* scope = CurrentScope()) {
        item = scope->Find(name, {StorageClass::Local, StorageClass::Parameter, StorageClass::FrameLocal});
    }
    if (item == nullptr) {
        item = symbols_.Global(name);
    }
    if (item != nullptr) {
        item->extra = 1;
    }
}

bool Compilation::CheckNameArgument() {
    ArgumentLevel* level = expression_.Innermost();
    // The parameter's type is taken only while the argument has none, so the first name in an
    // argument sets it and later ones are converted to it.
    if (level != nullptr && level->valid && level->IsProgramCall() && expression_.type.IsNone()) {
        const std::optional<TypeWord> parameter = ParameterOf(*level);
        if (!parameter) {
            Error("Function call %s has too many arguments", level->name);
            // With a type in place the test above no longer holds, so further names in the same
            // surplus argument do not repeat the error.
            expression_.type = BaseType::Integer;
            return false;
        }
        expression_.type = *parameter;
    }
    return true;
}

// Sends a name to one of five places. In a.b.c the names a and b have a member after them and go
// to ChainStep, while c ends the chain as a value or a target. A name outside a chain goes to
// ResolveValue or ResolveTarget.
void Compilation::ResolvePlain(SemanticValue& result, const std::string& name, bool memberFollows) {
    // The gate is asked first, so that while it is closed no error is reported and the expected
    // type stays as it was.
    if (!Gate() || !CheckNameArgument()) {
        return;
    }
    if (!expression_.inCommand) {
        // A held-back function start must come out before the statement's first instruction. The
        // line is written only while no chain is open, so a target such as a.b.c gets one line
        // directive and not three.
        FlushPendingFunctionStart();
        if (!expression_.chain.open) {
            writer_.LineDirective(diagnostics_.Place().line);
        }
        // These are the values for a plain variable; FinalMemberTarget replaces both when the name
        // turns out to end a chain.
        expression_.target = ExpressionContext::Target::Plain;
        expression_.targetUsable = true;
    }
    if (memberFollows) {
        ChainStep(result, name);
    } else if (expression_.chain.open) {
        // While a chain is open, a name is the structure's member, whatever else it names.
        expression_.inCommand ? FinalMemberValue(name) : FinalMemberTarget(name);
        result.text = name;
    } else if (expression_.inCommand) {
        ResolveValue(result, name);
    } else {
        ResolveTarget(result, name);
    }
}

// Leaves the address to store to on the stack and its type in the expression. The name is tried as
// a parameter or local, then as a frame local, then as a global, and an undeclared one may be
// created.
void Compilation::ResolveTarget(SemanticValue& result, const std::string& name) {
    TypeWord& type = expression_.type;
    // A function's own name on the left stands for its result, so it is refused when the return
    // type takes no words. A return type whose name is unknown counts as None.
    if (InFunction() && name == function_.name && symbols_.Global(name) != nullptr &&
        ValueWords(BaseTypeNamed(function_.type).value_or(BaseType::None)) == 0) {
        Error("Function %s has return type \"VOID\", and cannot be used on the left hand side of the equal sign", name);
        return;
    }
    const FunctionScope* scope = CurrentScope();
    if (const SymbolItem* local = scope ? scope->Find(name, {StorageClass::Parameter, StorageClass::Local}) : nullptr) {
        // Of the two types without a value only the structure is turned away: a BYTE can be stored
        // to, although PlainValue will not read one.
        if (HasNoValue(local->type) && local->type.Base() == BaseType::Structure) {
            Error(kStructureTarget, name);
            return;
        }
        type = local->type;
        const bool isString = type.Base() == BaseType::String;
        const bool heldByReference = type.Field(2) == Derived::Pointer;
        // A STRING that lives in the frame needs its count below its address before pshlpa can
        // make a pointer of them. One held by reference has both words ready in the frame, and
        // lload_l takes them together.
        if (isString && !heldByReference) {
            writer_.PushInt(local->dims[0].count);
        }
        PushLocalAddress(local->value);
        // The frame word of a variable held by reference is itself an address. Loading it makes
        // the store reach the caller's variable instead of the parameter's own word.
        if (type.IsPointer() && !isString) {
            writer_.Op(Opcode::lload_i);
        } else if (isString) {
            writer_.Op(heldByReference ? Opcode::lload_l : Opcode::pshlpa);
        }
        result.text = name;
        return;
    }
    const SymbolItem* frame =
        scope ? scope->Find(name, {StorageClass::Local, StorageClass::Parameter, StorageClass::FrameLocal}) : nullptr;
    // Parameters and plain locals have been dealt with above, so only a frame local is taken here.
    // It can be a target but not a value, as ResolveValue refuses it.
    if (frame != nullptr && frame->storageClass == StorageClass::FrameLocal) {
        type = frame->type;
        PushLocalAddress(frame->value);
        result.text = name;
        return;
    }
    bool isString = false;
    if (!symbols_.IsDefined(name)) {
        if (optionExplicit_) {
            Error("Symbol %s must be explicitly declared when using OPTION EXPLICIT", name);
            return;
        }
        // Assigning to an unknown name declares it, even inside a function, and what it makes is a
        // global: x = 1 gives a DOUBLE x of two words. ResolveValue has no such rule inside a
        // function.
        symbols_.Define({.name = name, .type = BaseType::Double, .size = 2});
        type = BaseType::Double;
    } else if (const SymbolItem* global = symbols_.Global(name)) {
        if (global->type.IsFunction()) {
            Error(name == function_.name ? "Function %s has return type \"VOID\", and cannot be used on the left "
                                           "hand side of the equal sign"
                                         : "Symbol %s was previously defined as a function",
                  name);
            return;
        }
        // A STRING is an array of characters already, so the general array test leaves it out. An
        // array of STRING shows a second array field, which the next test looks at.
        if (global->type.Base() != BaseType::String && global->type.IsArray()) {
            Error("Symbol %s was previously defined as an array", name);
            return;
        }
        if (global->type.Base() == BaseType::String && global->type.Field(2) == Derived::Array) {
            Error("String %s was previously defined as an array", name);
            return;
        }
        if (global->type == TypeWord(BaseType::Structure)) {
            Error(kStructureTarget, name);
            return;
        }
        type = global->type;
        isString = type.Base() == BaseType::String;
        // The count has to be on the stack before the address, because pshrgpa further down
        // combines the two.
        if (isString) {
            writer_.PushInt(global->dims[0].count);
        }
    }
    // Shared by known globals and the one just defined; either way the symbol exists by now.
    writer_.OpUser(Opcode::pusha, name);
    if (isString) {
        writer_.Op(Opcode::pshrgpa);
    }
    result.text = name;
}

// Finds the variable, lets it settle the type where the expression has none of its own, and then
// passes its address or loads its value. Inside a function the parameters and locals come first,
// then the globals.
void Compilation::ResolveValue(SemanticValue& result, const std::string& name) {
    const SymbolItem* item = nullptr;
    bool local = false;
    if (!InFunction()) {
        item = symbols_.Global(name);
    } else {
        const FunctionScope* scope = CurrentScope();
        const SymbolItem* own = scope ? scope->Find(name, {StorageClass::Parameter, StorageClass::Local}) : nullptr;
        const SymbolItem* frame =
            scope ? scope->Find(name, {StorageClass::Local, StorageClass::Parameter, StorageClass::FrameLocal})
                  : nullptr;
        if (own != nullptr) {
            item = own;
            local = true;
        } else if (frame != nullptr && frame->storageClass == StorageClass::FrameLocal) {
            Error(kNotOnRightSide, name);
            return;
        } else if ((item = symbols_.Global(name)) == nullptr) {
            // Inside a function an unknown name ends here, so the case of a missing item below
            // arises only in code outside functions.
            Error("Symbol %s must be predefined as a local or global variable if used in function scope", name);
            return;
        }
    }
    if (item == nullptr) {
        if (ByReferenceArgument()) {
            const ArgumentLevel& level = *expression_.Innermost();
            // The variable made below is a DOUBLE, so only a parameter that refers to a single
            // DOUBLE can take its address. For another type the callee would read the words
            // wrongly.
            if (expression_.type.IsArray() || expression_.type.Base() != BaseType::Double) {
                Error(kMismatch, level.name, name);
                return;
            }
            // An undeclared name passed to a DOUBLE held by reference becomes a global DOUBLE.
            symbols_.Define({.name = name, .type = BaseType::Double, .size = 2});
            writer_.OpUser(Opcode::pshgpa, name);
            expression_.NoteOperand(Shape::Reference, expression_.levels.size());
        } else {
            Error("Symbol %s is an undefined right hand value", name);
        }
        result.text = name;
        return;
    }
    // This must come before the code is written: the conversion in PlainValue then finds equal
    // types on both sides. Clearing the flag lets the first operand alone decide.
    if (expression_.DecidesCondition()) {
        expression_.type = item->type;
        expression_.condition = false;
    }
    if (ByReferenceArgument()) {
        PassByReference(*item, local);
    } else {
        PlainValue(*item, local);
    }
    result.text = name;
}

// Writes the load, then the conversion to the type that the expression expects, and notes the
// operand. The error paths return before the operand is noted.
void Compilation::PlainValue(const SymbolItem& item, bool local) {
    const TypeWord type = item.type;
    const BaseType base = type.Base();
    if (local) {
        if (HasNoValue(type)) {
            Error(kNotOnRightSide, item.name);
            return;
        }
        const bool isString = base == BaseType::String;
        const bool heldByReference = type.Field(2) == Derived::Pointer || type.Field(3) == Derived::Pointer;
        if (isString && !heldByReference) {
            writer_.PushInt(item.dims[0].count);
        }
        PushLocalAddress(item.value);
        // A number held by reference takes two loads: lload_i fetches the address from the frame,
        // then mload_ fetches the value that it points to. A number in the frame itself needs just
        // the lload_ below.
        if (type.IsPointer() && !isString) {
            writer_.Op(Opcode::lload_i);
            if (IsArithmetic(base)) {
                writer_.Typed("mload_", base);
            }
        } else if (isString) {
            writer_.Op(heldByReference ? Opcode::lload_l : Opcode::pshlpa);
        } else if (IsArithmetic(base)) {
            writer_.Typed("lload_", base);
        }
    } else {
        if (base != BaseType::String && type.IsArray()) {
            Error("Variable %s previously declared as ARRAY used without array index", item.name);
            return;
        }
        // The text itself is a STRING's first array field, so it is the second field that shows an
        // array of STRING used without its index.
        if (base == BaseType::String && type.Field(2) == Derived::Array) {
            Error("String Variable %s previously declared as ARRAY used without array index", item.name);
            return;
        }
        if (type.IsFunction()) {
            Error("%s is a function call, must be used with parentheses", item.name);
            return;
        }
        if (HasNoValue(type)) {
            Error(kNotOnRightSide, item.name);
            return;
        }
        // A plain number is pushed by name in one instruction. A STRING is pushed as a pointer
        // instead, built from its count and its address in that order.
        if (IsArithmetic(base) && !type.IsDerived()) {
            writer_.OpUser(TypedMnemonic("pushv_", base), item.name);
        } else if (base == BaseType::String) {
            writer_.PushInt(item.dims[0].count);
            writer_.OpUser(Opcode::pusha, item.name);
            writer_.Op(Opcode::pshrgpa);
        }
    }
    // Conversion works on the value already on the stack, so it has to follow the load.
    Convert(expression_.type.Base(), base, item.name);
    expression_.NoteOperand(Shape::Reference, expression_.levels.size());
}

// Checks that the variable fits the parameter before it writes code, then pushes an address. How
// depends on where the variable lives: global data, the caller's own frame, or a parameter that
// already holds an address.
void Compilation::PassByReference(const SymbolItem& item, bool local) {
    const ArgumentLevel& level = *expression_.Innermost();
    const TypeWord parameter = expression_.type;
    const TypeWord variable = item.type;
    // A callee uses the address with its own type and nothing converts the data behind it. An
    // INTEGER variable is therefore refused for a DOUBLE held by reference, and a single variable
    // for an array parameter.
    const bool otherType = parameter != variable &&
                           ((parameter.IsArray() && !variable.IsArray()) ||
                            (parameter.Base() != variable.Base() && (parameter.Bits() & TypeWord::kPointerBit) != 0));
    if (otherType || OtherStructure(level, item)) {
        Error(kMismatch, level.name, item.name);
        return;
    }
    int arrayFields = 0;
    // A STRING takes its own word count along; an array of STRING is indexed with the callee's counts and length.
    const bool stringArray = parameter.Field(2) == Derived::Array || variable.Field(2) == Derived::Array;
    if (variable.IsArray() && (parameter.Base() != BaseType::String || stringArray)) {
        const SymbolItem* declared = ParameterItemOf(level);
        if (declared == nullptr) {
            Error("Function Argument %d wasn't found in function: %s", level.argumentIndex, level.name);
            return;
        }
        // ParameterItemOf has found the callee already, so its scope can be used here without
        // another test. The dimensions are those that the callee's own code uses.
        const SymbolItem* shape = symbols_.Function(level.name)->Find(declared->name);
        const int count = item.DimensionCount();
        if (shape->DimensionCount() != count) {
            Error("Dimension of %s does not match the function parameter %s", item.name, declared->name);
            return;
        }
        // The callee indexes with its own counts, so they must be the array's, a count of one element too.
        for (int k = 0; k < count; ++k) {
            if (item.dims[k].count != shape->dims[k].count) {
                // Dimensions are counted from 1 in messages. An array of 10 passed to a parameter
                // of 5 stops here with dimension 1, and later dimensions are not compared.
                Error(kBoundsMismatch, k + 1, declared->name, item.name);
                return;
            }
            if (item.dims[k].first != shape->dims[k].first) {
                Error("The Start of dimension %d doesn't match in %s, and %s", k + 1, declared->name, item.name);
                return;
            }
        }
        // These words belong below the array's address, so they are pushed before the address code
        // that follows.
        PushCountWords(writer_, *shape);
        arrayFields = count;
    } else if (parameter.IsArray()) {
        arrayFields = item.DimensionCount();
    }
    // The array fields sit below the pointer field in a type word, so the pointer is looked for
    // above as many fields as there are dimensions: above two for an array of two dimensions.
    const bool byReference = parameter.IsPointer() || (arrayFields != 0 && parameter.PointerAbove(arrayFields));
    const bool isString = variable.Base() == BaseType::String;
    if (!local) {
        if (isString) {
            writer_.PushInt(item.dims[0].count);
        }
        // pshgpa gives the pointer to a global directly. In the other case pusha gives its plain
        // address, which a STRING still has to combine with its count.
        if (byReference) {
            writer_.OpUser(Opcode::pshgpa, item.name);
        } else {
            writer_.OpUser(Opcode::pusha, item.name);
            if (isString) {
                writer_.Op(Opcode::pshrgpa);
            }
        }
    } else if (item.storageClass != StorageClass::Parameter) {
        if (isString) {
            writer_.PushInt(item.dims[0].count);
        }
        // An address in the frame is not yet a pointer that the callee can use, and pshlpa turns
        // it into one. For a STRING it takes up the count pushed before it.
        PushLocalAddress(item.value);
        writer_.Op(Opcode::pshlpa);
    } else {
        // A parameter's frame word can pass on only an address that it holds itself.
        const int variableFields = variable.IsArray() ? item.DimensionCount() : 0;
        // Inside a function that received x by value, x cannot go on to a parameter held by
        // reference. The frame then has a number where an address is needed.
        if (!variable.IsPointer() && !(variableFields != 0 && variable.PointerAbove(variableFields))) {
            Error("In function call %s, argument %s, previously passed by value", level.name, item.name);
            return;
        }
        PushLocalAddress(item.value);
        // What is loaded is the address received from the caller, passed on unchanged. A STRING
        // keeps its count beside it, so two words are loaded instead of one.
        writer_.Op(isString ? Opcode::lload_l : Opcode::lload_i);
    }
    expression_.NoteOperand(Shape::Reference, expression_.levels.size());
}

// Finds the member in the chain's current structure and adds its place to the running offset,
// without writing code. On failure the chain is reset and null returned, so callers have only to
// leave.
const SymbolItem* Compilation::ChainMember(const std::string& member) {
    ExpressionContext::Chain& chain = expression_.chain;
    const StructureScope* structure = symbols_.Structure(chain.structure);
    const SymbolItem* item = structure != nullptr ? structure->Member(member) : nullptr;
    if (item == nullptr) {
        Error("Structure %s doesn't have a member called \"%s\"", chain.structure, member);
        chain = {};
        return nullptr;
    }
    // A member passed by address, or reached through an address, is placed in bytes.
    const bool inBytes = ByReferenceArgument() || (chain.baseIsLocal && chain.indirect);
    // Member places are kept in words of four bytes. A member at word 3 adds 12 when the base is a
    // pointer, and 3 when it is a plain address.
    chain.offset += inBytes ? 4 * static_cast<uint32_t>(item->value) : static_cast<uint32_t>(item->value);
    return item;
}

// The first name opens the chain and has its base address written. Each later one moves on to the
// structure nested in it and adds to the offset. With b at word 2 and c at word 1, a.b.c ends with
// an offset of 3.
void Compilation::ChainStep(SemanticValue& result, const std::string& name) {
    ExpressionContext::Chain& chain = expression_.chain;
    if (!chain.open) {
        chain = {};
        chain.open = true;
        if (BeginStructureAccess(name)) {
            result.text = name;
        }
        return;
    }
    const SymbolItem* member = ChainMember(name);
    if (member == nullptr) {
        return;
    }
    if (member->type.Base() != BaseType::Structure || !member->IsTagged()) {
        Error("%s is not a structure", name);
        chain = {};
        return;
    }
    // From here on names are looked up in the nested structure, whose tag the member carries.
    chain.structure = member->tag;
    result.text = name;
}

// Puts the base address of the chain on the stack and records how it was reached. ChainMember and
// the two final steps depend on baseIsLocal and indirect to choose the unit of the offset and the
// kind of load.
bool Compilation::BeginStructureAccess(const std::string& name) {
    ExpressionContext::Chain& chain = expression_.chain;
    const FunctionScope* scope = CurrentScope();
    // A parameter or local hides the global of its name, a structure too: the chain is the local's, or none.
    const SymbolItem* local = scope ? scope->Find(name, {StorageClass::Parameter, StorageClass::Local}) : nullptr;
    const SymbolItem* item = local != nullptr ? local : symbols_.Global(name);
    if (item == nullptr || !item->IsTagged() || item->tag.empty()) {
        Error("Variable \"%s\" has not been previously declared as a structure", name);
        return false;
    }
    chain.structure = item->tag;
    if (local != nullptr) {
        chain.baseIsLocal = true;
        const TypeWord type = local->type;
        if (type.IsArray()) {
            // The element's address is on the stack already; an array parameter held by reference, of any number
            // of dimensions, gives one in its caller's data.
            chain.indirect = type.PointerAbove(local->DimensionCount());
        } else {
            PushLocalAddress(local->value);
            // There are three cases for a structure in the frame. One held by reference has its
            // address loaded, one that is an argument by reference is made a pointer, and
            // otherwise the frame address stays as it is.
            if (type.IsPointer()) {
                writer_.Op(Opcode::lload_i);
                chain.indirect = true;
            } else if (ByReferenceArgument()) {
                writer_.Op(Opcode::pshlpa);
            }
        }
        return true;
    }
    // For a global array ResolveElement has already left the element's address on the stack, and a
    // second base address would upset the sum.
    if (!item->type.IsArray()) {
        writer_.OpUser(ByReferenceArgument() ? Opcode::pshgpa : Opcode::pusha, name);
    }
    return true;
}

// Ends a chain on the left-hand side: the summed offset is added to the base address, and the
// member's type becomes the type to store. Each way out leaves the chain closed.
void Compilation::FinalMemberTarget(const std::string& name) {
    ExpressionContext::Chain& chain = expression_.chain;
    const SymbolItem* member = ChainMember(name);
    if (member == nullptr) {
        return;
    }
    if (member->type.IsArray()) {
        Error("Symbol %s was previously defined as an array", name);
        chain = {};
        return;
    }
    if (member->type.Base() == BaseType::Structure) {
        Error(kStructureTarget, name);
        chain = {};
        return;
    }
    // The pointer mark tells that the address came through a reference, just as ResolveTarget
    // keeps it in the type of a parameter held by reference.
    expression_.type = chain.indirect ? member->type.WithPointer() : member->type;
    writer_.PushInt(chain.offset);
    writer_.Op(Opcode::add_i);
    expression_.target = ExpressionContext::Target::Member;
    // Holds only when the final address is that of the variable itself. A first member at offset 0
    // qualifies; one at word 2, one reached by reference or one in an array element does not. It
    // must be worked out before the chain is reset.
    expression_.targetUsable = chain.offset == 0 && !chain.indirect && !chain.fromElement;
    chain = {};
}

void Compilation::FinalMemberValue(const std::string& name) {
    ExpressionContext::Chain& chain = expression_.chain;
    const SymbolItem* member = ChainMember(name);
    if (member == nullptr) {
        return;
    }
    const TypeWord type = member->type;
    if (type.IsArray()) {
        Error("Symbol %s was previously defined as an array", name);
        chain = {};
        return;
    }
    writer_.PushInt(chain.offset);
    writer_.Op(Opcode::add_i);
    // The base is a pointer already and the offset was counted in bytes, so their sum is the
    // finished argument and nothing is loaded or converted.
    if (ByReferenceArgument()) {
        const TypeWord parameter = expression_.type;
        if (parameter.IsArray() ||
            (parameter != type && parameter.Base() != type.Base() && (parameter.Bits() & TypeWord::kPointerBit) != 0) ||
            OtherStructure(*expression_.Innermost(), *member)) {
            Error(kMismatch, expression_.Innermost()->name, name);
            chain = {};
            return;
        }
        expression_.NoteOperand(Shape::Reference, expression_.levels.size());
        chain = {};
        return;
    }
    if (HasNoValue(type)) {
        Error(kNotOnRightSide, name);
        chain = {};
        return;
    }
    if (IsArithmetic(type.Base())) {
        // The load follows the way the base was reached: load_ for global data, lload_ for a
        // structure in the frame, mload_ for one behind a pointer.
        const std::string_view stem = !chain.baseIsLocal ? "load_" : chain.indirect ? "mload_" : "lload_";
        writer_.Typed(stem, type.Base());
    }
    if (expression_.DecidesCondition() && expression_.type.IsNone()) {
        expression_.type = type;
        expression_.condition = false;
    }
    ConvertResult(expression_.type.Base(), type.Base(), name);
    expression_.NoteOperand(Shape::Reference, expression_.levels.size());
    chain = {};
}

// An empty list opens a level and ends it at once, so f() passes through the same checks as a call
// with arguments, including the one for too few.
void Compilation::ResolveEmptyList(SemanticValue& result, const std::string& name) {
    BeginEmptyArgumentList(name);
    ResolveListEnd(result, name, "", false);
}

void Compilation::ResolveListEnd(SemanticValue& result, const std::string& name, const std::string& arguments,
                                 bool memberFollows) {
    const ArgumentLevel* level = expression_.Innermost();
    if (!Gate() || level == nullptr) {
        return;
    }
    // An error has already spoiled this level. It still has to be closed, or the names that follow
    // would count as its arguments.
    if (!level->valid) {
        CloseLevel();
        return;
    }
    if (level->kind == ArgumentLevel::Kind::Index) {
        ResolveElement(result, name, arguments, memberFollows);
    } else {
        ResolveCall(result, name, arguments, memberFollows);
    }
}

// Writes the address of an array element from the indexes already on the stack, and loads the
// value where one is wanted. As an argument the element may go by value, by reference, or as the
// remaining part of an array with fewer indexes than dimensions.
void Compilation::ResolveElement(SemanticValue& result, const std::string& name, const std::string& arguments,
                                 bool memberFollows) {
    const ArgumentLevel level = *expression_.Innermost();
    if (expression_.callStatement) {
        Error("The array %s cannot be used with the CALL command", name);
        CloseLevel();
        return;
    }
    const FunctionScope* scope = CurrentScope();
    const bool local = level.isLocal;
    const SymbolItem* array =
        local && scope ? scope->Find(name, {StorageClass::Parameter, StorageClass::Local}) : symbols_.Global(name);
    if (array == nullptr) {
        CloseLevel();
        return;
    }
    const int dimensions = array->DimensionCount();
    const int indexes = static_cast<int>(level.argumentIndex);
    TypeWord type = array->type;
    BaseType base = type.Base();

    bool byReferenceElement = false;
    bool partOfArray = false;
    // The enclosing level is the one before the last. In f(a(1)) the depth is 2 while a is
    // resolved, and levels[0] belongs to f.
    const size_t depth = expression_.levels.size();
    const ArgumentLevel* outer = depth >= 2 ? &expression_.levels[depth - 2] : nullptr;
    if (outer != nullptr && outer->valid && outer->IsProgramCall()) {
        const std::optional<TypeWord> parameter = ParameterOf(*outer);
        if (!parameter) {
            Error("Function call %s has too many arguments", outer->name);
            CloseLevel();
            expression_.type = BaseType::Integer;
            return;
        }
        // The parameter decides what the element becomes: its value converted to the parameter's
        // type, its address, or a part of the array for an array parameter.
        switch (parameter->Field(1)) {
        case Derived::None:
        case Derived::Function:
            expression_.type = *parameter;
            break;
        case Derived::Pointer: {
            byReferenceElement = true;
            // Every index given to a STRING makes a character; a member that follows has its own type tested.
            const BaseType element = base == BaseType::String && dimensions == indexes ? BaseType::Byte : base;
            if (!memberFollows && (parameter->Base() != element || OtherStructure(*outer, *array))) {
                Error(kMismatch, outer->name, name);
                CloseLevel();
                return;
            }
            break;
        }
        case Derived::Array: {
            partOfArray = true;
            if (parameter->Base() != base || OtherStructure(*outer, *array)) {
                Error(kMismatch, outer->name, name);
                CloseLevel();
                return;
            }
            const SymbolItem* declared = ParameterItemOf(*outer);
            if (declared == nullptr) {
                Error("Function Argument %d wasn't found in function: %s", outer->argumentIndex, outer->name);
            } else {
                const SymbolItem* shape = symbols_.Function(outer->name)->Find(declared->name);
                // Dimensions without an index are what the callee receives. From an array of 4 by
                // 5 with one index given, one dimension is open, and its count of 5 must equal the
                // first count of the parameter.
                const int open = dimensions - indexes;
                bool matches = shape->DimensionCount() == open;
                if (!matches) {
                    Error("Dimension of %s does not match the function parameter %s", name, declared->name);
                }
                // The callee indexes with its own counts, so they must be the array's, a count of one element too.
                for (int j = 0; j < open && j < 3; ++j) {
                    const Dimension& mine = array->dims[indexes + j];
                    const Dimension& theirs = shape->dims[j];
                    if (mine.count != theirs.count) {
                        Error(kBoundsMismatch, j + 1, declared->name, name);
                        matches = false;
                    }
                    if (mine.first != theirs.first) {
                        Error("The Start of dimension %d doesn't match in %s, and %s", j + 1, declared->name, name);
                        matches = false;
                    }
                }
                if (matches) {
                    // The counts that the callee keeps lie below the part's address, so below its indexes too.
                    const size_t counts = writer_.Position();
                    PushCountWords(writer_, *shape);
                    // The code for the indexes is written by now, so the pushes are added at the
                    // end and then moved back to where this argument began.
                    writer_.MoveSince(counts, outer->itemStart);
                }
            }
            // The dimensions that no index fills are passed whole, from their first index; the text of a STRING
            // element is written with the element below.
            const int whole = base == BaseType::String ? dimensions - 1 : dimensions;
            // Each dimension takes an index, a count and a start. Giving the start as the index
            // selects the first element: a dimension of 5 that starts at 1 gets 1, 5, 1.
            for (int j = indexes; j < whole; ++j) {
                writer_.PushInt(static_cast<uint32_t>(array->dims[j].first));
                writer_.PushInt(array->dims[j].count);
                writer_.PushInt(static_cast<uint32_t>(array->dims[j].first));
            }
            expression_.type = base;
            break;
        }
        }
    }
    // An element used as an index is needed as a value even on the left-hand side, as b(1) is in
    // a(b(1)) = 2.
    const bool insideIndex = outer != nullptr && outer->kind == ArgumentLevel::Kind::Index;

    // A STRING is let through here because its last dimension is its text, which may go without an
    // index. Its own count of indexes is tested further down.
    if (dimensions > indexes && !partOfArray && base != BaseType::String) {
        Error(local ? "Local array %s has too few dimensions specified" : "Array %s has too few dimensions specified",
              name);
        CloseLevel();
        return;
    }
    if (base == BaseType::Structure && !memberFollows && !byReferenceElement && !partOfArray) {
        // A whole element has no value to read or store, as a structure variable has none.
        Error(expression_.inCommand || insideIndex ? kNotOnRightSide : kStructureTarget, name);
        CloseLevel();
        return;
    }
    const bool byReferenceParameter =
        local && array->storageClass == StorageClass::Parameter && type.PointerAbove(dimensions);
    // The element's size in words goes on top of the indexes, ready for the address instruction. A
    // STRING is left out because its size depends on whether the whole text or one character is
    // meant.
    switch (base) {
    case BaseType::Integer:
    case BaseType::Single:
        writer_.PushInt(1);
        break;
    case BaseType::Long:
    case BaseType::Double:
        writer_.PushInt(2);
        break;
    case BaseType::Structure:
        writer_.PushInt(local ? symbols_.StructureSize(array->tag).value_or(0) : array->size);
        break;
    default:
        break;
    }
    if (base == BaseType::String) {
        // One index fewer than the dimensions names a whole text, and the full number names one
        // character. In an array of 10 texts, s(3) is a STRING while s(3, 1) is treated as a BYTE
        // from here on.
        if (dimensions == indexes + 1) {
            writer_.PushInt(0);
            writer_.PushInt(array->dims[dimensions - 1].count);
            writer_.PushInt(static_cast<uint32_t>(array->dims[dimensions - 1].first));
            writer_.PushInt(0);
        } else if (dimensions == indexes) {
            writer_.PushInt(1);
            base = BaseType::Byte;
            type = type.WithBase(BaseType::Byte);
        } else {
            Error(local ? "Local STRING array %s has too few dimensions specified"
                        : "STRING array %s has too few dimensions specified",
                  name);
            CloseLevel();
            return;
        }
    }
    if (local) {
        const bool character = base == BaseType::String || base == BaseType::Byte;
        // Characters held by reference keep their count in the first frame word and the address in
        // the next, hence the 1. A parameter at -5 has its address loaded from -4.
        PushLocalAddress(array->value + (byReferenceParameter && character ? 1 : 0));
        if (byReferenceParameter) {
            writer_.Op(Opcode::lload_i);
        }
    } else {
        writer_.OpUser(byReferenceElement || partOfArray ? Opcode::pshgpa : Opcode::pusha, name);
    }
    if (dimensions >= 1 && dimensions <= 3) {
        // The number of dimensions picks the instruction, so two dimensions give garyia_2 or
        // garypa_2. It has to match the number of index groups on the stack.
        const std::string n = std::to_string(dimensions);
        if (base == BaseType::String || base == BaseType::Byte) {
            // A local's character passed by reference is found in the frame and then made a pointer, as a
            // local's number is below.
            if (byReferenceParameter || (!local && byReferenceElement)) {
                writer_.Op("garyspa_" + n);
            } else {
                writer_.Op("garysia_" + n);
                const bool character = base == BaseType::Byte;
                writer_.Op(local ? (character ? Opcode::pshlcpa : Opcode::pshlpa)
                                 : (character ? Opcode::pshrgcpa : Opcode::pshrgpa));
            }
        } else {
            // The garypa_ form steps from a pointer, the garyia_ form from a plain address. A
            // local array is indexed in the frame first, and the element's address is then made a
            // pointer, so the order of the two instructions matters.
            const bool throughReference = byReferenceParameter || (!local && (byReferenceElement || partOfArray));
            writer_.Op((throughReference ? "garypa_" : "garyia_") + n);
            if (local && !byReferenceParameter && (byReferenceElement || partOfArray)) {
                writer_.Op(Opcode::pshlpa);
            }
        }
    }
    if (memberFollows) {
        ExpressionContext::Chain& chain = expression_.chain;
        if (!chain.open) {
            // The element's address is on the stack, so BeginStructureAccess adds no code for the
            // array and just records its structure. fromElement later keeps FinalMemberTarget from
            // marking the target usable.
            chain = {};
            chain.open = true;
            chain.fromElement = true;
            BeginStructureAccess(name);
        } else if (base == BaseType::Structure) {
            writer_.PushInt(chain.offset);
            writer_.Op(Opcode::add_i);
            writer_.Op(Opcode::add_i);
            chain.structure = array->tag;
        } else {
            Error("%s is not an array of structures", name);
        }
        // The chain's last member decides a condition, not the element that starts it.
        const bool condition = expression_.condition;
        CloseLevel();
        expression_.condition = condition;
        return;
    }
    const bool load = (expression_.inCommand && !partOfArray) || insideIndex;
    if (load && !byReferenceElement && base != BaseType::String && base != BaseType::Structure) {
        // A character's address was made a pointer above even for a local, so a BYTE is read
        // through mload_ like an element held by reference. Other elements are loaded by where
        // they live.
        if (byReferenceParameter || base == BaseType::Byte) {
            writer_.Typed("mload_", base);
        } else {
            writer_.Typed(local ? "lload_" : "load_", base);
        }
    }
    // An element behind a reference keeps its full type, pointer mark included. Other elements are
    // reduced to their base type, because the indexes have used up the array fields.
    const TypeWord elementType = byReferenceParameter ? type : TypeWord(base);
    if (!expression_.inCommand) {
        expression_.type = elementType;
    } else if (expression_.DecidesCondition(depth - 1)) {
        expression_.type = elementType;
    } else if (base == BaseType::String) {
        expression_.type = TypeWord(expression_.type.Base());
    }
    if (!byReferenceElement && !partOfArray && expression_.inCommand) {
        Convert(expression_.type.Base(), base, name);
    }
    CloseLevel();
    // With the level closed the size is that of the enclosing depth, so the element is noted as an
    // operand of the outer expression and not of its own index list.
    expression_.NoteOperand(Shape::Reference, expression_.levels.size());
    result.text = fmt::format("{}({})", name, arguments);
}

// Checks the arguments and the use of the result before it writes the call, then fits the result
// to the expression. The arguments are on the stack by the time it runs.
void Compilation::ResolveCall(SemanticValue& result, const std::string& name, const std::string& arguments,
                              bool memberFollows) {
    // A copy is needed, because the argument index is read again at the end, after the level has
    // been closed.
    const ArgumentLevel level = *expression_.Innermost();
    const FunctionScope* callee = symbols_.Function(name);
    // The index of the last argument is also their number. With three parameters and two
    // arguments, 3 > 2 ends the call here.
    if (callee != nullptr && callee->parameters.size() > level.argumentIndex) {
        Error("Function call %s has too few arguments specified", name);
        CloseLevel();
        return;
    }
    if (memberFollows) {
        Error("Function call %s can not have a structure element specified", name);
        CloseLevel();
        return;
    }
    const SymbolItem* function = symbols_.Global(name);
    const TypeWord type = function->type;
    // A function without a result leaves nothing on the stack for an expression to use, so it is
    // accepted only as a CALL statement.
    if (HasNoResult(type) && !expression_.callStatement) {
        Error("Function call %s has return type \"VOID\", use \"CALL\" to call this function", name);
        CloseLevel();
        return;
    }
    if (const auto declared = declaredFunctions_.find(name); declared != declaredFunctions_.end()) {
        const DeclaredFunction& library = declared->second;
        // The library is asked for the alias when the declaration gives one, and otherwise for the
        // name used in the program.
        writer_.LibraryCall(library.library, library.alias.empty() ? name : library.alias);
        function_.callsLibraries = true;
    } else {
        writer_.UserCall(name, function->extra);
        // Once set, both marks stay set for the rest of the function. Calling a function already
        // known to call libraries counts as calling them, so the mark passes up through the
        // callers.
        function_.callsItself = function_.callsItself || (InFunction() && name == function_.name);
        function_.callsLibraries = function_.callsLibraries || functionsCallingLibraries_.contains(name);
    }
    const BaseType resultType = type.Result();
    if (expression_.DecidesCondition(expression_.levels.size() - 1)) {
        expression_.type = resultType;
    } else if (expression_.callStatement) {
        if (ValueWords(resultType) != 0) {
            // A CALL statement has no use for the result, so its words are taken off again; left
            // there, they would stay on the stack after the statement.
            writer_.PopWords(ValueWords(resultType));
        }
    } else if (expression_.type.Base() != resultType) {
        ConvertResult(expression_.type.Base(), resultType, name);
    }
    expression_.callStatement = false;
    CloseLevel();
    expression_.NoteOperand(Shape::Value, expression_.levels.size());
    // A call without arguments is given back as the bare name, so f() becomes f, while a call with
    // arguments keeps its list in brackets.
    result.text = arguments.empty() && level.argumentIndex == 0 ? name : fmt::format("{}({})", name, arguments);
}

}  // namespace Vantorel::Kavelcode
