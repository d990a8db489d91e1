#pragma once

#include <fmt/printf.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Kavelcode/compiler/AssemblyWriter.h"
#include "Kavelcode/compiler/ExpressionContext.h"
#include "Kavelcode/compiler/Labels.h"
#include "Kavelcode/compiler/MainLexer.h"
#include "Kavelcode/compiler/SymbolTable.h"
#include "Kavelcode/compiler/commands/CommandSteps.h"
#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/frontend/LalrParser.h"

namespace Vantorel::Kavelcode {

enum class NumberForm { Decimal, Hexadecimal, Octal };

enum class DeclarationMode { Dim = 0, Static = 1, Global = 2 };

enum class BinaryOperator {
    LogicalAnd,
    LogicalOr,
    LogicalXor,
    Greater,
    Less,
    GreaterEqual,
    LessEqual,
    Equal,
    NotEqual,
    BitAnd,
    BitOr,
    BitXor,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    ShiftLeft,
    ShiftRight,
};

/// One byte step of the checksum that stamps a privileged include file.
void UpdateStampCrc(uint32_t& crc, uint8_t byte);

/// What a compile run is told.
struct CompileSettings {
    bool quick = false;    ///< a program held in memory; no INCLUDE
    bool library = false;  ///< the source is a library's
    AssemblyWriter::Settings writer;
    std::string includeFolder;
};

/// Data words, one block for each constant.
using DataBlocks = std::vector<std::vector<uint32_t>>;

/// The `words` words of a text and its terminating zero, the first character in the low byte; zero past its end.
std::vector<uint32_t> PackTextWords(const std::string& text, uint32_t words);

/// The whole state of one compile run: both passes over the canonical text, and the code that they write. The
/// grammar's actions are its members; each first asks whether code may be written now (`Gate`).
class Compilation : public Grammar {
public:
    Compilation(CompileSettings settings, Diagnostics& diagnostics);

    /// Parses the text once, as pass 1 or pass 2; pass 2 begins the output. The run arranges the passes.
    void ParsePass(int pass, std::string_view source, std::string* trace);
    /// After pass 2: the program's end, the pass-one code and the definitions.
    void WriteFileEnd();
    /// Reports the labels that the main program refers to and never defines.
    void ReportProgramLabels();
    AssemblyWriter& Writer() { return writer_; }
    /// The steps of the controller's commands and command functions.
    CommandSteps& Commands() { return commands_; }
    const SymbolTable& Symbols() const { return symbols_; }

    // Grammar.
    const ParserTables& Tables() const override;
    int32_t NextToken(SemanticValue& value) override;
    void Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) override;
    std::string TokenName(int32_t token) const override;
    void ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) override;

    // Sections and passes.
    bool Gate() const;
    void SetOptionExplicit(bool on);
    void CheckProgramSection();
    void MarkPassOneRegion();
    void SetDeclarationsSection(bool inside);
    void SkipLeadingComments();
    void ProcessInclude(const std::string& name);
    void ResumeAfterError();

    // Constants.
    void CompileIntegerConstant(SemanticValue& result, int64_t value, NumberForm form, bool negative);
    void CompileRealConstant(SemanticValue& result, double value, bool negative);
    void CompileStringConstant(SemanticValue& result, const std::string& text);

    // Operators.
    void Parenthesized(SemanticValue& result, const std::string& inner);
    void CompileNegate(SemanticValue& result, const std::string& operand);
    void CompileNot(SemanticValue& result, bool bitwise, const std::string& operand);
    void CompileBinary(SemanticValue& result, BinaryOperator op, const std::string& left, const std::string& right);

    // References, lists, calls and assignments.
    void ResolvePlain(SemanticValue& result, const std::string& name, bool memberFollows);
    void ResolveEmptyList(SemanticValue& result, const std::string& name);
    void ResolveListEnd(SemanticValue& result, const std::string& name, const std::string& arguments,
                        bool memberFollows);
    void BeginArgumentList(const std::string& name);
    void BeginEmptyArgumentList(const std::string& name);
    void BeginArgument();
    void EndArgument(SemanticValue& result, const std::string& text);
    void EndArgumentList(SemanticValue& result, const std::string& text);
    void BeginAssignmentValue();
    void CompileAssignment(std::string_view prefix, const std::string& target, const std::string& value);
    void BeginCallStatement();
    void CompileCallStatement(SemanticValue& result, const std::string& name, const std::string& arguments,
                              bool emptyList);

    // Declarations.
    void SetDeclarationMode(DeclarationMode mode) { declarationMode_ = mode; }
    void BeginDimStatement();
    void FormatBound(SemanticValue& result, int64_t low, const int64_t* high);
    /// Declares one item; the item entered, or none after a refusal or where nothing is entered. An initialised
    /// declaration has reported an array member already.
    SymbolItem* CompileDim(const std::string& name, const std::string* dimensions, const std::string* type,
                           const int64_t* length, bool memberArrayReported = false);
    void BeginTypeDefinition(const std::string& name);
    void EndTypeDefinition();

    // Initial values of declarations.
    void BeginInitialiser(const std::string& type);
    void OpenOuterInitialiserBrace();
    void CloseOuterInitialiserBrace();
    void OpenInnerInitialiserBrace();
    void CloseInnerInitialiserBrace();
    void AddIntegerInitialiser(int64_t value, bool negative);
    void AddRealInitialiser(double value, bool negative);
    void AddStringInitialiser(const std::string& text);
    /// Declares the item with the constants collected since `BeginInitialiser`, which are then gone.
    void CompileInitialisedDim(const std::string& name, bool array, const std::string& type, const int64_t* length);

    // Functions.
    void BeginFunction(const std::string& name);
    void CompileFunctionHeader(bool lib, const std::string& name, const std::string* parameters,
                               const std::string* type);
    void CompileParameter(SemanticValue& result, bool byValue, const std::string& nameText,
                          const std::string* typeText);
    void UnboundedDimensions(SemanticValue& result, int count);
    void FormatParameterType(SemanticValue& result, const std::string& asText, const std::string& type,
                             const int64_t* length);
    void FlushPendingFunctionStart();
    void CompileFunctionEnd();
    void CompileExitStatement(std::string_view kind);
    void CompileOnExit(const std::string& name);

    // Control flow.
    void GenIfStmtStart();
    void GenIfCondition(SemanticValue& result, const std::string& condition, bool elseIf);
    void GenIfThen();
    void GenElseIfStart();
    void GenIfElse();
    void GenIfStmtEnd(const std::string& condition);
    void GenRepeatStmtStart();
    void GenRepeatCount(const std::string& count);
    void GenRepeatStmtEnd();
    void GenForStmtStart();
    void GenForStartValue(SemanticValue& result, const std::string& target, const std::string& start);
    void GenForLimitStart();
    void GenForLimitValue(SemanticValue& result, const std::string& limit);
    void GenForTest(const std::string& assignment, const std::string& limit, const std::string* step);
    void GenForStmtEnd(const std::string& next);
    void GenExitFor();
    void GenWhileStmtStart();
    void GenWhileCondition(SemanticValue& result, const std::string& condition);
    void GenWhileStmtEnd(const std::string& condition);

    // The frame of the controller's commands and of intrinsic functions; each step asks the gate first.
    /// A statement's start: the pending function start, its operands wanted as values, the first as `firstOperand`,
    /// and its line.
    void BeginCommandStatement(TypeWord firstOperand = BaseType::Integer);
    /// A statement's end, after its operands and counts: the instruction, and the listing comment.
    void EndCommandStatement(std::string_view mnemonic, std::string_view comment);
    /// A function's start inside an expression: a list level named `level` (such as "<DIN command>"), and its first
    /// argument wanted as `firstArgument` (none for a function without arguments).
    void BeginCommandFunction(std::string_view level, std::string_view keyword,
                              TypeWord firstArgument = BaseType::Integer);
    /// A function's end, after what it pushes: its instruction, the conversion of its result of type `native` into
    /// what is wanted, and its text, a tab, the keyword and the arguments in parentheses.
    void EndCommandFunction(SemanticValue& result, std::string_view mnemonic, BaseType native, std::string_view keyword,
                            std::string_view arguments);

    // Built-in functions, each compiled inline over the frame of command functions.
    /// After the keyword: the function's level, and its argument wanted in the type of its row.
    void BeginIntrinsic(const std::string& keyword);
    /// After the comma of a function of two arguments: the second wanted in its own type.
    void BeginSecondIntrinsicArgument(const std::string& keyword);
    /// The function's instruction and result; `argument` is its text, none for a function without one.
    void EndIntrinsic(SemanticValue& result, const std::string& keyword, const std::string* argument);
    void EndIntrinsicPair(SemanticValue& result, const std::string& keyword, const std::string& first,
                          const std::string& second);

    // File and console statements, and FORMAT.
    /// The mode of OPEN, after its file's name: its selector, and the file number to come as INTEGER.
    void OpenMode(SemanticValue& result, uint32_t mode);
    /// After an item's name: its value wanted in the type that the name gives.
    void SetFormatItemType(const std::string& name);
    /// The item's format code after its value.
    void CompileFormatItem(SemanticValue& result, const std::string& name, const std::string& value);
    /// The items of a FORMAT, counted in the list's `integer`.
    void FirstFormatItem(SemanticValue& result);
    void NextFormatItem(SemanticValue& result, const SemanticValue& list, const std::string& item);
    void EndFormatStatement(const std::string& first, const std::string& second, const SemanticValue& items);

    // Task statements.
    /// LOCK or UNLOCK of a semaphore named by its name.
    void GenLockStmt(const std::string& name, bool unlock);
    /// The digest of the password, never the password itself, goes into the code.
    void GenCheckPasswordStmt(const std::string& password);
    /// ONTASKERROR or ONAXISFAULT: the handler, a function without parameters or result.
    void GenEventHandlerStmt(const std::string& name, bool axisFault);
    /// A statement of its keyword alone; some write no line.
    void GenBareTaskStmt(std::string_view mnemonic, bool line);
    /// The embedded command's start, allowed only in a privileged include file; `result.integer` says whether it
    /// was, and so whether its end writes the instruction.
    void GenEmbeddedCommandStart(SemanticValue& result);
    void GenEmbeddedCommand(const SemanticValue& start, const std::string& first, const std::string& second);

    // Functions of libraries.
    void BeginDeclareFunction(const std::string& name);
    /// The library, as written or as two names joined by ".", and the name inside it when an alias gives one.
    void SetDeclareLibrary(SemanticValue& result, const std::string& library, const std::string* alias);
    void CompileDeclareFunction(const std::string& name, const std::string& library, const std::string& parameters,
                                const std::string* type);

    // Labels.
    void GenGotoStmt(const std::string& name);
    void GenGosubStmt(const std::string& name);
    void GenLabelStmt(const std::string& name);

private:
    friend class CommandSteps;

    /// A local whose prologue sets it: the label of its initial data (empty for none) and the words to set.
    struct LocalInit {
        std::string label;
        const SymbolItem* item = nullptr;
        uint32_t words = 0;
    };
    struct FunctionState {
        bool inFunction = false;
        std::string name;
        std::string type;
        bool headerOpen = false;
        bool startPending = false;
        int32_t frameCounter = 0;
        uint32_t parameterWords = 0;
        uint32_t resultWords = 0;
        std::optional<uint32_t> exitLabel;
        bool libraryFunction = false;
        /// Local STRING variables in declaration order: the prologue clears the first word of each, or copies in
        /// the initial value of those that have one.
        std::vector<LocalInit> localStrings;
        /// Local numbers with initial values, copied in word by word.
        std::vector<LocalInit> localArrays;
        /// Where the body's code begins, after the prologue.
        size_t bodyStart = 0;
        /// The hidden values of the function's REPEAT and FOR loops, in creation order.
        std::vector<const SymbolItem*> loopValues;
        /// The body calls the function itself: the only way into it while it runs in a program, since a function
        /// can call only itself and those defined before it.
        bool callsItself = false;
        /// The body calls a library function of a DECLARE, or a function of this source that does: in a library,
        /// the libraries it calls may call this library's functions, and so this one, again.
        bool callsLibraries = false;
    };

    // Diagnostics.
    void Error(std::string_view message);
    /// A processing error at the current line, its message formed in the manner of printf.
    template <class... Arguments>
    void Error(std::string_view format, const Arguments&... arguments) {
        Error(std::string_view(fmt::sprintf(std::string(format), arguments...)));
    }

    // The frame of a statement.
    void StatementLine();
    bool InFunction() const { return function_.inFunction; }
    const FunctionScope* CurrentScope() const;
    /// The conversion of a variable's value into the wanted type, or the refusal that names the variable.
    void Convert(BaseType target, BaseType source, std::string_view name);
    /// The same for a function's result or a member, which BYTE and INTEGER share without conversion.
    void ConvertResult(BaseType target, BaseType source, std::string_view name);
    void PushConstantIn(BaseType type, int64_t integer);

    /// The instruction of a one-operand operator; false after refusing a STRING.
    bool CompileUnary(std::string_view stem, std::string_view refusal);

    // Constants.
    bool CheckConstantArgument();
    /// What every numeric constant does first; false when it is to write nothing.
    bool BeginConstant();
    std::string PoolString(const std::string& text);

    // References.
    bool CheckNameArgument();
    void ResolveTarget(SemanticValue& result, const std::string& name);
    void ResolveValue(SemanticValue& result, const std::string& name);
    void ChainStep(SemanticValue& result, const std::string& name);
    bool BeginStructureAccess(const std::string& name);
    void FinalMemberTarget(const std::string& name);
    void FinalMemberValue(const std::string& name);
    const SymbolItem* ChainMember(const std::string& member);
    void PlainValue(const SymbolItem& item, bool local);
    void PassByReference(const SymbolItem& item, bool local);
    void ResolveElement(SemanticValue& result, const std::string& name, const std::string& arguments,
                        bool memberFollows);
    void ResolveCall(SemanticValue& result, const std::string& name, const std::string& arguments, bool memberFollows);
    void PushLocalAddress(int32_t offset);
    /// An argument for a parameter held by reference or an array parameter is being compiled.
    bool ByReferenceArgument() const;
    /// The type of the parameter that the level's current argument fills.
    std::optional<TypeWord> ParameterOf(const ArgumentLevel& level) const;
    const SymbolItem* ParameterItemOf(const ArgumentLevel& level) const;
    /// The argument is a structure, or made of structures, of another TYPE than the parameter that it fills, which
    /// the callee would reach into with its own TYPE's sizes.
    bool OtherStructure(const ArgumentLevel& call, const SymbolItem& argument) const;
    void PushLevel(ArgumentLevel level);
    /// The member of the open structure that a list is opened for; none, with the chain closed, after its report.
    const SymbolItem* ListMember(const std::string& name);
    void CloseLevel();
    void MarkAssigned(const std::string& name);

    // Declarations.
    /// Reads a dimension text into counts and first indexes; nothing after the error that it reports.
    std::optional<std::array<Dimension, 3>> ParseDimensions(const std::string& name, const std::string& text,
                                                            bool parameter);
    /// Sizes the dimensions for elements of `elementWords`; false, after its report, when they do not fit.
    bool SizeDimensions(const std::string& name, std::array<Dimension, 3>& dims, uint32_t elementWords);
    /// Takes the words of a local from the frame and returns its offset.
    int32_t TakeFrameWords(uint32_t words);
    /// Where a declared item goes: its storage class and value.
    struct DeclarationPlace {
        StorageClass storage = StorageClass::External;
        int32_t value = 0;
    };
    /// The declaration's own checks, of its string length, its statement and its name, before anything of its
    /// type or initial value; none after a refusal, or where nothing is entered.
    std::optional<DeclarationPlace> PlaceDeclaration(const std::string& name, const std::string& typeText,
                                                     const int64_t* length);

    // Functions.
    void AbandonFunctionHeader();
    /// The function's result type from its AS clause; false after refusing a STRING or a structure.
    bool SetResultType(SymbolItem& item, const std::string* type);
    void WriteFunctionPrologue();
    void WriteSymbolDefinition(const SymbolItem& item);
    void DeclareFrameLocal();
    /// A hidden value of a loop; inside a function it is also one that each call keeps for its caller.
    void DefineLoopValue(const std::string& name, TypeWord type);
    /// The hidden loop values are shared by every call of a function, so a call that runs the function again from
    /// inside one of its loops would leave the caller's limits behind: a body that calls itself, or in a library one
    /// that calls library functions, saves them on the stack, with their addresses, before its first statement and
    /// stores them back before it returns. Not in a function with GOSUB bodies, whose returns pass the same end.
    void KeepLoopValuesPerCall();

    // Privileged include files.
    enum class Privilege {
        Granted,
        UserFile,  ///< no privileged name: the caller reports its own refusal
        Refused,   ///< a privileged name whose stamp failed, with the report made
    };
    /// Whether the file being parsed is privileged. A stamp that checks out is trusted for the rest of the run.
    Privilege CheckPrivilegedFile();
    /// Whether the source of the included file carries a stamp of its own checksum; false after its report.
    bool CheckFileStamp();

    // The file's end.
    void WriteStructureDefinitions();
    void WriteGlobalDefinitions();
    void WriteHiddenGlobals();
    /// Data words under a label, one block per constant; `item`, when given, is what the data initialises.
    void WriteConstantData(const SymbolItem* item, const DataBlocks& blocks, std::string_view label, TypeWord type,
                           bool compilerLabel);
    void EmitLocalStringInits();
    void EmitLocalArrayInits();
    /// A label of its own for the data of an initialised local.
    std::string NewConstantLabel() { return fmt::format("LC{}", constantLabelCounter_++); }
    /// The first lines of the output: header, version and the program's origin.
    void WriteFileStart();

    // Labels.
    std::string LabelKey(std::string_view name, bool gosub) const;
    /// The code label of a GOTO or GOSUB target, entered at its first reference; nothing after a refusal.
    std::optional<uint32_t> ReferToLabel(const std::string& name, bool gosub);
    void ReportUnresolvedLabels(std::string_view function, std::string_view body);

    CompileSettings settings_;
    Diagnostics& diagnostics_;
    AssemblyWriter writer_;
    SymbolTable symbols_;
    ExpressionContext expression_;
    Labels labels_;
    CommandSteps commands_{*this};
    LalrParser* parser_ = nullptr;
    MainLexer* lexer_ = nullptr;
    std::string* trace_ = nullptr;

    int pass_ = 0;
    bool passOneRegion_ = false;
    bool inDeclarationsSection_ = false;
    bool programSectionSeen_ = false;
    bool optionExplicit_ = false;
    int includeDepth_ = 0;
    /// A DECLARE FUNCTION is being read; pass 2 writes nothing for it.
    bool inDeclareStatement_ = false;
    struct DeclaredFunction {
        std::string library;
        std::string alias;  ///< the function's name inside the library; empty when it is the declared name
    };
    /// The functions declared from libraries, by name.
    std::unordered_map<std::string, DeclaredFunction> declaredFunctions_;
    /// The functions of this source whose bodies call library functions, directly or through others.
    std::unordered_set<std::string> functionsCallingLibraries_;
    /// The lower-cased paths of the privileged files whose stamps checked out in this run.
    std::unordered_set<std::string> privilegedFiles_;

    // The string pool, in the order of its labels.
    std::unordered_map<std::string, std::string> stringLabels_;
    std::vector<std::pair<std::string, std::vector<uint32_t>>> pooledStrings_;
    /// The labels of pooled texts that code pushes as STRING constants; a text that only initialises locals has
    /// no type of its own.
    std::unordered_set<std::string> stringConstants_;
    uint32_t constantLabelCounter_ = 0;

    /// The constants of the initialiser being read: lists by row and column, in source order.
    struct InitialiserConstant {
        BaseType kind = BaseType::Integer;
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    struct Initialiser {
        bool refused = false;
        BaseType type = BaseType::Integer;
        int shape = 0;
        bool outerBrace = false;
        bool innerBrace = false;
        uint32_t row = 0;
        uint32_t column = 0;
        uint32_t count = 0;
        std::vector<std::vector<std::vector<InitialiserConstant>>> lists;
    };
    /// Fixes the shape at the first constant; false when the constant is not to be kept.
    bool BeginInitialiserConstant();
    /// Reports a constant whose brace levels differ from the first constant's; `text` names it.
    void CheckInitialiserShape(const std::string& text);
    void StoreInitialiserConstant(InitialiserConstant constant);
    Initialiser initialiser_;
    /// The data of initialised globals by name, and of initialised locals by label, with the local they set.
    std::unordered_map<std::string, DataBlocks> globalInitialData_;
    struct LocalData {
        std::string label;
        const SymbolItem* item = nullptr;
        DataBlocks blocks;
    };
    std::vector<LocalData> localInitialData_;
    /// Pooled texts that initialise a local, by label, with the local.
    std::unordered_map<std::string, const SymbolItem*> pooledLocals_;

    FunctionState function_;
    std::optional<uint32_t> programExitLabel_;
    DeclarationMode declarationMode_ = DeclarationMode::Global;
    bool inTypeDefinition_ = false;
    std::string typeName_;
    uint32_t typeMemberOffset_ = 0;

    struct IfEntry {
        uint32_t endLabel = 0;
        bool elseSeen = false;
        std::vector<uint32_t> falseLabels;
    };
    void WriteFalseLabel(const IfEntry& entry);
    struct RepeatEntry {
        uint32_t exitLabel = 0;
        uint32_t topLabel = 0;
        std::string limit;
        std::string counter;
    };
    struct ForEntry {
        uint32_t testLabel = 0;
        uint32_t exitLabel = 0;
        uint32_t bodyLabel = 0;
        TypeWord indexType;
        std::string index;
        std::string limit;
        std::string step;
        bool valid = false;
    };
    struct WhileEntry {
        uint32_t exitLabel = 0;
        uint32_t topLabel = 0;
    };
    std::vector<IfEntry> ifStack_;
    std::vector<RepeatEntry> repeatStack_;
    std::vector<ForEntry> forStack_;
    std::vector<WhileEntry> whileStack_;
    uint32_t repeatSerial_ = 0;
    uint32_t forSerial_ = 0;
};

}  // namespace Vantorel::Kavelcode
