/*
 * Answers the parameter commands of a simulated controller. A command's first argument is looked
 * up in the library's table, whose definition decides the instance addressed and whether the cell
 * holds a 64-bit value or text. Reads give the type code first and attach the values as a further
 * result. Cells are keyed by parameter number and instance, so a write is seen by a later read
 * only when both lead to the same pair.
 */
#include "ParameterCommands.h"

#include "Common/ParameterTable.h"

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kRead = 42;
constexpr uint16_t kWrite = 44;
constexpr uint16_t kStore = 46;
constexpr uint16_t kReadAllAxes = 91;
constexpr uint32_t kControllerItself = 1023;
constexpr uint32_t kAxes = 10;
constexpr uint32_t kUnknownType = 0xFFFFFFFF;

/// The instance that a command addresses: the routed axis (axis 0 for the controller itself), the task of its index,
/// or 0.
uint32_t InstanceOf(const ParameterDefinition& parameter, const Call& call, uint32_t index) {
    switch (parameter.scope) {
    case ParameterScope::Axis:
        return call.routingTarget == kControllerItself ? 0 : call.routingTarget;
    case ParameterScope::Task:
        return index;
    case ParameterScope::Controller:
        return 0;
    }
    return 0;
}

uint32_t Word(const std::array<char, 32>& text, size_t first) {
    uint32_t word = 0;
    for (size_t byte = 0; byte < 4; ++byte) {
        // The cast through unsigned char keeps a character of 0x80 or above from being
        // sign-extended over the other bytes.
        word |= uint32_t{static_cast<unsigned char>(text[first + byte])} << (8 * byte);
    }
    return word;
}

/// The six words of a read's second result: limits, then the value or eight characters of a string.
Words ReadWords(const ControllerModel& model, const ParameterDefinition& parameter, uint32_t instance, uint32_t piece) {
    const auto limits = model.parameterLimits.find({parameter.number, instance});
    Words words(6, 0);
    if (limits != model.parameterLimits.end()) {
        std::copy(limits->second.begin(), limits->second.end(), words.begin());
    }
    const auto cell = model.parameters.find({parameter.number, instance});
    // A cell never written reads as a default one, and the lookup by find leaves the model
    // unchanged.
    const ParameterCell value = cell != model.parameters.end() ? cell->second : ParameterCell{};
    if (parameter.type == ParameterType::String) {
        // Strings carry no limits, so whatever was copied above is cleared again.
        words[0] = words[1] = words[2] = words[3] = 0;
        // A piece is 8 of the 32 characters: piece 1 gives characters 8 to 11 here and 12 to 15 in
        // the next word. The remainder keeps the piece within the text.
        words[4] = Word(value.text, 8 * (piece % 4));
        words[5] = Word(value.text, 8 * (piece % 4) + 4);
    } else {
        words[4] = static_cast<uint32_t>(value.bits);
        words[5] = static_cast<uint32_t>(value.bits >> 32);
    }
    return words;
}

Result Read(ControllerModel& model, const Call& call) {
    const ParameterDefinition* parameter = GetParameterDefinition(call.arguments[0]);
    if (parameter == nullptr) {
        // An unknown number still gets its further result, six zero words, so the answer keeps its
        // shape.
        return {{kUnknownType}, false, 0, {Result{Words(6, 0)}}};
    }
    const uint32_t instance = InstanceOf(*parameter, call, call.arguments[1]);
    return {{parameter->ParameterTypeCode()},
            false,
            0,
            {Result{ReadWords(model, *parameter, instance, call.arguments[2])}}};
}

Result ReadAllAxes(ControllerModel& model, const Call& call) {
    const ParameterDefinition* parameter = GetParameterDefinition(call.arguments[0]);
    if (parameter == nullptr) {
        return {{kUnknownType}, false, 0, {Result{Words(60, 0), true}}};
    }
    Words words;
    for (uint32_t axis = 0; axis < kAxes; ++axis) {
        // The axis is the instance here, whatever the routing target says; ten axes of six words
        // make the 60 words.
        const Words one = ReadWords(model, *parameter, axis, 0);
        words.insert(words.end(), one.begin(), one.end());
    }
    return {{parameter->ParameterTypeCode()}, false, 0, {Result{words, true}}};
}

Result Write(ControllerModel& model, const Call& call) {
    const ParameterDefinition* parameter = GetParameterDefinition(call.arguments[0]);
    if (parameter == nullptr) {
        return {};
    }
    const uint32_t low = call.arguments[1];
    const uint32_t high = call.arguments[2];
    ParameterCell& cell = model.parameters[{parameter->number, InstanceOf(*parameter, call, call.arguments[3])}];
    if (parameter->type == ParameterType::String) {
        const size_t first = 8 * (call.arguments[4] % 4);
        for (size_t byte = 0; byte < 8; ++byte) {
            // Characters 0 to 3 come from the low word and 4 to 7 from the high one, lowest byte
            // first, which is the order that Word packs them in. Byte 5, for example, is bits 8 to
            // 15 of the high word.
            cell.text[first + byte] = static_cast<char>((byte < 4 ? low : high) >> (8 * (byte % 4)));
        }
    } else {
        cell.bits = uint64_t{high} << 32 | low;
    }
    return {};
}

}  // namespace

void AddParameterCommands(std::map<uint16_t, ControllerModel::Handler>& commands) {
    commands[kRead] = Read;
    commands[kReadAllAxes] = ReadAllAxes;
    commands[kWrite] = Write;
    commands[kStore] = [](ControllerModel& model, const Call& call) {
        model.parameterStores.push_back(call.arguments[0]);
        return Result{{0}};
    };
}

}  // namespace Vantorel::Simulator
