#pragma once

#include <cstdint>
#include <string_view>

#include "Core/parameters/ParameterFile.h"

namespace Vantorel::Stratova {

/// Fills a parameter file with every transferred value that the controller holds, the axis values for the axes of
/// the mask (bit n for axis n, below 1024), which become the file's existing axes. A failure part way leaves the
/// values read so far in the file. A null file is InvalidArgument.
void ParameterRetrieveFromController(uint32_t controller, ParameterFile* file, uint32_t axisMask);

/// Sets the controller's parameters to the values of a file, the axis values for the axes of the mask, as one
/// SETPARM program that runs on task 0 to its end. A failure while it runs may leave some of them set. A null file
/// is InvalidArgument.
void ParameterSendToController(uint32_t controller, const ParameterFile* file, uint32_t axisMask);

/// Saves what the controller holds, for the axes found on its chain, into a new file made from the defaults.
void GetParameterFileFromController(uint32_t controller, std::string_view path);

/// Sends a file to the controller, for the axes found on its chain.
void PutParameterFileToController(uint32_t controller, std::string_view path);

}  // namespace Vantorel::Stratova
