#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Common/ParameterTable.h"
#include "Core/operations/ParameterControllers.h"
#include "stratova/parameter_files.h"
#include "support/Outcome.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr uint32_t kAllAxes = 0x3FF;

uint32_t InstanceCount(const ParameterDefinition& parameter) {
    return parameter.scope == ParameterScope::Axis   ? kMaxAxes
           : parameter.scope == ParameterScope::Task ? kTaskCount
                                                     : 1;
}

/// A value of its own for every instance, with signs and exponents; strings with a backslash and a quote. Files keep
/// 16 digits, so the doubles are ones of fewer digits.
std::string TextOf(const ParameterDefinition& parameter, uint32_t instance) {
    return fmt::format("{}\\\"{}", parameter.number, instance);
}

double NumberOf(const ParameterDefinition& parameter, uint32_t instance) {
    const double value = parameter.number * 16.0 + instance;
    switch (parameter.type) {
    case ParameterType::Integer:
        return parameter.number % 2 == 0 ? -value : value;
    case ParameterType::Float:
        return static_cast<float>(value / 64);
    default:
        return std::stod(fmt::format("-{}e-300", value));
    }
}

struct Transfers : ParameterControllers {
    /// Every transferred and untransferred parameter of controller 0 holds its own value.
    void FillController() {
        simulator.With(0, [](Simulator::ControllerModel& model) {
            for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
                for (uint32_t instance = 0; instance < InstanceCount(parameter); ++instance) {
                    Simulator::ParameterCell& cell = model.parameters[{parameter.number, instance}];
                    const double value = NumberOf(parameter, instance);
                    switch (parameter.type) {
                    case ParameterType::Integer:
                        cell.bits = static_cast<uint32_t>(static_cast<int32_t>(value));
                        break;
                    case ParameterType::Float:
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

    ParameterFile* NewFile() {
        ParameterFile* file = nullptr;
        EXPECT_EQ(Call(dllParameterFileGetDefault, &file), kSuccess);
        return file;
    }
};

TEST_F(Transfers, RetrieveEveryTransferredValueThroughASave) {
    FillController();
    ParameterFile* file = NewFile();
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, file, kAllAxes), kSuccess);
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("retrieved.xml");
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
                EXPECT_EQ(value, NumberOf(parameter, instance)) << parameter.name << " " << instance;
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 99 + 313 * 10 + 16 * 6);
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);

    std::set<uint32_t> asked;
    for (const Simulator::Call& call : TakeCalls()) {
        asked.insert(call.arguments[0]);
    }
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        EXPECT_EQ(asked.contains(parameter.number), parameter.transferred) << parameter.name;
    }
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
}

TEST_F(Transfers, RetrieveOnlyTheAxesOfTheMask) {
    FillController();
    ParameterFile* file = NewFile();
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, file, 5U), kSuccess);
    uint32_t mask = 0;
    EXPECT_EQ(Call(dllParameterFileGetAxisMask, file, &mask), kSuccess);
    EXPECT_EQ(mask, 5U);
    ASSERT_EQ(Call(dllParameterFileSetAxisMask, file, kAllAxes), kSuccess);
    const ParameterDefinition& counts = *FindParameter("CountsPerUnit");
    const ParameterDefinition& units = *FindParameter("UnitsName");
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        double value = 0;
        char text[32] = "";
        EXPECT_EQ(Call(dllParameterFileGetValue, file, counts.number, axis, &value), kSuccess);
        EXPECT_EQ(Call(dllParameterFileGetValueString, file, units.number, axis, text, 32U), kSuccess);
        const bool retrieved = axis == 0 || axis == 2;
        EXPECT_EQ(value, retrieved ? NumberOf(counts, axis) : 1000) << axis;
        EXPECT_EQ(text, retrieved ? TextOf(units, axis) : "mm") << axis;
    }
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);

    const auto calls = TakeCalls();
    EXPECT_EQ(std::ranges::count_if(calls, [&](const auto& call) { return call.arguments[0] == units.number; }), 2 * 4);
    EXPECT_EQ(std::ranges::count_if(calls, [&](const auto& call) { return call.arguments[0] == counts.number; }), 1);
}

TEST_F(Transfers, RetrieveRefusesWhatItCannotFill) {
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, nullptr, 1U),
              Failure(ErrorCode::InvalidArgument, "Null Parameter File"));
    ParameterFile* file = NewFile();
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 0U, file, 1024U),
              Failure(ErrorCode::InvalidArgument, "Invalid axisMask"));
    EXPECT_EQ(Call(dllParameterRetrieveFromController, 5U, file, 1U), Failure(ErrorCode::ControllerNotConnected, "5"));
    EXPECT_EQ(Call(dllParameterFileClose, file), kSuccess);
}

}  // namespace
}  // namespace Vantorel::Stratova
