#include "Kavelcode/compiler/Compilation.h"

#include <fmt/printf.h>

#include "Common/Text.h"
#include "Kavelcode/frontend/CompileAbort.h"
#include "Kavelcode/frontend/IncludeSearch.h"
#include "Kavelcode/frontend/MainKeywordTable.h"

const Vantorel::Kavelcode::ParserTables& MainTables();
void MainAct(Vantorel::Kavelcode::Compilation& context, Vantorel::Kavelcode::LalrParser& parser, int rule,
             Vantorel::Kavelcode::SemanticValue& result, Vantorel::Kavelcode::SemanticValue* top);

namespace Vantorel::Kavelcode {

Compilation::Compilation(CompileSettings settings, Diagnostics& diagnostics)
    : settings_(std::move(settings)),
      diagnostics_(diagnostics),
      writer_(settings_.writer, diagnostics.Place()),
      symbols_(diagnostics) {}

void Compilation::ParsePass(int pass, std::string_view source, std::string* trace) {
    pass_ = pass;
    writer_.SetPass(pass);
    passOneRegion_ = false;
    inDeclarationsSection_ = false;
    if (pass == 1) {
        programSectionSeen_ = false;
        inTypeDefinition_ = false;
        optionExplicit_ = false;
    }
    labels_.inGosubBody = false;
    function_ = FunctionState();
    expression_ = ExpressionContext();
    diagnostics_.Place().line = 0;
    if (pass == 2) {
        WriteFileStart();
    }

    MainLexer lexer(source, diagnostics_);
    LalrParser parser(*this, diagnostics_, trace);
    trace_ = trace;
    lexer_ = &lexer;
    parser_ = &parser;
    parser.Parse();
    lexer_ = nullptr;
    parser_ = nullptr;
}

const ParserTables& Compilation::Tables() const {
    return MainTables();
}

int32_t Compilation::NextToken(SemanticValue& value) {
    return lexer_->Next(value);
}

void Compilation::Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) {
    MainAct(*this, parser, rule, result, top);
}

std::string Compilation::TokenName(int32_t token) const {
    return token == kNulToken ? "'\\0'" : MainTokenName(token);
}

void Compilation::ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) {
    const std::string actualName = TokenName(actual);
    const std::optional<std::string> expectedName = expected ? std::optional(TokenName(*expected)) : std::nullopt;
    SyntaxErrorReport report;
    report.actual = actualName;
    if (expectedName) {
        report.expected = *expectedName;
        report.hint = MainSyntaxErrorHint(*expectedName);
    }
    report.quickFileName = "quick.bas";
    report.announce = diagnostics_.TakeAnnouncement();
    diagnostics_.SyntaxError(report);
}

bool Compilation::Gate() const {
    if (diagnostics_.SummarizeErrors(false) != 0) {
        return false;
    }
    if (pass_ == 1) {
        return passOneRegion_ || inDeclarationsSection_;
    }
    if (inDeclareStatement_) {
        return false;
    }
    return pass_ == 2 && !passOneRegion_;
}

void Compilation::Error(std::string_view message) {
    diagnostics_.ProcessingErrorAtLine(message);
}

void Compilation::StatementLine() {
    FlushPendingFunctionStart();
    writer_.LineDirective(diagnostics_.Place().line);
}

void Compilation::SetOptionExplicit(bool on) {
    optionExplicit_ = on;
    SkipLeadingComments();
}

void Compilation::CheckProgramSection() {
    if (pass_ != 1) {
        return;
    }
    if (includeDepth_ > 0) {
        Error("Program sections not allowed in INCLUDE files");
    } else if (settings_.library) {
        Error("Program sections not allowed in libraries");
    } else if (programSectionSeen_) {
        Error("Multiple Program Sections Encountered");
    } else {
        programSectionSeen_ = true;
    }
}

void Compilation::MarkPassOneRegion() {
    passOneRegion_ = true;
}

void Compilation::SetDeclarationsSection(bool inside) {
    inDeclarationsSection_ = inside;
}

void Compilation::SkipLeadingComments() {
    lexer_->SkipLeadingComments();
}

void Compilation::ProcessInclude(const std::string& name) {
    // Included code is compiled in pass 1; pass 2 passes over the line.
    if (pass_ != 1) {
        return;
    }
    if (settings_.quick) {
        diagnostics_.Unrecoverable("INCLUDE statements not allowed in a quick compile file");
    }
    if (!EndsWithIgnoringCase(name, ".basi")) {
        diagnostics_.Unrecoverable("Specified include file does not have \".basi\" extension");
    }
    // A file that includes itself, directly or not, would nest without end.
    if (includeDepth_ == kIncludeDepthLimit) {
        diagnostics_.Unrecoverable(kIncludeDepthMessage);
    }
    SourcePlace& place = diagnostics_.Place();
    const std::optional<IncludeFile> file = FindIncludeFile(place.currentName, name, settings_.includeFolder);
    if (!file) {
        diagnostics_.SystemError(fmt::sprintf("Cannot find or open include file %s", name));
        throw CompileAbort();
    }
    // The included file is parsed by a lexer and a parser of its own; what it changes here is given back after.
    const SourcePlace saved = place;
    const int32_t savedErrors = diagnostics_.ErrorCount();
    const int32_t savedFileIndex = writer_.CurrentFileIndex();
    const bool savedSection = programSectionSeen_;
    const bool savedRegion = passOneRegion_;
    const bool savedExplicit = optionExplicit_;
    MainLexer* const outerLexer = lexer_;
    LalrParser* const outerParser = parser_;

    place.currentName = file->path;
    place.displayName = file->path.substr(0, file->path.size() - 5) + ".kvi";
    place.line = 0;
    diagnostics_.AnnounceFileAtNextReport();
    writer_.SetCurrentFileIndex(writer_.FileDirective(place.displayName));
    programSectionSeen_ = false;
    passOneRegion_ = true;
    optionExplicit_ = false;
    ++includeDepth_;
    {
        MainLexer lexer(file->content, diagnostics_);
        LalrParser parser(*this, diagnostics_, trace_);
        lexer_ = &lexer;
        parser_ = &parser;
        parser.Parse();
    }
    --includeDepth_;
    const int32_t includedErrors = diagnostics_.ErrorCount();
    place = saved;
    diagnostics_.AnnounceFileAtNextReport();
    diagnostics_.SetErrorCount(savedErrors + includedErrors);
    writer_.SetCurrentFileIndex(savedFileIndex);
    programSectionSeen_ = savedSection;
    passOneRegion_ = savedRegion;
    optionExplicit_ = savedExplicit;
    lexer_ = outerLexer;
    parser_ = outerParser;
}

void Compilation::ResumeAfterError() {
    // A statement that failed leaves nothing open behind it.
    expression_ = ExpressionContext();
    AbandonFunctionHeader();
}

}  // namespace Vantorel::Kavelcode
