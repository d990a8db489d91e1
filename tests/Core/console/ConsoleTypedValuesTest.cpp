/*
 * Checks how console lines turn typed words into values, by comparing what the simulated
 * controller ends up holding. Each test opens the network through the ConsoleController fixture,
 * sends lines with Console, and looks into the controller's model through Model. Accepted values
 * are compared as raw bits, so the stored type matters as well as the number. For refused lines,
 * ConsoleOnlyReading also examines the model's log of executed calls, to show that nothing but
 * parameter reads reached the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

#include "ConsoleFixture.h"

namespace Vantorel::Stratova {
namespace {

using Simulator::ControllerModel;
using Testing::Failure;
using Testing::Outcome;

constexpr uint16_t kParameterRead = 42;
// These numbers key the model's parameters, each paired with index 0, and must match the names in
// the console lines: UserDouble0 is 143, GainVff 8, UserInteger0 141 and UnitsName 129.
constexpr uint32_t kUserDouble0 = 143;
constexpr uint32_t kGainVff = 8;
constexpr uint32_t kUserInteger0 = 141;
constexpr uint32_t kUnitsName = 129;

uint64_t DspDoubleWord(ControllerModel& model, uint32_t address) {
    // The low word lies at the address and the high word four bytes on. For 16.0, whose bits are
    // 0x4030000000000000, 0x44 holds 0x40300000 and 0x40 holds 0. The high word is widened first
    // because a 32-bit value cannot be shifted by 32.
    return uint64_t{model.driveData.dspMemory[address + 4]} << 32 | model.driveData.dspMemory[address];
}

/// A console line and whether it sent the controller anything but parameter reads.
struct Sent {
    Outcome outcome;
    // Also true when the line sent nothing at all, as all_of holds for an empty range.
    bool onlyReads;
};

Sent ConsoleOnlyReading(ConsoleController& test, const std::string& line) {
    // Remembers the length of the log rather than an iterator, which could become invalid when the
    // line appends calls. Only entries from this index on belong to the line, so the calls made by
    // Open do not count.
    const size_t before = test.Model([](ControllerModel& model) { return model.executed.size(); });
    Outcome outcome = Console(line);
    return {std::move(outcome), test.Model([&](ControllerModel& model) {
                return std::all_of(model.executed.begin() + static_cast<ptrdiff_t>(before), model.executed.end(),
                                   [](const Simulator::Call& call) { return call.command == kParameterRead; });
            })};
}

// Every command that takes a real reads it as scanf's %g does, hexadecimal forms too, and what the controller gets
// is that number's bits.
TEST_F(ConsoleController, RealsAreReadInTheFormsOfScanf) {
    settings.EnableMakerMode();
    Open();
    const struct {
        std::string line;
        // Fetches the stored value from wherever the row's command puts it: DSP memory, a
        // parameter or a flash value.
        std::function<uint64_t(ControllerModel&)> sent;
        // Floats are compared as their 32-bit pattern widened with zeros. The exponent after p is
        // a power of two: -0X1.8P1 is -1.5 * 2 = -3, 0x1.4p1 is 1.25 * 2 = 2.5, and 0x.8 is 8/16 =
        // 0.5. As with integers, reading stops at the first character that does not fit, so
        // 12.5abc is 12.5.
        uint64_t bits;
    } cases[] = {
        {"WRITEDSPMEMDOUBLE 0 0x40 0x10", [](ControllerModel& m) { return DspDoubleWord(m, 0x40); },
         std::bit_cast<uint64_t>(16.0)},
        {"WRITEDSPMEMDOUBLE 0 0x40 -0X1.8P1", [](ControllerModel& m) { return DspDoubleWord(m, 0x40); },
         std::bit_cast<uint64_t>(-3.0)},
        {"WRITEDSPMEMDOUBLE 0 0x40 12.5abc", [](ControllerModel& m) { return DspDoubleWord(m, 0x40); },
         std::bit_cast<uint64_t>(12.5)},
        {"WRITEDSPMEMFLOAT 0 0x48 0x1p3", [](ControllerModel& m) { return uint64_t{m.driveData.dspMemory[0x48]}; },
         std::bit_cast<uint32_t>(8.0F)},
        {"PUTPARAMETER 0 0 UserDouble0 0x10",
         [](ControllerModel& m) {
             return m.parameters[{kUserDouble0, 0}].bits;
         },
         std::bit_cast<uint64_t>(16.0)},
        {"PUTPARAMETER 0 0 GainVff 0x1p-2",
         [](ControllerModel& m) {
             // The same PUTPARAMETER command stores a 32-bit float here and a 64-bit double for
             // UserDouble0; the type follows the parameter, not the way the number is written.
             return m.parameters[{kGainVff, 0}].bits;
         },
         std::bit_cast<uint32_t>(0.25F)},
        {"FLASHCOMMAND 0 WRITE DOUBLE 5 0x1p3", [](ControllerModel& m) { return m.flash.values[5]; },
         std::bit_cast<uint64_t>(8.0)},
        {"FLASHCOMMAND 0 WRITE FLOAT 6 0x.8", [](ControllerModel& m) { return m.flash.values[6]; },
         std::bit_cast<uint32_t>(0.5F)},
        {"SAFETYSETABORTRATE 0 0 0x1.4p1", [](ControllerModel& m) { return m.flash.values[2]; },
         std::bit_cast<uint64_t>(2.5)},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Console(row.line), Succeeds("")) << row.line;
        // Has to be read before the next row runs, because several rows write to the same address.
        EXPECT_EQ(Model([&](ControllerModel& model) { return row.sent(model); }), row.bits) << row.line;
    }

    // What no real of the type holds is refused before anything is written; PUTPARAMETER has read the type.
    const std::pair<std::string, std::string> refusals[] = {
        {"WRITEDSPMEMDOUBLE 0 0x40 0x1p1024", "0x1p1024 | double"},
        {"WRITEDSPMEMDOUBLE 0 0x40 0x", "0x | double"},
        {"WRITEDSPMEMDOUBLE 0 0x40 inf", "inf | double"},
        {"WRITEDSPMEMFLOAT 0 0x48 0x1p128", "0x1p128 | float"},
        {"PUTPARAMETER 0 0 UserDouble0 NAN", "NAN | double"},
        {"PUTPARAMETER 0 0 GainVff 1e39", "1e39 | float"},
        {"FLASHCOMMAND 0 WRITE DOUBLE 5 -0x1p99999", "-0x1p99999 | double"},
        {"SAFETYSETABORTRATE 0 0 0xz", "0xz | double"},
    };
    // 0x1p1024 and 0x1p128 are the first powers of two too large for a double and a float, and
    // 1e39 exceeds the float maximum of about 3.4e38. A 0x with no hexadecimal digit after it is
    // refused instead of being read as the 0 before the x.
    for (const auto& [line, text] : refusals) {
        const Sent sent = ConsoleOnlyReading(*this, line);
        EXPECT_EQ(sent.outcome, Failure(ErrorCode::ConversionFailed, text)) << line;
        EXPECT_TRUE(sent.onlyReads) << line;
    }
}

// An optional word written as "" is given, but empty: a return or display type so given is left out, and what
// follows it is not looked at, as when it is left out at the end of the line; where more arguments are checked for,
// the next one is counted after it.
TEST_F(ConsoleController, AnOptionalWordWrittenAsTwoQuotesIsGivenButEmpty) {
    Open();
    Model([](ControllerModel& model) {
        model.parameters[{kUserInteger0, 0}].bits = 42;
        model.parameters[{kUnitsName, 0}].text = {'m', 'm'};
        // 0x100 is the 256 that the READDSPMEM lines give in decimal.
        model.driveData.dspMemory[0x100] = 0xA0;
        model.flash.values[7] = 0xC0A80001;
    });
    // Each line is paired with the same line cut off before the empty word. The trailing x would
    // be an invalid type or an extra argument if it were looked at.
    const std::pair<std::string, std::string> leftOut[] = {
        {"GETPARAMETER 0 0 UserInteger0 \"\" x", "GETPARAMETER 0 0 UserInteger0"},
        {"GETPARAMETERALL 0 CountsPerUnit \"\" x", "GETPARAMETERALL 0 CountsPerUnit"},
        {"READDSPMEMINT 0 256 \"\" x", "READDSPMEMINT 0 256"},
        {"READDSPMEMLONG 0 256 \"\"x", "READDSPMEMLONG 0 256"},
        {"FLASHCOMMAND 0 READ INT 7 \"\"", "FLASHCOMMAND 0 READ INT 7"},
        {"IMMEDIATECOMMAND 0 1 \"RET = 5\" \"\"", "IMMEDIATECOMMAND 0 1 \"RET = 5\""},
    };
    for (const auto& [line, same] : leftOut) {
        const Outcome given = Console(line);
        // Checked separately because two identical failures would also pass the comparison below.
        EXPECT_EQ(given.code, ErrorCode::NoError) << line << ": " << given.text;
        EXPECT_EQ(given, Console(same)) << line;
    }
    // Pins the actual answer once, as the loop shows only that two answers agree: 0xA0 is 160,
    // printed in decimal when the type is left out.
    EXPECT_EQ(Console("READDSPMEMINT 0 256 \"\" x"), Succeeds("\tInteger Memory Value: 160"));

    // The empty word keeps its position: in the first row it is argument 4, so the x is reported
    // as 5. Where a word is required, an empty one counts as missing, as the last two rows show.
    // READDSPMEMLONG, which ignored the x after an empty type, refuses it after a real one.
    const std::pair<std::string, Outcome> counted[] = {
        {"PUTPARAMETER 0 0 UserInteger0 \"\" x", Failure(ErrorCode::InvalidConsoleArgument, "5")},
        {"IMMEDIATECOMMAND 0 1 \"RET = 5\" \"\" x", Failure(ErrorCode::InvalidConsoleArgument, "5")},
        {"FLASHCOMMAND 0 SAVE \"\" x", Failure(ErrorCode::InvalidConsoleArgument, "4")},
        {"FLASHCOMMAND 0 READ INT 7 \"\" x", Failure(ErrorCode::InvalidConsoleArgument, "6")},
        {"FLASHCOMMAND 0 WRITE INT 7 5 \"\" x", Failure(ErrorCode::InvalidConsoleArgument, "7")},
        {"GETPARAMETER 0 0 UserInteger0 hex x", Failure(ErrorCode::InvalidConsoleArgument, "5")},
        {"READDSPMEMLONG 0 256 dec x", Failure(ErrorCode::InvalidConsoleArgument, "4")},
        {"PUTPARAMETER 0 0 UserInteger0 \"\"", Failure(ErrorCode::MissingArgument, "string | 4")},
        {"GETPARAMETER 0 0 \"\" hex", Failure(ErrorCode::MissingArgument, "string | 3")},
    };
    for (const auto& [line, outcome] : counted) {
        const Sent sent = ConsoleOnlyReading(*this, line);
        EXPECT_EQ(sent.outcome, outcome) << line;
        EXPECT_TRUE(sent.onlyReads) << line;
    }
    // Still the value set at the start, so none of the refused PUTPARAMETER lines changed it.
    EXPECT_EQ(Model([](ControllerModel& model) { return model.parameters[{kUserInteger0, 0}].bits; }), 42U);

    // A text parameter written as "" is emptied.
    EXPECT_EQ(Console("PUTPARAMETER 0 0 UnitsName \"\""), Succeeds(""));
    // The whole array is compared, so both letters of the earlier "mm" must be gone and the rest
    // must be zero.
    EXPECT_EQ(Model([](ControllerModel& model) {
                  return model.parameters[{kUnitsName, 0}].text;
              }),
              (std::array<char, 32>{}));
}

}  // namespace
}  // namespace Vantorel::Stratova
