#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Kavelcode/compiler/TypeWord.h"

namespace Vantorel::Kavelcode {

/// One name that a command takes as a bare word, with the selector that it pushes and, where the name decides it,
/// the type of the value that the instruction leaves.
struct NameRow {
    std::string_view name;
    int64_t value;
    BaseType type = BaseType::None;
};

/// The names of one selector, compared exactly with the upper-cased name, and the message for any other name.
struct NameTable {
    std::span<const NameRow> rows;
    std::string_view unknown;  ///< formatted with the name

    const NameRow* Find(std::string_view name) const {
        for (const NameRow& row : rows) {
            if (row.name == name) {
                return &row;
            }
        }
        return nullptr;
    }
};

inline constexpr NameRow kMemoryTypeRows[] = {
    {"INT", 0, BaseType::Integer}, {"FLOAT", 1, BaseType::Single}, {"DOUBLE", 2, BaseType::Double}};
inline constexpr NameTable kMemoryReadTypes{kMemoryTypeRows, "Unknown memory read type: %s"};
inline constexpr NameTable kMemoryWriteTypes{kMemoryTypeRows, "Unknown memory write type: %s"};

inline constexpr NameRow kModbusSpaceRows[] = {
    {"MASTERINPUTWORDS", 0}, {"MASTEROUTPUTWORDS", 1}, {"SLAVEINPUTWORDS", 2}, {"SLAVEOUTPUTWORDS", 3},
    {"MASTERINPUTBITS", 4},  {"MASTEROUTPUTBITS", 5},  {"SLAVEINPUTBITS", 6},  {"SLAVEOUTPUTBITS", 7}};
inline constexpr NameTable kModbusSpaces{kModbusSpaceRows, "Unknown Register Space Name: %s"};

inline constexpr NameRow kScopeDataRows[] = {{"POSITIONCOMMAND", 0}, {"POSITIONFEEDBACK", 1}, {"EXTERNALPOSITION", 2},
                                             {"AXISFLT", 3},         {"AXISSTAT", 4},         {"ANALOGINPUT0", 5},
                                             {"ANALOGINPUT1", 6},    {"ANALOGOUTPUT0", 7},    {"ANALOGOUTPUT1", 8},
                                             {"DIGITALINPUT0", 9},   {"DIGITALINPUT1", 10},   {"DIGITALOUTPUT0", 11},
                                             {"DIGITALOUTPUT1", 12}, {"CURRENTCOMMAND", 13},  {"CURRENTFEEDBACK", 14},
                                             {"OPTIONALDATA1", 15},  {"OPTIONALDATA2", 16},   {"PROGRAMCOUNTER", 17}};
inline constexpr NameTable kScopeDataKinds{kScopeDataRows, "Unknown Scope Data Type: %s"};

}  // namespace Vantorel::Kavelcode
