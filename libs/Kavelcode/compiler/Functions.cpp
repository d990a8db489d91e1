// Functions: header, prologue, frame, result and end.

#include <fmt/format.h>

#include <cstdlib>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {

// Compiles a function in stages that share function_. BeginFunction resets that state, opens the
// header and defines the global symbol; CompileFunctionHeader then checks the header and settles
// the result type. There the prologue is only marked as pending, because it lists the locals and
// depends on the frame size; FlushPendingFunctionStart writes it later, as CompileExitStatement
// requires ahead of its branch. CompileFunctionEnd places the exit label, restores loop values,
// writes the return and clears function_. A refused header is taken back by AbandonFunctionHeader.
void Compilation::BeginFunction(const std::string& name) {
    if (!Gate()) {
        return;
    }
    if (InFunction()) {
        Error("Cannot define a function (%s) within the body of an existing function", name);
        return;
    }
    function_ = FunctionState();
    function_.name = name;
    function_.inFunction = true;
    function_.headerOpen = true;
    symbols_.Define({.name = name, .type = TypeWord(32), .size = 1});
}

// Takes back the header state but leaves the global symbol from BeginFunction defined. Once a
// header has been accepted, headerOpen is false and a call does nothing, so a function whose body
// has begun cannot be dropped here.
void Compilation::AbandonFunctionHeader() {
    if (!function_.headerOpen) {
        return;
    }
    function_.startPending = false;
    function_.headerOpen = false;
    function_.inFunction = false;
    function_.name.clear();
    function_.type.clear();
    labels_.inGosubBody = false;
}

// A null type means VOID, and null parameters are listed as an empty pair of parentheses. Each
// refusal happens before writer_ is used, so a refused header leaves no function start in the
// output.
void Compilation::CompileFunctionHeader(bool lib, const std::string& name, const std::string* parameters,
                                        const std::string* type) {
    if (!Gate() || !function_.headerOpen) {
        return;
    }
    if (lib && !settings_.library) {
        Error("\"LIB\" function prefix only legal if contained within a library");
        AbandonFunctionHeader();
        return;
    }
    if (parameters != nullptr && *parameters == "VOID") {
        Error("\"VOID\" specified as function argument list -- use empty parentheses instead");
        AbandonFunctionHeader();
        return;
    }
    // Dereferenced without a check: an open header means that BeginFunction has defined the
    // symbol, so name must be the one given there.
    SymbolItem* item = symbols_.Global(name);
    if (!SetResultType(*item, type)) {
        AbandonFunctionHeader();
        return;
    }
    if (settings_.library) {
        function_.libraryFunction = lib;
        lib ? writer_.LibraryFunctionBegin(name) : writer_.InternalFunctionBegin(name);
    }
    // From here on the header counts as accepted, and the prologue waits for
    // FlushPendingFunctionStart.
    function_.startPending = true;
    function_.headerOpen = false;
    // Has to follow SetResultType, because the definition includes the item's type word.
    WriteSymbolDefinition(*item);
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("{}FUNCTION {}({}){}", lib ? "LIB " : "", name,
                                    parameters != nullptr ? *parameters : "", type != nullptr ? " AS " + *type : ""));
    }
}

bool Compilation::SetResultType(SymbolItem& item, const std::string* type) {
    function_.type = type != nullptr ? *type : "VOID";
    const std::optional<BaseType> result = BaseTypeNamed(function_.type);
    // VOID is tested ahead of the looked-up type, so it gets its own base whatever BaseTypeNamed
    // returns for it.
    if (function_.type == "VOID") {
        item.type = item.type.WithBase(BaseType::Void);
    } else if (result == BaseType::String) {
        Error("Strings cannot be returned by a function");
        return false;
    } else if (result) {
        item.type = item.type.WithBase(*result);
    } else if (function_.type != "BOOLEAN" && function_.type != "DECIMAL") {
        // BOOLEAN and DECIMAL get past this test without a base type; the item then keeps the type
        // word that BeginFunction gave it.
        Error("User defined types cannot be returned by a function");
        return false;
    }
    return true;
}

// The frame local comes first because it takes frame words: the prologue rebases offsets by the
// final frameCounter and lists the frame local among the other locals.
void Compilation::FlushPendingFunctionStart() {
    if (!function_.startPending) {
        return;
    }
    DeclareFrameLocal();
    WriteFunctionPrologue();
    function_.startPending = false;
}

// Gives the result a local of the function's own name. Its word count is kept in resultWords,
// which CompileFunctionEnd passes to the return.
void Compilation::DeclareFrameLocal() {
    const std::optional<BaseType> result = BaseTypeNamed(function_.type);
    if (result && result != BaseType::String) {
        const uint32_t words = ValueWords(*result);
        function_.resultWords = words;
        const int32_t offset = TakeFrameWords(words);
        symbols_.Define({.name = function_.name,
                         .value = offset,
                         .storageClass = StorageClass::FrameLocal,
                         .type = *result,
                         .size = words});
    }
    if (SymbolItem* function = symbols_.Global(function_.name)) {
        // The frame's words without the parameters: a frameCounter of -10 with 3 parameter words
        // gives 7. CompileFunctionEnd hands this number to LibraryFunctionEnd.
        function->extra = static_cast<uint32_t>(std::abs(function_.frameCounter)) - function_.parameterWords;
    }
}

void Compilation::WriteFunctionPrologue() {
    const int32_t line = diagnostics_.Place().line;
    writer_.UserLabel(function_.name);
    writer_.FunctionBegin(line);
    // Offsets are rebased before any definition is written, since WriteSymbolDefinition prints the
    // item's value.
    symbols_.RebaseFrameOffsets(function_.name, function_.frameCounter);
    bool blockBegun = false;
    if (const FunctionScope* scope = symbols_.Function(function_.name)) {
        for (const SymbolItem* item : scope->items) {
            if (item->storageClass == StorageClass::Parameter) {
                WriteSymbolDefinition(*item);
            } else if (item->storageClass == StorageClass::Local || item->storageClass == StorageClass::FrameLocal) {
                // The block opens at the first local, so parameters listed ahead of it stay
                // outside the block.
                if (!blockBegun) {
                    writer_.BlockBegin(line);
                    blockBegun = true;
                }
                WriteSymbolDefinition(*item);
            }
        }
    }
    // A function without locals still needs a block, because CompileFunctionEnd always writes the
    // matching BlockEnd.
    if (!blockBegun) {
        writer_.BlockBegin(line);
    }
    writer_.Op(Opcode::rcrdfp);
    EmitLocalStringInits();
    EmitLocalArrayInits();
    // Marks the end of the prologue. KeepLoopValuesPerCall later moves its saves to this position,
    // after the locals have their first values.
    function_.bodyStart = writer_.Position();
}

// The pointer is used again when the function ends, so symbols_ must keep the item in place until
// then. Values that are not arithmetic, or lie outside a function, are not recorded.
void Compilation::DefineLoopValue(const std::string& name, TypeWord type) {
    const SymbolItem& item = symbols_.DefineHidden(name, type);
    if (InFunction() && IsArithmetic(type.Base())) {
        function_.loopValues.push_back(&item);
    }
}

void Compilation::KeepLoopValuesPerCall() {
    // Only a call of itself runs a function of a program again while it runs, so only such a body needs its own
    // values. A library's functions may also be called back by the libraries that they call. A GOSUB body runs to
    // the function's end and returns from there, so the end is no place that only the function's own return passes:
    // such a function keeps its loop values shared.
    const bool runsAgain = function_.callsItself || (settings_.library && function_.callsLibraries);
    if (!runsAgain || labels_.inGosubBody) {
        return;
    }
    const std::vector<const SymbolItem*>& values = function_.loopValues;
    // Restores run in reverse because the saves lie on a stack: with values a and b, the body
    // start pushes a then b, and the end stores b then a. The addresses pushed by the saves are
    // consumed here too.
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        writer_.Typed("store_", (*value)->type.Base());
    }
    // Taken after the restores are written, so that only the saves move to the body start and the
    // restores stay at the end.
    const size_t saves = writer_.Position();
    for (const SymbolItem* value : values) {
        writer_.OpCompiler(Opcode::pusha, value->name);
        writer_.OpCompiler(TypedMnemonic("pushv_", value->type.Base()), value->name);
    }
    writer_.MoveSince(saves, function_.bodyStart);
}

// Serves functions, parameters, locals and the end marker alike; the storage class decides which
// parts are written. An external's value is its own name, and a structure tag has no value at all.
void Compilation::WriteSymbolDefinition(const SymbolItem& item) {
    if (item.name == "*") {
        writer_.DefAnonymous();
    } else {
        writer_.DefUser(item.name);
    }
    if (item.storageClass == StorageClass::External) {
        writer_.ValUser(item.name);
    } else if (item.storageClass != StorageClass::StructureTag) {
        writer_.ValNumber(item.value);
    }
    writer_.StorageClass(static_cast<int32_t>(item.storageClass));
    if (item.IsTagged() && !item.tag.empty()) {
        writer_.Tag(item.tag);
    }
    if (item.IsDimensioned()) {
        for (const Dimension& dimension : item.dims) {
            // A count of zero marks an unused dimension slot.
            if (dimension.count != 0) {
                writer_.Dimension(dimension.count);
                writer_.Start(dimension.first);
                writer_.Size(dimension.size);
            }
        }
    }
    writer_.Type(item.type);
    if (item.storageClass == StorageClass::StructureTag || item.storageClass == StorageClass::EndOfStructure) {
        writer_.Size(item.size);
    }
    writer_.EndDef();
}

void Compilation::CompileFunctionEnd() {
    if (!Gate() || !InFunction()) {
        return;
    }
    const int32_t line = diagnostics_.Place().line;
    // The label goes ahead of the loop value restores and the return, so an EXIT FUNCTION runs
    // them as well. Without any EXIT FUNCTION there is no label to place.
    if (function_.exitLabel) {
        writer_.CodeLabel(*function_.exitLabel);
        function_.exitLabel.reset();
    }
    // Recorded now because function_ is cleared at the end of this method.
    if (function_.callsLibraries) {
        functionsCallingLibraries_.insert(function_.name);
    }
    KeepLoopValuesPerCall();
    writer_.BlockEnd(line);
    writer_.FunctionEnd(line);
    const SymbolItem& end = symbols_.Define({.name = "*", .storageClass = StorageClass::EndOfFunction});
    ReportUnresolvedLabels(function_.name, "");
    if (labels_.inGosubBody) {
        ReportUnresolvedLabels(function_.name, labels_.gosubBodyName);
    }
    const FunctionScope* scope = symbols_.Function(function_.name);
    const SymbolItem* result =
        scope != nullptr
            ? scope->Find(function_.name, {StorageClass::Local, StorageClass::Parameter, StorageClass::FrameLocal})
            : nullptr;
    // A frame local whose extra is still zero counts as a result that was never set: the error
    // replaces the return. A VOID result is exempt, and so is a parameter or plain local found
    // under the function's name.
    if (result != nullptr && result->storageClass == StorageClass::FrameLocal && result->extra == 0 &&
        result->type != TypeWord(BaseType::Void)) {
        Error("Function %s has no return value", function_.name);
    } else {
        if (function_.type == "VOID") {
            function_.resultWords = 0;
        }
        writer_.Return(function_.resultWords, static_cast<uint32_t>(std::abs(function_.frameCounter)));
    }
    WriteSymbolDefinition(end);
    if (settings_.library) {
        const SymbolItem* function = symbols_.Global(function_.name);
        if (function_.libraryFunction) {
            writer_.LibraryFunctionEnd(function != nullptr ? function->extra : 0, function_.name);
        } else {
            writer_.InternalFunctionEnd(function_.name);
        }
    }
    // Cleared last, since the return, the closing definition and the library end all read it.
    function_ = FunctionState();
    labels_.inGosubBody = false;
}

void Compilation::CompileExitStatement(std::string_view kind) {
    if (!Gate()) {
        return;
    }
    // The branch may be the first code of the body, and the prologue has to stand before it.
    FlushPendingFunctionStart();
    uint32_t label = 0;
    if (kind == "FUNCTION") {
        if (!InFunction()) {
            diagnostics_.Unrecoverable("ERROR: EXIT FUNCTION must be used within a function body");
        }
        // All EXIT FUNCTION statements of one function share this label. The program's exit label
        // lives outside function_ and so survives from one function to the next.
        if (!function_.exitLabel) {
            function_.exitLabel = labels_.NewLabel();
        }
        label = *function_.exitLabel;
    } else {
        if (!programExitLabel_) {
            programExitLabel_ = labels_.NewLabel();
        }
        label = *programExitLabel_;
    }
    writer_.LineDirective(diagnostics_.Place().line);
    writer_.Branch(label);
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("\tEXIT {}", kind));
    }
}

void Compilation::CompileOnExit(const std::string& name) {
    if (!Gate()) {
        return;
    }
    const FunctionScope* scope = symbols_.Function(name);
    // A name without a function scope at this point passes without an error.
    if (scope != nullptr && !scope->parameters.empty()) {
        Error("Function calls used in the ON EXIT statement cannot have any parameters");
    }
}

}  // namespace Vantorel::Kavelcode
