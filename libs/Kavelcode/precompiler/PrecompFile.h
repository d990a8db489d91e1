#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Kavelcode/frontend/LalrParser.h"
#include "Kavelcode/frontend/SemanticValue.h"
#include "Kavelcode/precompiler/PrecompInput.h"
#include "Kavelcode/precompiler/PrecompLexer.h"
#include "Kavelcode/precompiler/Precompiler.h"

namespace Vantorel::Kavelcode::Precompiler {

/// The operand of an item that has none.
inline const SemanticValue kNothing{};

/// One file of a precompile run, as one of the two grammars parses it: its input, its lexer, its output, and the
/// grammar's actions, which translate the command extensions into the canonical commands.
///
/// Both dialects share the actions. The second dialect names no axes where the first does, so its commands find no
/// axes collected and write axis 0; where the two write differently, the action says so.
class PrecompFile : public Grammar {
public:
    PrecompFile(PrecompileRun& run, std::string_view source);

    LalrParser::Result Parse();
    const std::string& Output() const { return output_; }
    std::string& Output() { return output_; }

    // Grammar
    const ParserTables& Tables() const override;
    int32_t NextToken(SemanticValue& value) override;
    void Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) override;
    std::string TokenName(int32_t token) const override;
    void ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) override;

    // Program structure and directives
    void EndDirectiveMode() { lexer_.EndDirectiveMode(); }
    void BeginDeclarations();
    void Write(std::string_view text) { output_ += text; }
    /// Writes the start of a command, apart from a word or number that it would run into.
    void WriteCommand(std::string_view text);
    void WriteRemark(const SemanticValue& remark, const SemanticValue& lineEnd);
    void TranslateOptionDirective(const SemanticValue& option, const SemanticValue& mode);
    void Define(const SemanticValue& keyword, const SemanticValue& name, const SemanticValue& value);
    void Include(const SemanticValue& keyword, const SemanticValue& name);
    void RecoverAtStatement(LalrParser& parser);

    // Values
    void ApplyDefineBnot(SemanticValue& result, const SemanticValue& operand);
    void FoldDefineBinaryOp(SemanticValue& result, const SemanticValue& left, const SemanticValue& right, int32_t op);
    void JoinValueParts(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);
    void JoinValueListItem(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);
    void WriteValueStatement(const SemanticValue& value);

    // Axis lists
    void RecordAxisListItem(int64_t axisNumber);
    void RecordAxisListNamedItem(const std::string& name);
    void TranslateAxisListCommand(int32_t token);
    void TranslateOnOffCommand(int32_t token, bool on);
    void TranslateAxisOutputCommand(int32_t token, const SemanticValue& value);

    // INDEX, G0, MOVEINC and MOVEABS
    void RecordIndexItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind);
    void RecordIndexNamedItem(const SemanticValue& operand, const std::string& name, int32_t kind);
    void TranslateIndexCommand(int32_t token);

    // PT, PVT, PV, LINEAR, CW, CCW, CIRCLIN and their parallel outputs
    void RecordParallelIoItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind);
    void RecordPtItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind);
    void RecordPtNamedItem(const SemanticValue& operand, const std::string& name);
    void TranslatePtCommand(int32_t token);
    void RecordLinearItem(const SemanticValue& operand, const SemanticValue* endFeedrate, int64_t axisNumber,
                          int32_t kind);
    void RecordLinearNamedItem(const SemanticValue& operand, const std::string& name);
    void TranslateLinearCommand();
    void RecordCircularItem(const SemanticValue& operand, int64_t axisNumber, int32_t kind);
    void RecordCircularNamedItem(const SemanticValue& operand, const std::string& name);
    void TranslateCircularCommand(int32_t token);
    void TranslateCirclinLinearPart();
    void TranslateCirclinCircularPart(int32_t token);
    void FinishCirclinCommand();

    // Commands that give axes a value
    void RecordAxisValueItem(const SemanticValue& operand, int64_t axisNumber);
    void RecordAxisStopItem(int64_t axisNumber);
    void RecordNamedAxisValueItem(const SemanticValue& operand, const std::string& name);
    void RecordNamedAxisStopItem(const std::string& name);
    void TranslateValueCommand(int32_t token);
    void TranslatePoscapSource(int32_t token, const SemanticValue& value);
    void TranslateAxisGroup(const SemanticValue& group, int64_t first, int64_t second);
    void TranslateNamedAxisGroup(const SemanticValue& group, const std::string& first, const std::string& second);
    void TranslateFixedAxisValue(int32_t token, std::string_view parameter, const SemanticValue& value);
    void TranslateSetParmAxis(const SemanticValue& axis, const SemanticValue& parameter, const SemanticValue& value);

    // Status functions
    void TranslateStatusFunction(SemanticValue& result, int32_t token, const SemanticValue& open,
                                 const SemanticValue& close);
    void TranslateIoStatusItem(SemanticValue& result, int32_t token, const SemanticValue& open);
    /// `axis` names the axis of the second dialect; the first collects it.
    void TranslateGetParm(SemanticValue& result, const SemanticValue& open, const SemanticValue& parameter,
                          std::string_view axis = {});
    void TranslatePoscapRearm(SemanticValue& result, const SemanticValue& open, const SemanticValue& value);
    void TranslateDriveInfo(SemanticValue& result);

    // PSO, DATAACQ, SERVO, ANALOG CONTROL and FEEDBACKTUNING
    void TranslatePsoCommand(SemanticValue& result, int32_t token, int32_t kind, const SemanticValue& value,
                             const SemanticValue& second = kNothing);
    void BuildPsoValuePair(SemanticValue& result, int32_t token, int32_t kind, const SemanticValue& value,
                           const SemanticValue& part);
    void BuildPsoWindowText(SemanticValue& result, const SemanticValue& window, const SemanticValue& subcommand);
    void WritePsoCommand(int32_t token, int64_t axisNumber, const SemanticValue& subcommand);
    void WriteNamedPsoCommand(int32_t token, const std::string& name, const SemanticValue& subcommand);

    // RAMP, PROGRAM, WAIT MODE and DWELL
    void TranslateRampCommand(int32_t mode, int32_t perAxis, int32_t edge, const SemanticValue& kind,
                              const SemanticValue& value);
    void TranslateProgramCommand(int32_t kind, const SemanticValue& value);
    void TranslateWaitMode(int32_t token);
    void TranslateDwellCommand(const SemanticValue& time);

private:
    bool FirstDialect() const { return run_.options.dialect == Dialect::A; }
    void ProcessingError(const std::string& message);
    enum class Feedrates { None, Own, OwnOrDefault };
    /// The axis items of the collected slots, "0:10,Spindle:5", each with its feedrate when asked.
    std::string AxisItems(Feedrates feedrates = Feedrates::None) const;
    /// The collected axes, "0,Spindle".
    std::string AxisList() const;
    /// The slot of a named axis, or nothing after reporting that none is left.
    std::optional<int32_t> NamedSlot(const std::string& name);
    /// Files the operand of an axis given by number, or reports `duplicate` with the slot ("...#5"); the slot used.
    std::optional<int32_t> FileValue(std::string text, int64_t axisNumber, std::string_view duplicate);
    /// The same for an axis given by name, reported with the name.
    std::optional<int32_t> FileNamedValue(std::string text, const std::string& name, std::string_view duplicate);
    /// Files a parameter that may be given once, or reports `duplicate`.
    bool FileOnce(std::string& target, std::string text, std::string_view duplicate);
    /// The " @" clause of a feedrate and an ending feedrate.
    std::string FeedrateClause() const;
    std::string ParallelText() const;
    void FinishStatusFunction(SemanticValue& result, std::string callText, bool clearSlots = true);
    void WritePso(int32_t token, const std::string& axis, const SemanticValue& subcommand);
    /// The two parts of a circle after its axes: the mode check, and the axis items with the mode clause.
    void CheckCircularMode();
    std::string CircularAxisItem(int32_t position) const;
    std::string CircularClause() const;
    void ClearCircularOperands();

    PrecompileRun& run_;
    PrecompInput input_;
    PrecompLexer lexer_;
    std::string output_;
};

}  // namespace Vantorel::Kavelcode::Precompiler
