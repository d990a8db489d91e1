#pragma once

#include <cstdint>
#include <string>

#include "Core/parameters/ParameterFile.h"

namespace Vantorel::Stratova {

/// The program that gives a controller the values of a parameter file: a SETPARM statement for every value, in the
/// order of the parameter numbers, the axis values only for the axes of `axisMask` (bit n for axis n, 0 to 9). A
/// numeric value that is empty is left out, so that the controller keeps its own; a string is always set.
///
/// A numeric text must have at most 31 characters and be one finite decimal number or one "0x" hexadecimal integer,
/// since it goes into the program as it stands (less a plus sign); an integer, one without point or exponent, must
/// lie strictly between -2^63 and 2^63, as the language reads it, and be held exactly by the line's double, as every
/// one within -2^53 to 2^53 is. Anything else, or a file without the sections, gives InvalidParameterName with
/// "Parameter File contains invalid data".
std::string BuildSetParmProgram(const ParameterFile& file, uint32_t axisMask);

}  // namespace Vantorel::Stratova
