/*
 * Moves parameters between files and a simulated controller in both directions. FillController and
 * FilledFile give each instance a value computed by NumberOf or TextOf, and the tests compute the
 * same value again for comparison, so a mixed-up parameter, axis or task shows as a difference.
 * Retrieving reads values through controller calls, which the simulator records for TakeCalls.
 * Sending builds one program of SETPARM lines that task 0 runs, and its code, line table and end
 * code are then inspected. Taking the calls also empties the record, so it is done just before a
 * step whose traffic matters.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "Common/ParameterTable.h"
#include "Core/operations/ParameterControllers.h"
#include "Core/parameters/ParameterTransfer.h"
#include "Core/parameters/SetParmProgram.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/parameter_files.h"
#include "support/Outcome.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;
using ::testing::HasSubstr;

// Bits 0 to 9, one for each of the ten axes.
constexpr uint32_t kAllAxes = 0x3FF;

uint32_t InstanceCount(const ParameterDefinition& parameter) {
    return parameter.scope == ParameterScope::Axis   ? kMaxAxes
           : parameter.scope == ParameterScope::Task ? kTaskCount
                                                     : 1;
}

/// A value of its own for every instance, with signs and exponents; strings with a backslash and a quote. Files keep
/// 16 digits, so the doubles are ones of fewer digits.
std::string TextOf(const ParameterDefinition& parameter, uint32_t instance) {
    // Parameter 145 at instance 0 gives 145, a backslash, a quote and 0. Both special characters
    // need an escape in a program line.
    return fmt::format("{}\\\"{}", parameter.number, instance);
}

double NumberOf(const ParameterDefinition& parameter, uint32_t instance) {
    // A step of 16 is wider than the ten axes, so no two pairs of parameter and instance share a
    // value. CountsPerUnit is number 2, which gives 32 for axis 0 and 35 for axis 3.
    const double value = parameter.number * 16.0 + instance;
    switch (parameter.type) {
    case ParameterType::Integer:
        // Alternating signs let both positive and negative integers through the conversion.
        return parameter.number % 2 == 0 ? -value : value;
    case ParameterType::Float:
        // Dividing by 64 only shifts the exponent, so the fraction is exact in a float and can be
        // compared for equality.
        return static_cast<float>(value / 64);
    default:
        // Parsed from decimal text and not multiplied, because a product could be a neighbouring
        // double that needs more digits than a file keeps. Axis 0 of CountsPerUnit becomes
        // -32e-300, which is -3.2e-299.
        return std::stod(fmt::format("-{}e-300", value));
    }
}

struct Transfers : ParameterControllers {
    /// Every transferred and untransferred parameter of controller 0 holds its own value.
    void FillController() {
        simulator.With(0, [](Simulator::ControllerModel& model) {
            for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
                for (uint32_t instance = 0; instance < InstanceCount(parameter); ++instance) {
                    // The cell is created on first access, under the pair of parameter number and
                    // instance.
                    Simulator::ParameterCell& cell = model.parameters[{parameter.number, instance}];
                    const double value = NumberOf(parameter, instance);
                    switch (parameter.type) {
                    case ParameterType::Integer:
                        // By way of int32_t, because converting a negative double directly to an
                        // unsigned type is undefined. The cell then holds the two's complement in
                        // its low 32 bits.
                        cell.bits = static_cast<uint32_t>(static_cast<int32_t>(value));
                        break;
                    case ParameterType::Float:
                        // A float is stored as its own 32-bit pattern, not widened to a double.
                        cell.bits = std::bit_cast<uint32_t>(static_cast<float>(value));
                        break;
                    case ParameterType::String: {
                        const std::string text = TextOf(parameter, instance);
                        std::copy(text.begin(), text.end(), cell.text.begin());
                        break;
                    }
                    default:
                        cell.bits = std::bit_cast<uint64_t>(value);
                        break;
                    }
                }
            }
        });
    }

    // The pointer owns the file, so each test closes it with dllParameterFileClose.
    ParameterFile* NewFile() {
        ParameterFile* file = nullptr;
        EXPECT_EQ(Call(dllParameterFileGetDefault, &file), kSuccess);
        return file;
    }

    /// Every transferred value of every instance set in a new file, as NumberOf and TextOf give them.
    ParameterFile* FilledFile() {
        ParameterFile* file = NewFile();
        for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
            // With transferred in the loop condition, an untransferred parameter gets no pass at
            // all.
            for (uint32_t instance = 0; parameter.transferred && instance < InstanceCount(parameter); ++instance) {
                // The exports are called directly with a null last argument, so just the code is
                // checked here, and the parameter's name is added to the message.
                const ErrorCode code =
                    parameter.type == ParameterType::String
                        ? dllParameterFileSetValueString(file, parameter.number, instance,
                                                         TextOf(parameter, instance).c_str(), nullptr)
                        : dllParameterFileSetValue(file, parameter.number, instance, NumberOf(parameter, instance),
                                                   nullptr);
                EXPECT_EQ(code, ErrorCode::NoError) << parameter.name;
            }
        }
        return file;
    }

    /// Whether the code that task 0 was given holds the double, as a constant holds it: low word first.
    bool SettingTaskHolds(double value) {
        const auto bits = std::bit_cast<uint64_t>(value);
        // The words are copied out inside With, and the search works on the copy.
        const std::vector<uint32_t> code = simulator.With(0, [](Simulator::ControllerModel& model) {
            std::vector<uint32_t> words;
            for (const auto& [address, word] : model.program.tasks[0].code) {
                words.push_back(word);
            }
            return words;
        });
        // For 42.0 the pair is 0 and then 0x40450000. Both words must stand next to each other in
        // this order.
        const uint32_t pair[] = {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
        return !std::ranges::search(code, pair).empty();
    }
    /// How the last program loaded from memory into task 0 ended; 0xFFFFFFFF for none.
    uint32_t SettingTaskEnd() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return model.program.tasks[0].endCode; });
    }
};

TEST_F(Transfers, RetrieveEveryTransferredValueThroughASave) {
    FillController();
    ParameterFile* file = NewFile();
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, file, kAllAxes), kSuccess);
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("retrieved.xml");
    // Saving and reopening puts each value through its text form, so the comparison below covers
    // the conversions to text and back as well as the retrieval.
    EXPECT_EQ(Call(dllParameterFileSave, file, path.c_str()), kSuccess);
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
    ASSERT_EQ(Call(dllParameterFileOpen, path.c_str(), &file), kSuccess);

    int compared = 0;
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        for (uint32_t instance = 0; parameter.transferred && instance < InstanceCount(parameter); ++instance) {
            if (parameter.type == ParameterType::String) {
                char text[32] = "";
                EXPECT_EQ(Call(dllParameterFileGetValueString, file, parameter.number, instance, text, 32U), kSuccess);
                EXPECT_EQ(text, TextOf(parameter, instance)) << parameter.name;
            } else {
                double value = 0;
                EXPECT_EQ(Call(dllParameterFileGetValue, file, parameter.number, instance, &value), kSuccess);
                // Equality without a tolerance: the values were chosen so that they survive the
                // file exactly.
                EXPECT_EQ(value, NumberOf(parameter, instance)) << parameter.name << " " << instance;
            }
            ++compared;
        }
    }
    // 99 controller values, 3130 axis values and 96 task values, 3325 together. The count keeps
    // the test from passing with an empty loop.
    EXPECT_EQ(compared, 99 + 313 * 10 + 16 * 6);
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);

    std::set<uint32_t> asked;
    for (const Simulator::Call& call : TakeCalls()) {
        // The first argument of each recorded call is the parameter number.
        asked.insert(call.arguments[0]);
    }
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        // Holds in both directions: every transferred parameter was asked for, and no other was,
        // although the controller has values for those too.
        EXPECT_EQ(asked.contains(parameter.number), parameter.transferred) << parameter.name;
    }
    // Axis and task values need another routing target in between; afterwards the target must be
    // the controller itself again.
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
}

TEST_F(Transfers, RetrieveOnlyTheAxesOfTheMask) {
    FillController();
    ParameterFile* file = NewFile();
    // Mask 5 is binary 101, so axes 0 and 2.
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, file, 5U), kSuccess);
    uint32_t mask = 0;
    EXPECT_EQ(Call(dllParameterFileGetAxisMask, file, &mask), kSuccess);
    EXPECT_EQ(mask, 5U);
    // Retrieving has stored its mask in the file, and the getters refuse an axis outside it. The
    // mask is widened again to look at the axes that were left alone.
    ASSERT_EQ(Call(dllParameterFileSetAxisMask, file, kAllAxes), kSuccess);
    const ParameterDefinition& counts = *FindParameter("CountsPerUnit");
    const ParameterDefinition& units = *FindParameter("UnitsName");
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        double value = 0;
        char text[32] = "";
        EXPECT_EQ(Call(dllParameterFileGetValue, file, counts.number, axis, &value), kSuccess);
        EXPECT_EQ(Call(dllParameterFileGetValueString, file, units.number, axis, text, 32U), kSuccess);
        // The other axes must still show the defaults of a new file, 1000 and mm.
        const bool retrieved = axis == 0 || axis == 2;
        EXPECT_EQ(value, retrieved ? NumberOf(counts, axis) : 1000) << axis;
        EXPECT_EQ(text, retrieved ? TextOf(units, axis) : "mm") << axis;
    }
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);

    const auto calls = TakeCalls();
    // A string takes four calls for each of the two axes, while the numbers of all axes come with
    // a single call.
    EXPECT_EQ(std::ranges::count_if(calls, [&](const auto& call) { return call.arguments[0] == units.number; }), 2 * 4);
    EXPECT_EQ(std::ranges::count_if(calls, [&](const auto& call) { return call.arguments[0] == counts.number; }), 1);
}

TEST_F(Transfers, RetrieveRefusesWhatItCannotFill) {
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, nullptr, 1U),
              Failure(ErrorCode::InvalidArgument, "Null Parameter File"));
    ParameterFile* file = NewFile();
    // 1024 is bit 10, one above the last axis.
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, file, 1024U),
              Failure(ErrorCode::InvalidArgument, "Invalid axisMask"));
    // File and mask are good here, so only the controller can be the cause, and the message is its
    // index.
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 5U, file, 1U), Failure(ErrorCode::ControllerNotConnected, "5"));
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
}

TEST_F(Transfers, SendAFilledFileAsOneProgramOnTaskZero) {
    ParameterFile* file = FilledFile();
    // Mask 1 sends axis 0 only, along with the controller and task parameters.
    const std::string program = BuildSetParmProgram(*file, 1);
    // PROGRAM, 511 statements and END PROGRAM, each with its line end.
    EXPECT_EQ(std::ranges::count(program, '\n'), 513);
    // The number stands in parentheses behind the axis, written with its exponent.
    EXPECT_THAT(program, HasSubstr("\nSETPARM @0, CountsPerUnit, (-3.2e-299)\n"));
    // In the program text the backslash is doubled and the quote gets a backslash of its own, so
    // the controller receives the string as TextOf gave it.
    EXPECT_THAT(program, HasSubstr("\nSETPARM UserString0, \"145\\\\\\\"0\"\n"));
    EXPECT_EQ(Call(dllParameterSendToController, 0U, file, 1U), kSuccess);
    EXPECT_EQ(SettingTaskEnd(), 1U);  // downloaded from memory, and run to its end

    // The program that task 0 holds has one statement on each line between PROGRAM and END PROGRAM.
    const TaskSymbolTables* slot = FindTaskSlot(0, 0);
    ASSERT_NE(slot, nullptr);
    // A statement can yield several words with the same line number, and the set counts that line
    // once.
    std::set<int32_t> lines;
    for (const auto& [word, position] : slot->symbols.Lines()) {
        if (const int32_t line = slot->symbols.Line(position).lineNumber; line > 0) {
            lines.insert(line);
        }
    }
    // 511 different numbers, the lowest 2 and the highest 512, leave no gap, so every statement
    // line produced code.
    EXPECT_EQ(lines.size(), 511U);
    EXPECT_EQ(*lines.begin(), 2);
    EXPECT_EQ(*lines.rbegin(), 512);
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
}

TEST_F(Transfers, SendNothingThatIsNoNumberOrNoFile) {
    EXPECT_EQ(Call(dllParameterSendToController, 0U, nullptr, 1U),
              Failure(ErrorCode::InvalidArgument, "Null Parameter File"));
    ParameterFile* file = NewFile();
    // SetText takes any text, unlike the numeric setter. Placed between the parentheses of a line,
    // this one would close them and add a statement of its own, so it must be refused before a
    // program is sent.
    file->SetText(*FindParameter("GainKp"), 0, "1): REBOOTCONTROLLER: (1");
    // Drops what was recorded so far, so that the check below sees only the traffic of the send.
    TakeCalls();
    EXPECT_EQ(Call(dllParameterSendToController, 0U, file, 1U),
              Failure(ErrorCode::InvalidParameterName, "Parameter File contains invalid data"));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
}

// The line carries its value as a double, so an integer goes only where a double holds it exactly, as it does every
// whole double that a file is given; and a value text has room for 31 characters.
TEST_F(Transfers, SendIntegersOnlyWhereTheyReachTheControllerAsTheyStand) {
    // Zeros in front do not change a number but lengthen its text, which tests the limit of 31
    // characters apart from the value: 42 passes with 31 digits and is refused with 32.
    const std::string zeros(1000, '0');
    const struct {
        std::string text;
        std::optional<double> sent;  ///< none: refused before any traffic
    } cases[] = {
        {"9007199254740992", 9007199254740992.0},
        {"-9007199254740992", -9007199254740992.0},
        {"0x20000000000000", 9007199254740992.0},
        {"0x00000000000000000000FF", 255.0},
        {"0000000000000000000000000000042", 42.0},
        {"+5", 5.0},
        {"+2.5e3", 2500.0},
        {"9007199254740994", 9007199254740994.0},
        {"-9500000000000000", -9500000000000000.0},  // as a file is given -9.5e15
        {"4611686018427387904", 4611686018427387904.0},
        {"0x4000000000000000", 4611686018427387904.0},
        {"9007199254740993", std::nullopt},
        {"-9007199254740993", std::nullopt},
        {"0x20000000000001", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"0x7FFFFFFFFFFFFFFF", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"0x10000000000000000", std::nullopt},
        {"00000000000000000000000000000042", std::nullopt},
        {zeros + "1", std::nullopt},
        {"0x" + zeros.substr(0, 510) + "1", std::nullopt},
        {"+0x10", std::nullopt},
    };
    // Doubles hold every integer up to 2^53 = 9007199254740992. Above that 2^53 + 1 is refused,
    // while 2^53 + 2 and 2^62 are exact and go through. The cases at -2^63 and 2^64 are refused
    // although a double could hold them, and so is a sign before a hexadecimal number.
    const ParameterDefinition& user = *FindParameter("UserDouble0");
    for (const auto& [text, sent] : cases) {
        ParameterFile* file = NewFile();
        file->SetText(user, 0, text);
        // Several cases expect the same double, so code left by an earlier case could make the
        // search succeed by mistake.
        simulator.With(0, [](Simulator::ControllerModel& model) { model.program.tasks[0].code.clear(); });
        TakeCalls();
        // Mask 0 leaves out all axes, which is enough because the value under test belongs to the
        // controller.
        if (sent) {
            EXPECT_EQ(Call(dllParameterSendToController, 0U, file, 0U), kSuccess) << text;
            EXPECT_TRUE(SettingTaskHolds(*sent)) << text;
        } else {
            EXPECT_EQ(Call(dllParameterSendToController, 0U, file, 0U),
                      Failure(ErrorCode::InvalidParameterName, "Parameter File contains invalid data"))
                << text;
            // The refusal must come before the first call, so the controller never gets a part of
            // the file.
            EXPECT_TRUE(TakeCalls().empty()) << text;
        }
        EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
    }
}

TEST_F(Transfers, AFileFromTheControllerAndBack) {
    FillController();
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("machine.xml");
    // Retrieves and saves in one step. No mask is passed, so the axes are chosen by the operation.
    EXPECT_EQ(Attempt([&] { GetParameterFileFromController(0, path); }), kSuccess);

    ParameterFile* file = nullptr;
    ASSERT_EQ(Call(dllParameterFileOpen, path.c_str(), &file), kSuccess);
    uint32_t mask = 0;
    EXPECT_EQ(Call(dllParameterFileGetAxisMask, file, &mask), kSuccess);
    // Axes 0, 1 and 3; axis 2 is absent, so the mask is not simply a count of axes.
    EXPECT_EQ(mask, 0b1011U);  // the axes that the simulated chain reports
    const ParameterDefinition& counts = *FindParameter("CountsPerUnit");
    double value = 0;
    // Axis 3 lies behind the gap, so its value shows that axes keep their own numbers and do not
    // move up.
    EXPECT_EQ(Call(dllParameterFileGetValue, file, counts.number, 3U, &value), kSuccess);
    EXPECT_EQ(value, NumberOf(counts, 3));
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);

    EXPECT_EQ(Attempt([&] { PutParameterFileToController(0, path); }), kSuccess);
    // End code 1, as after sending a file directly: the program ran to its end.
    EXPECT_EQ(SettingTaskEnd(), 1U);
}

TEST_F(Transfers, AFileOperationReportsItsFirstFailure) {
    const TemporaryFolder folder;
    const std::string missing = folder.PathOf("missing.xml");
    EXPECT_EQ(Attempt([&] { PutParameterFileToController(0, missing); }), Failure(ErrorCode::FileOpenFailed, missing));
    const std::string unwritable = folder.PathOf("no/such/folder.xml");
    EXPECT_EQ(Attempt([&] { GetParameterFileFromController(0, unwritable); }),
              Failure(ErrorCode::FileCreateFailed, unwritable));
    // Both the controller and the path are unusable here. The controller is reported, because
    // retrieving comes before saving.
    EXPECT_EQ(Attempt([&] { GetParameterFileFromController(5, unwritable); }),
              Failure(ErrorCode::ControllerNotConnected, "5"));

    // Creates an empty file and gives its path; the save below then replaces its content.
    const std::string invalid = folder.Write("invalid.xml", "");
    ParameterFile* file = NewFile();
    // Two numbers in one text are no number. The default mask includes axis 3, so the value takes
    // part in sending.
    file->SetText(*FindParameter("GainKp"), 3, "1 2");
    // Saving does not check value texts. The bad one is noticed only when the file is sent.
    EXPECT_EQ(Call(dllParameterFileSave, file, invalid.c_str()), kSuccess);
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
    EXPECT_EQ(Attempt([&] { PutParameterFileToController(0, invalid); }),
              Failure(ErrorCode::InvalidParameterName, "Parameter File contains invalid data"));
}

}  // namespace
}  // namespace Vantorel::Stratova
