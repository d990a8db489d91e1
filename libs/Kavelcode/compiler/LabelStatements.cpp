// Labels, GOTO and GOSUB: the code label of each source label, and the report of those never defined.

#include <fmt/format.h>

#include "Kavelcode/compiler/Compilation.h"

namespace Vantorel::Kavelcode {

// Builds the key "function:body:name", leaving a part empty where there is no function or no GOSUB
// body. In function F and body B, GOTO L gives "F:B:L", while a GOSUB to P gives "F::P", because
// `gosub` leaves the body out. ReportUnresolvedLabels splits the key at its first two colons, so
// both must keep the same order of parts.
std::string Compilation::LabelKey(std::string_view name, bool gosub) const {
    const std::string_view function = InFunction() ? std::string_view(function_.name) : "";
    const std::string_view body = !gosub && labels_.inGosubBody ? std::string_view(labels_.gosubBodyName) : "";
    return fmt::format("{}:{}:{}", function, body, name);
}

// Records a reference and returns the code label to jump to. A name met for the first time gets
// its number here, so a jump can be written before its label is placed; GenLabelStmt later finds
// the entry and places the same number. After a reported conflict the result is empty and the
// caller writes no jump.
std::optional<uint32_t> Compilation::ReferToLabel(const std::string& name, bool gosub) {
    const std::string key = LabelKey(name, gosub);
    const int32_t line = diagnostics_.Place().line;
    const uint32_t reference = gosub ? LabelInfo::kGosubReference : LabelInfo::kGotoReference;
    LabelInfo* label = labels_.Find(key);
    if (label == nullptr) {
        return labels_.Add(key, {reference, labels_.NewLabel(), {line}}).number;
    }
    // One name serves either GOTO or GOSUB in a scope, not both.
    const std::string_view other = gosub ? "GOTO" : "GOSUB";
    if (label->flags & (gosub ? LabelInfo::kGotoReference : LabelInfo::kGosubReference)) {
        Error("Found a reference to a label of a %s statement with same label name \"%s\" in this context", other,
              name);
        return std::nullopt;
    }
    // A label placed outside a GOSUB body before a GOSUB names it was entered as a GOTO target, so
    // a later GOSUB to it fails here: the GOSUB has to come first in the text.
    if (label->flags & (gosub ? LabelInfo::kGotoTarget : LabelInfo::kGosubTarget)) {
        Error("Found a label to a %s statement with same label name \"%s\" in this context", other, name);
        return std::nullopt;
    }
    label->flags |= reference;
    label->lines.push_back(line);
    return label->number;
}

void Compilation::GenGotoStmt(const std::string& name) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    if (const std::optional<uint32_t> number = ReferToLabel(name, false)) {
        writer_.LineDirective(diagnostics_.Place().line);
        writer_.Branch(*number);
        if (settings_.writer.listingComments) {
            writer_.Comment("\tGOTO " + name);
        }
    }
}

void Compilation::GenGosubStmt(const std::string& name) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    // Refused before ReferToLabel, so that no reference is entered which ReportUnresolvedLabels
    // would then report as well.
    if (labels_.inGosubBody) {
        Error("Can't use GOSUB \"%s\" in a body of another GOSUB", name);
        return;
    }
    if (const std::optional<uint32_t> number = ReferToLabel(name, true)) {
        writer_.LineDirective(diagnostics_.Place().line);
        writer_.CallLabel(*number);
        if (settings_.writer.listingComments) {
            writer_.Comment("\tGOSUB " + name);
        }
    }
}

// Places a label under the number that earlier references already use, or under a new one. A label
// that an earlier GOSUB refers to opens a GOSUB body, and from then on LabelKey scopes labels and
// GOTOs by the name of that body.
void Compilation::GenLabelStmt(const std::string& name) {
    if (!Gate()) {
        return;
    }
    FlushPendingFunctionStart();
    const std::string key = LabelKey(name, false);
    bool gosubStarted = false;
    uint32_t number = 0;
    // GOSUB references are kept in the function's own scope, so inside a body they need this
    // second lookup. Both pointers lead into the vector of entries, which Add may reallocate; they
    // must not be used after an Add.
    LabelInfo* outside = labels_.inGosubBody ? labels_.Find(LabelKey(name, true)) : nullptr;
    if (LabelInfo* label = labels_.Find(key)) {
        // With GOSUB P before it, the label P finds the flags 8 and leaves them at 10. Its key was
        // built before the body opened and stays "::P" in the main program, while a GOTO L after
        // it is entered as ":P:L".
        if (!labels_.inGosubBody && (label->flags & LabelInfo::kGosubReference)) {
            labels_.gosubBodyName = name;
            labels_.inGosubBody = true;
            label->flags |= LabelInfo::kGosubTarget;
            gosubStarted = true;
        } else if (label->flags & LabelInfo::kGosubTarget) {
            Error("Found duplicate labels \"%s\" to a GOSUB statement in this context", name);
            return;
        } else if (label->flags & LabelInfo::kGotoTarget) {
            Error("Found duplicate labels \"%s\" to a GOTO statement in this context", name);
            return;
        }
        if (!gosubStarted) {
            label->flags |= LabelInfo::kGotoTarget;
        }
        number = label->number;
    } else if (outside != nullptr && !(outside->flags & LabelInfo::kGotoTarget)) {
        // The next GOSUB target ends the body before it.
        outside->flags |= LabelInfo::kGosubTarget;
        number = outside->number;
        // Must run before gosubBodyName changes: the old name selects the entries to report, and
        // once it is replaced no later label can resolve a GOTO of that body.
        ReportUnresolvedLabels(InFunction() ? function_.name : "", labels_.gosubBodyName);
        labels_.gosubBodyName = name;
        gosubStarted = true;
    } else {
        // The 0 is no source line, since no statement has referred to the label yet. It does not
        // reach a report, because the entry is a GOTO target from the start and ReferToLabel
        // refuses a GOSUB to it.
        number = labels_.Add(key, {LabelInfo::kGotoTarget, labels_.NewLabel(), {0}}).number;
    }
    writer_.CodeLabel(number);
    if (settings_.writer.listingComments) {
        writer_.Comment(fmt::format("\t** label <{}> for {} statement **", name, gosubStarted ? "GOSUB" : "GOTO"));
    }
}

// Reports the entries of exactly one scope that have a reference but no target, in the order in
// which they were first met. An empty `body` means the labels outside GOSUB bodies, not those of
// all bodies.
void Compilation::ReportUnresolvedLabels(std::string_view function, std::string_view body) {
    for (const auto& [key, label] : labels_.Entries()) {
        std::string_view rest = key;
        const std::string_view functionPart = rest.substr(0, rest.find(':'));
        // Skips the part and its colon: ":P:L" gives an empty function, the body P and the name L.
        rest.remove_prefix(functionPart.size() + 1);
        const std::string_view bodyPart = rest.substr(0, rest.find(':'));
        const std::string_view name = rest.substr(bodyPart.size() + 1);
        if (functionPart != function || bodyPart != body) {
            continue;
        }
        std::string lines;
        for (size_t i = 0; i < label.lines.size(); ++i) {
            lines += fmt::format("{}{}", label.lines[i], i + 1 < label.lines.size() ? ',' : ' ');
        }
        if ((label.flags & LabelInfo::kGotoReference) && !(label.flags & LabelInfo::kGotoTarget)) {
            std::string text = fmt::format("Found GOTO statements without accompaning label {}", name);
            if (!bodyPart.empty()) {
                text += fmt::format("\tIn GOSUB body context {}", bodyPart);
            }
            if (!functionPart.empty()) {
                text += fmt::format(fmt::runtime(bodyPart.empty() ? "\tIn function/procedure context {}"
                                                                  : "\tContained in function/procedure context {}"),
                                    functionPart);
            }
            diagnostics_.ProcessingError(text + "\tOn or before lines: " + lines);
        }
        // GOSUB keys have no body part, so this can only match when `body` is empty, and the
        // message needs no body context.
        if ((label.flags & LabelInfo::kGosubReference) && !(label.flags & LabelInfo::kGosubTarget)) {
            diagnostics_.ProcessingError(fmt::format(
                "Found GOSUB statements without accompaning label {}\tIn function/procedure context {}\tOn or before "
                "lines: {}",
                name, functionPart, lines));
        }
    }
}

// Covers the program's own scope and the GOSUB body still open at its end. Earlier bodies were
// already reported by GenLabelStmt when the next GOSUB label replaced them.
void Compilation::ReportProgramLabels() {
    ReportUnresolvedLabels("", "");
    if (labels_.inGosubBody) {
        ReportUnresolvedLabels("", labels_.gosubBodyName);
    }
}

}  // namespace Vantorel::Kavelcode
