// The commands that address one axis with a subcommand: PSO, DATAACQ, SERVO, ANALOG CONTROL and FEEDBACKTUNING.
// The subcommand's text is built bottom up in the symbols' texts and written with its command.

#include <fmt/format.h>

#include <array>

#include "Kavelcode/precompiler/PrecompFile.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

// Each word ends in the blank that parts it from the axis. A token without a case of its own comes
// out as FEEDBACKTUNING, so a new command needs one here.
std::string_view PsoCommandWord(int32_t token) {
    switch (token) {
    case Token::PSOCONTROL:
        return "PSOCONTROL ";
    case Token::PSOPULSE:
        return "PSOPULSE ";
    case Token::PSOOUTPUT:
        return "PSOOUTPUT ";
    case Token::PSODISTANCE:
        return "PSODISTANCE ";
    case Token::PSOTRACK:
        return "PSOTRACK ";
    case Token::PSOWINDOW:
        return "PSOWINDOW ";
    case Token::PSOARRAY:
        return "PSOARRAY ";
    case Token::DATAACQ:
        return "DATAACQ ";
    case Token::SERVO:
        return "SERVO ";
    case Token::CONTROL:
        return "ANALOG CONTROL ";
    default:
        return "FEEDBACKTUNING ";
    }
}

/// The fixed words of a subcommand by its kind; a value follows those that end in a blank.
constexpr std::array<std::string_view, 6> kControlWords = {"FIRE", "FIRE CONTINUOUS", "ARM", "ON", "OFF", "RESET"};
// The index is the kind, so the order must not change. Entries 10 and 11 are alike because kind 11
// differs only in the DEBOUNCE part added after its value.
constexpr std::array<std::string_view, 15> kOutputWords = {
    "PULSE",
    "PULSE WINDOW MASK",
    "TOGGLE",
    "WINDOW",
    "BIT MAP",
    "PULSE BIT MASK",
    "CONTROL ",
    "PULSE WINDOW MASK EDGE ",
    "PULSE EXTSYNC",
    "BIT MAP ",
    "BIT MAP WINDOW EDGE ",
    "BIT MAP WINDOW EDGE ",
    "PULSE WINDOW MASK HARD",
    "PULSE WINDOW BIT MASK",
    "PULSE WINDOW BIT MASK EDGE ",
};
constexpr std::array<std::string_view, 4> kTrackWords = {"INPUT ", "SCALE ", "RESET ", "DIRECTION "};
// Kinds 2 and 7 share `INPUT `; for kind 7 the word INVERT is added behind the value.
constexpr std::array<std::string_view, 8> kWindowWords = {
    "OFF", "ON", "INPUT ", "RESET ", "RANGE ARRAY", "ON INVERT", "RANGE ARRAY EDGE ", "INPUT "};
constexpr std::array<std::string_view, 5> kAcquisitionWords = {"OFF", "ON ", "INPUT ", "TRIGGER ", "READ "};

/// The words, and the value after them when they end in a blank.
std::string WordsAndValue(std::string_view words, const SemanticValue& value) {
    // The trailing blank is the marker: `CONTROL ` with the value 2 gives `CONTROL 2`, whereas
    // `TOGGLE` ignores whatever value is passed.
    return words.ends_with(' ') ? std::string(words) + ObjectText(value) : std::string(words);
}

}  // namespace

// Leaves the subcommand in the result's text, which WritePso later puts behind the command word
// and axis. For the tokens with a word table the kind is the index, and one outside the table
// makes `at` throw std::out_of_range; a negative kind does so too, as it turns into a huge size_t.
void PrecompFile::TranslatePsoCommand(SemanticValue& result, int32_t token, int32_t kind, const SemanticValue& value,
                                      const SemanticValue& second) {
    const auto at = [&](const auto& words) { return words.at(static_cast<size_t>(kind)); };
    switch (token) {
    case Token::PSOCONTROL:
        result.text = at(kControlWords);
        break;
    case Token::PSOOUTPUT:
        result.text = WordsAndValue(at(kOutputWords), value);
        // With the value 3 and a second of 5 this gives `BIT MAP WINDOW EDGE 3 DEBOUNCE 5`.
        if (kind == 11) {
            result.text += " DEBOUNCE " + ObjectText(second);
        }
        break;
    case Token::PSOPULSE:
        // The text is taken as it stands, not through ObjectText, because BuildPsoValuePair may
        // already have joined several times in it.
        result.text = "TIME " + value.text;
        break;
    case Token::CYCLES:
        // CYCLES without a delay gets `DELAY 0`, and DELAY without cycles gets `CYCLES 1` below,
        // so the output has both parts in either case.
        result.text = kind == 0 ? "CYCLES " + ObjectText(value) + " DELAY 0" : " ";
        break;
    case Token::DELAY:
        result.text = "CYCLES 1 DELAY " + ObjectText(value);
        break;
    case Token::PSOTRACK:
        result.text = WordsAndValue(at(kTrackWords), value);
        break;
    case Token::PSODISTANCE:
        // A missing value is recognised by the address of the shared kNothing object. A caller
        // that passes a copy of it would get FIXED instead of ARRAY.
        result.text = &value == &kNothing ? "ARRAY" : "FIXED " + value.text;
        break;
    case Token::UNITS:
        result.text = kind == 1 ? "UNITS" : " ";
        break;
    case Token::PSOWINDOW:
        result.text = WordsAndValue(at(kWindowWords), value) + (kind == 7 ? " INVERT" : "");
        break;
    case Token::DATAACQ:
        result.text = WordsAndValue(at(kAcquisitionWords), value);
        break;
    default:  // SERVO and FEEDBACKTUNING
        result.text = kind == 1 ? "ON" : "OFF";
        break;
    }
}

// Joins a value to a part. For CYCLES both are single values, so 4 and 10 give `CYCLES 4 DELAY
// 10`; the other cases take the part's text as it is, which lets it be a joined list itself.
void PrecompFile::BuildPsoValuePair(SemanticValue& result, int32_t token, int32_t kind, const SemanticValue& value,
                                    const SemanticValue& part) {
    switch (token) {
    case Token::CYCLES:
        result.text = "CYCLES " + ObjectText(value) + " DELAY " + ObjectText(part);
        break;
    case Token::PSOWINDOW:
        result.text = (kind == 0 ? "LOAD " : "RANGE ") + ObjectText(value) + " " + part.text;
        break;
    default:  // the time of PSOPULSE, the distance of PSODISTANCE
        // A value of 1 before a part whose text is `2 3` gives `1 2 3`, so longer lists grow from
        // their right end.
        result.text = ObjectText(value) + " " + part.text;
        break;
    }
}

// Puts the window in front of its subcommand: window 1 and `ON` become `1 ON`.
void PrecompFile::BuildPsoWindowText(SemanticValue& result, const SemanticValue& window,
                                     const SemanticValue& subcommand) {
    result.text = ObjectText(window) + " " + subcommand.text;
}

// The axis number counts in the first dialect only, cut to 32 bits; the second dialect gets axis 0
// whatever number was given.
void PrecompFile::WritePsoCommand(int32_t token, int64_t axisNumber, const SemanticValue& subcommand) {
    WritePso(token, FirstDialect() ? fmt::format("{}", static_cast<int32_t>(axisNumber)) : "0", subcommand);
}

void PrecompFile::WriteNamedPsoCommand(int32_t token, const std::string& name, const SemanticValue& subcommand) {
    WritePso(token, name, subcommand);
}

// Both writers of axis commands end here, so the command word, the axis and the clearing of
// operands follow one order.
void PrecompFile::WritePso(int32_t token, const std::string& axis, const SemanticValue& subcommand) {
    WriteCommand(PsoCommandWord(token));
    if (token == Token::CONTROL) {
        // The rest of the line is plain text.
        lexer_.SetCommandDepth(0);
    }
    // PSOARRAY has no subcommand words: what arrives is a value, and its text comes from
    // ObjectText.
    const std::string text = token == Token::PSOARRAY ? ObjectText(subcommand) : subcommand.text;
    // The second dialect writes PSOWINDOW with a fixed prefix and ignores the axis passed in, even
    // a named one: the subcommand `ON` gives `PSOWINDOW 0:1 ON `.
    if (!FirstDialect() && token == Token::PSOWINDOW) {
        Write("0:1 " + text);
    } else {
        Write(axis + ":" + text);
    }
    Write(" ");
    // The operands end with this command, in both dialects, so that the next one does not start
    // with its axes or feedrates.
    run_.operands.ClearAxes();
    run_.operands.ClearFeedrates();
}

}  // namespace Vantorel::Kavelcode::Precompiler
