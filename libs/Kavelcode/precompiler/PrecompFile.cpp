#include "Kavelcode/precompiler/PrecompFile.h"

#include <fmt/format.h>

#include <utility>

#include "Common/Text.h"
#include "Kavelcode/frontend/CompileAbort.h"
#include "Kavelcode/frontend/IncludeSearch.h"
#include "Kavelcode/precompiler/PrecompGrammars.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr std::string_view kQuickSourceName = "quick.kv";

}  // namespace

PrecompFile::PrecompFile(PrecompileRun& run, std::string_view source)
    : run_(run), input_(source), lexer_(input_, run.lexerSettings, run.diagnostics) {}

LalrParser::Result PrecompFile::Parse() {
    LalrParser parser(*this, run_.diagnostics, run_.options.trace ? &run_.trace_ : nullptr);
    return parser.Parse();
}

const ParserTables& PrecompFile::Tables() const {
    return FirstDialect() ? PrecompATables() : PrecompBTables();
}

int32_t PrecompFile::NextToken(SemanticValue& value) {
    return lexer_.Next(value);
}

void PrecompFile::Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) {
    if (FirstDialect()) {
        PrecompAAct(*this, parser, rule, result, top);
    } else {
        PrecompBAct(*this, parser, rule, result, top);
    }
}

std::string PrecompFile::TokenName(int32_t token) const {
    return PrecompTokenName(run_.options.dialect, token);
}

void PrecompFile::ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) {
    const std::string actualName = TokenName(actual);
    const std::optional<std::string> expectedName = expected ? std::optional(TokenName(*expected)) : std::nullopt;
    Diagnostics& diagnostics = run_.diagnostics;
    diagnostics.SyntaxError({
        .actual = actualName,
        .expected = expectedName ? std::optional<std::string_view>(*expectedName) : std::nullopt,
        .hint = expectedName ? PrecompSyntaxErrorHint(*expectedName) : std::string_view(),
        .quickFileName = kQuickSourceName,
        .announce = diagnostics.TakeAnnouncement(),
        .lineEndAfterActual = false,
    });
}

void PrecompFile::ProcessingError(const std::string& message) {
    run_.diagnostics.ProcessingErrorAtLine(message);
}

void PrecompFile::BeginDeclarations() {
    Write("DECLARATIONS");
    lexer_.BeginDeclarations();
}

void PrecompFile::WriteCommand(std::string_view text) {
    if (RunsTogether(output_, text)) {
        output_ += ' ';
    }
    output_ += text;
}

void PrecompFile::WriteRemark(const SemanticValue& remark, const SemanticValue& lineEnd) {
    WriteCommand(remark.text);
    Write(lineEnd.text);
}

void PrecompFile::TranslateOptionDirective(const SemanticValue& option, const SemanticValue& mode) {
    WriteCommand(fmt::format("{} {} ", option.text, mode.text));
}

void PrecompFile::Define(const SemanticValue& keyword, const SemanticValue& name, const SemanticValue& value) {
    Write(fmt::format("'{} {} {} ", keyword.text, name.text, value.text));
    CDefineObject object = ObjectOf(value);
    if (ObjectText(object).size() > kDefineTextLimit) {
        run_.diagnostics.Unrecoverable(DefineTooLongMessage(name.text));
    }
    if (!run_.defines.Add(name.text, std::move(object))) {
        run_.diagnostics.Unrecoverable(fmt::format("Redefinition of identifier {}", name.text));
    }
}

void PrecompFile::Include(const SemanticValue& keyword, const SemanticValue& value) {
    Diagnostics& diagnostics = run_.diagnostics;
    if (run_.options.quick) {
        diagnostics.Unrecoverable("Cannot use INCLUDE statement in quick-compile programs");
    }
    std::string_view quoted = TrimLeft(value.text, "\"");
    const std::string name(quoted.substr(0, quoted.find('"')));
    if (name.empty()) {
        diagnostics.Unrecoverable("Include file name not enclosed in quotation marks");
    }
    if (!EndsWithIgnoringCase(name, ".kvi")) {
        diagnostics.Unrecoverable("Specified include file does not have \".kvi\" extension");
    }
    Write(fmt::format("{} \"{}basi\"", keyword.text, std::string_view(name).substr(0, name.size() - 3)));
    if (run_.includeDepth == kIncludeDepthLimit) {
        diagnostics.Unrecoverable(kIncludeDepthMessage);
    }
    const std::optional<IncludeFile> file =
        FindIncludeFile(diagnostics.Place().currentName, name, run_.options.includeFolder);
    if (!file) {
        diagnostics.SystemError(fmt::format("Cannot find or open include file {}", name));
        throw CompileAbort();
    }
    const std::string outputPath = file->path.substr(0, file->path.size() - 4) + ".basi";
    if (!Platform::WriteFile(outputPath, "")) {
        diagnostics.SystemError(fmt::format("Cannot create file {}", outputPath));
        throw CompileAbort();
    }

    const SourcePlace including = std::exchange(diagnostics.Place(), {file->path, file->path, 1});
    diagnostics.AnnounceFileAtNextReport();
    const int32_t includingErrors = diagnostics.ErrorCount();
    ++run_.includeDepth;
    PrecompFile included(run_, file->content);
    const auto writeOutput = [&] {
        if (!Platform::WriteFile(outputPath, included.Output())) {
            diagnostics.SystemError(fmt::format("Cannot create file {}", outputPath));
            throw CompileAbort();
        }
    };
    try {
        included.Parse();
    } catch (const CompileAbort&) {
        // What the file wrote before the run ended is kept, as for the main file.
        (void)Platform::WriteFile(outputPath, included.Output());
        throw;
    }
    writeOutput();
    --run_.includeDepth;
    diagnostics.Place() = including;
    diagnostics.AnnounceFileAtNextReport();
    diagnostics.SetErrorCount(includingErrors + diagnostics.ErrorCount());
}

void PrecompFile::RecoverAtStatement(LalrParser& parser) {
    parser.ResumeAfterError();
    if (parser.Lookahead() == 0) {
        parser.Abandon();
    } else {
        parser.DiscardLookahead();
    }
}

void PrecompFile::ApplyDefineBnot(SemanticValue& result, const SemanticValue& operand) {
    SetObject(result, ApplyBnot(Resolve(ObjectOf(operand), run_.defines)));
    result.text = " BNOT " + operand.text;
}

void PrecompFile::FoldDefineBinaryOp(SemanticValue& result, const SemanticValue& left, const SemanticValue& right,
                                     int32_t op) {
    const std::optional<CDefineObject> folded = Precompiler::FoldDefineBinaryOp(
        Resolve(ObjectOf(left), run_.defines), Resolve(ObjectOf(right), run_.defines), op);
    if (!folded) {
        run_.diagnostics.Unrecoverable("Error: Division By Zero");
    }
    SetObject(result, *folded);
    result.text = left.text + std::string(OperatorText(op)) + right.text;
}

void PrecompFile::JoinValueParts(SemanticValue& result, const SemanticValue& left, const SemanticValue& right) {
    SpacedPiece second = FormatSpaced(ObjectOf(right), run_.joinSpacing);
    const SpacedPiece first = FormatSpaced(ObjectOf(left), run_.joinSpacing);
    if (ObjectOf(left).IsNumber() && second.bareNumber) {
        second.text.insert(0, " ");
    }
    const std::string_view separator = RunsTogether(first.text, second.text) ? " " : "";
    SetObject(result, {ValueKind::Expression, 0, 0, first.text + std::string(separator) + second.text});
    result.text = left.text + right.text;
}

void PrecompFile::JoinValueListItem(SemanticValue& result, const SemanticValue& left, const SemanticValue& right) {
    // A word takes a blank in front; a word before a text that is no word takes one too.
    const auto isWord = [](const CDefineObject& object) {
        return !object.IsNumber() && !object.text.empty() && IsLetter(object.text.front());
    };
    const CDefineObject first = ObjectOf(left);
    const CDefineObject second = ObjectOf(right);
    std::string secondText = ObjectText(second);
    if (isWord(second)) {
        secondText.insert(0, " ");
    }
    std::string firstText = ObjectText(first);
    if (isWord(first) && !second.IsNumber() && !isWord(second)) {
        firstText.insert(0, " ");
    }
    const std::string_view separator = RunsTogether(firstText, secondText) ? " " : "";
    SetObject(result, {ValueKind::Expression, 0, 0, firstText + std::string(separator) + secondText});
    result.text = left.text + right.text;
}

void PrecompFile::WriteValueStatement(const SemanticValue& value) {
    const SpacedPiece piece = FormatSpaced(ObjectOf(value), run_.statementSpacing);
    WriteCommand(piece.text);
}

}  // namespace Vantorel::Kavelcode::Precompiler
