#pragma once

#include <string_view>

#include "Kavelcode/assembler/Assembler.h"

namespace Vantorel::Kavelcode {

/// Evaluates an operand, storage value, address or EQU value: numbers ("$" hexadecimal, decimal, a quoted
/// character), names of labels and EQUs, and the operators ( ) ! * / % & + - | == != < > <= >= && ||, in 64 bits
/// that wrap. Text after a complete relation is ignored. A failure ends the pass.
AsmValue EvaluateAsmExpression(const Assembler& run, std::string_view text);

}  // namespace Vantorel::Kavelcode
