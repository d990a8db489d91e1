// The open lists of arguments and indexes: one level each, which knows what it calls or indexes, counts its items
// and gives back the type that it changed when it closes.

#include <fmt/printf.h>

#include "Common/NumberText.h"
#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {
namespace {

using Shape = ArgumentLevel::Shape;

}  // namespace

// The level is pushed before the check, so the message can take its name from the top of the
// stack; the parameter itself has already been moved from. Reaching kLevelLimit is already too
// deep, so at most kLevelLimit - 1 levels pass without the message.
void Compilation::PushLevel(ArgumentLevel level) {
    expression_.levels.push_back(std::move(level));
    if (expression_.levels.size() >= ExpressionContext::kLevelLimit) {
        diagnostics_.Unrecoverable(
            fmt::sprintf("Exceeded maximum recursion level processing Symbol %s", expression_.levels.back().name));
    }
}

// Opens a list that has arguments. Once past the gate, each path pushes exactly one level, even
// after an error, because CloseLevel pops one without asking whether the name was good. A refused
// name leaves its level not valid, which keeps BeginArgument and EndArgument from checking
// arguments against a symbol that was not found.
void Compilation::BeginArgumentList(const std::string& name) {
    if (!Gate()) {
        return;
    }
    expression_.callStatement = false;
    ArgumentLevel level;
    level.name = name;
    // The type in force around the list is kept here, since BeginArgument overwrites it for each
    // argument; EndArgumentList and CloseLevel put it back.
    level.savedType = expression_.type;
    const SymbolItem* item = nullptr;
    if (expression_.chain.open) {
        // While a structure is open, a name is one of its members, in a function as elsewhere.
        if ((item = ListMember(name)) == nullptr) {
            PushLevel(std::move(level));
            return;
        }
    } else if (InFunction()) {
        const FunctionScope* scope = CurrentScope();
        item = scope ? scope->Find(name, {StorageClass::Parameter, StorageClass::Local}) : nullptr;
        // Parameters and locals are searched first and so hide a global of the same name.
        // BeginArgument and EndArgument look the array up again by name and need this flag to
        // reach the same symbol.
        level.isLocal = item != nullptr;
        if (item == nullptr && (item = symbols_.Global(name)) == nullptr) {
            Error("Symbol %s not defined as a local or global array, or function", name);
            PushLevel(std::move(level));
            return;
        }
    } else if ((item = symbols_.Global(name)) == nullptr) {
        Error("Symbol %s not defined as a global array or function", name);
        PushLevel(std::move(level));
        return;
    }
    // The symbol's type, not the syntax, decides between a call and an index. An array of Byte is
    // not accepted as indexable and ends in the error branch.
    if (item->type.IsFunction()) {
        level.kind = ArgumentLevel::Kind::Call;
    } else if (item->type.IsArray() && item->type.Base() != BaseType::Byte) {
        level.kind = ArgumentLevel::Kind::Index;
        // Outside a command and a condition, the index list is the first thing in its statement,
        // so the line directive has to come before the code of the indexes. A pending function
        // start is flushed first, or it would land behind that directive. An index list nested in
        // this one finds inCommand set and skips the block.
        if (!expression_.inCommand && !expression_.condition) {
            // The indexes of an assignment's target are values.
            FlushPendingFunctionStart();
            writer_.LineDirective(diagnostics_.Place().line);
            expression_.inCommand = true;
            level.startsStatement = true;
            expression_.target = ExpressionContext::Target::Element;
        }
    } else {
        Error("Symbol %s is not defined as an array variable or function", name);
        // A member refused here ends its structure's chain as well.
        expression_.chain = {};
        PushLevel(std::move(level));
        return;
    }
    level.valid = true;
    // Counts the item being compiled: 1 during the first argument, 2 once EndArgument has run for
    // it. EndArgumentList sets it back to 0.
    level.itemCount = 1;
    PushLevel(std::move(level));
}

// Finds a member of the structure whose chain is open. A missing structure and a missing member
// give the same error, reported here, so callers only have to handle null and must not report
// again.
const SymbolItem* Compilation::ListMember(const std::string& name) {
    const StructureScope* structure = symbols_.Structure(expression_.chain.structure);
    const SymbolItem* item = structure != nullptr ? structure->Member(name) : nullptr;
    if (item == nullptr) {
        // The message needs the structure's name, so it has to be built before the chain is reset.
        Error("%s is not a member of %s", name, expression_.chain.structure);
        // As after any refused member, the names that follow are no longer the structure's.
        expression_.chain = {};
    }
    return item;
}

// Opens a list without arguments. Outside a structure only global symbols are searched, not the
// function's parameters and locals. As in BeginArgumentList, a level is pushed even for a refused
// name.
void Compilation::BeginEmptyArgumentList(const std::string& name) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    expression_.callStatement = false;
    ArgumentLevel level;
    level.name = name;
    level.savedType = expression_.type;
    // Noted before the lookup because ListMember clears the chain when it fails. Testing
    // chain.open afterwards would take a refused member for a global and report it twice.
    const bool member = expression_.chain.open;
    const SymbolItem* item = member ? ListMember(name) : symbols_.Global(name);
    if (item == nullptr) {
        if (!member) {
            Error("\tSymbol %s not defined as a global array or function", name);
        }
    } else if (item->type.IsFunction() || (item->type.IsArray() && item->type.Base() != BaseType::Byte)) {
        level.kind = item->type.IsFunction() ? ArgumentLevel::Kind::Call : ArgumentLevel::Kind::Index;
        level.valid = true;
    } else {
        Error("Symbol %s is not defined as an array variable or function", name);
        expression_.chain = {};
    }
    PushLevel(std::move(level));
}

void Compilation::BeginArgument() {
    ArgumentLevel* level = expression_.Innermost();
    if (!Gate() || level == nullptr) {
        return;
    }
    // Positions count from 1, so the first argument matches dims[0] in EndArgument and is named as
    // position 1 in messages.
    ++level->argumentIndex;
    level->shape = Shape::Empty;
    // EndArgument compares this count with the current one and skips its by-reference check when
    // the argument has already caused an error.
    level->errorsBefore = diagnostics_.ErrorCount();
    level->itemStart = writer_.Position();
    // Indexes are compiled as integers, and so are the arguments of a refused name. A call starts
    // with an empty type, which a program call replaces below with its parameter's type.
    if (!level->valid || level->kind == ArgumentLevel::Kind::Index) {
        expression_.type = BaseType::Integer;
    } else {
        expression_.type = TypeWord();
    }
    if (!level->valid) {
        return;
    }
    if (level->IsProgramCall()) {
        // Whatever the argument begins with is compiled in the parameter's type.
        const std::optional<TypeWord> parameter = ParameterOf(*level);
        if (!parameter) {
            Error("Function call %s has too many arguments", level->name);
            expression_.type = BaseType::Integer;
        } else {
            expression_.type = *parameter;
        }
    } else if (level->kind == ArgumentLevel::Kind::Index) {
        const FunctionScope* scope = CurrentScope();
        const SymbolItem* array = level->isLocal && scope ? scope->Find(level->name) : symbols_.Global(level->name);
        const int dimensions = array != nullptr ? array->DimensionCount() : 0;
        // For an array of two dimensions the third index gives 2 < 3 and the error. An array that
        // is not found has 0 dimensions, so its first index is reported.
        if (static_cast<uint32_t>(dimensions) < level->argumentIndex) {
            Error("Array %s has too many dimensions", level->name);
        }
    }
}

// Finishes one argument: an index gets its bounds check and dimension words, a program call's
// argument its by-reference check.
void Compilation::EndArgument(SemanticValue& result, const std::string& text) {
    ArgumentLevel* level = expression_.Innermost();
    if (!Gate()) {
        return;
    }
    if (level != nullptr && level->valid && level->kind == ArgumentLevel::Kind::Index) {
        const FunctionScope* scope = CurrentScope();
        const SymbolItem* array =
            InFunction() && level->isLocal && scope ? scope->Find(level->name) : symbols_.Global(level->name);
        Dimension dimension;
        // Without an array, or past the third index, the dimension keeps its default values, and
        // those are what gets pushed below.
        if (array != nullptr && level->argumentIndex >= 1 && level->argumentIndex <= 3) {
            dimension = array->dims[level->argumentIndex - 1];
        }
        const bool hexadecimal = text.starts_with("0x");
        // Only text that starts with a decimal digit is checked here; a variable, a leading minus
        // sign or a "0x" number passes unchecked. With first 1 and count 10, 1 to 10 are accepted,
        // while 0 and 11 are errors. The upper bound is added in 64 bits so that it cannot wrap at
        // 32.
        if (!text.empty() && text[0] >= '0' && text[0] <= '9' && !hexadecimal) {
            const int64_t index = LeadingInteger(text).value_or(0);
            if (index < dimension.first || index > int64_t{dimension.first} + dimension.count - 1) {
                Error("Dimension %s is currently out of bounds", text);
                return;
            }
        }
        // The count goes first, then the lower bound: first 1 and count 10 push $0000000a and then
        // $00000001.
        writer_.PushInt(dimension.count);
        writer_.PushInt(static_cast<uint32_t>(dimension.first));
    }
    if (level != nullptr && level->valid && level->IsProgramCall() &&
        diagnostics_.ErrorCount() == level->errorsBefore) {
        // Only a variable, an element, a part of an array or a member has an address to pass.
        const std::optional<TypeWord> parameter = ParameterOf(*level);
        // A by-reference parameter needs an argument whose shape is Reference; a parameter whose
        // type word is 124 is exempt.
        if (parameter && parameter->IsReference() && parameter->Bits() != 124 && level->shape != Shape::Reference) {
            Error("Function call %s specifies a constant as BYREF in position %d", level->name, level->argumentIndex);
        }
    }
    if (level != nullptr) {
        ++level->itemCount;
    }
    result.text = text;
}

// Ends the list's contents but leaves the level on the stack for CloseLevel to pop. Only the level
// that set inCommand clears it, so closing a nested index list does not end the statement around
// it.
void Compilation::EndArgumentList(SemanticValue& result, const std::string& text) {
    ArgumentLevel* level = expression_.Innermost();
    if (!Gate() || level == nullptr) {
        return;
    }
    expression_.type = level->savedType;
    level->itemCount = 0;
    if (level->startsStatement) {
        expression_.inCommand = false;
        level->startsStatement = false;
    }
    result.text = text;
}

// Pops the innermost level; there must be one, as the stack is not tested. A saved type of none is
// not restored here, unlike in EndArgumentList.
void Compilation::CloseLevel() {
    const ArgumentLevel level = std::move(expression_.levels.back());
    expression_.levels.pop_back();
    // Taken after the pop, so it counts the enclosing levels only.
    const size_t depth = expression_.levels.size();
    if (expression_.condition) {
        if (!level.savedType.IsNone()) {
            expression_.type = level.savedType;
        } else if (depth == expression_.conditionDepth) {
            // The condition ends when the stack is back at conditionDepth and there is no outer
            // type to return to.
            expression_.condition = false;
        }
    } else if (level.kind == ArgumentLevel::Kind::Index) {
        if (expression_.inCommand && depth >= 1 && !level.savedType.IsNone()) {
            expression_.type = level.savedType;
        }
    } else if (depth > 0 && !level.savedType.IsNone()) {
        expression_.type = level.savedType;
    }
}

}  // namespace Vantorel::Kavelcode
