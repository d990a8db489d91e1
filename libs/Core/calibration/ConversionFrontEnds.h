#pragma once

#include <cstdint>
#include <string_view>

// The conversions from file to file that the exports and the console offer. Each throws an ErrorRecord on failure and
// writes no output then.

namespace Vantorel::Stratova {

/// 1 for a text of 1D tables, 2 for one of 2D tables.
uint32_t CheckCalFileType(std::string_view fileName);

/// A .cal text into the .cx1 file beside it.
void ProcessAxisCalFile(std::string_view fileName);

/// A .cal text into the .cx2 file beside it.
void ProcessAxisCalFile2D(std::string_view fileName);

/// A 1D file of version 1.00 into a file of version 2.00 beside it, whose name ends in "U.cx1".
void UpgradeAxisCalFile(std::string_view fileName);

/// A .cam text into the .cmx file beside it.
void ConvertCamFile(std::string_view fileName);

}  // namespace Vantorel::Stratova
