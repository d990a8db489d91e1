#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>

#include "ConsoleFixture.h"

namespace Vantorel::Stratova {
namespace {

using Simulator::ControllerModel;
using Testing::Failure;
using Testing::Outcome;

constexpr uint16_t kParameterRead = 42;
constexpr uint32_t kUserDouble0 = 143;
constexpr uint32_t kGainVff = 8;

uint64_t DspDoubleWord(ControllerModel& model, uint32_t address) {
    return uint64_t{model.driveData.dspMemory[address + 4]} << 32 | model.driveData.dspMemory[address];
}

// Every command that takes a real reads it as scanf's %g does, hexadecimal forms too, and what the controller gets
// is that number's bits.
TEST_F(ConsoleController, RealsAreReadInTheFormsOfScanf) {
    settings.EnableMakerMode();
    Open();
    const struct {
        std::string line;
        std::function<uint64_t(ControllerModel&)> sent;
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
    for (const auto& [line, text] : refusals) {
        const size_t before = Model([](ControllerModel& model) { return model.executed.size(); });
        EXPECT_EQ(Console(line), Failure(ErrorCode::ConversionFailed, text)) << line;
        EXPECT_TRUE(Model([&](ControllerModel& model) {
            return std::all_of(model.executed.begin() + static_cast<ptrdiff_t>(before), model.executed.end(),
                               [](const Simulator::Call& call) { return call.command == kParameterRead; });
        })) << line;
    }
}

}  // namespace
}  // namespace Vantorel::Stratova
