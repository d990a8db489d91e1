#pragma once

#include <cstdint>
#include <string_view>

#include "Core/parameters/ParameterFile.h"

namespace Vantorel::Stratova {

/// Fills a parameter file with every transferred value that the controller holds, the axis values for the axes of
/// the mask (bit n for axis n, below 1024), which become the file's existing axes. A failure part way leaves the
/// values read so far in the file. A null file is InvalidArgument.
void ParameterRetrieveFromController(uint32_t controller, ParameterFile* file, uint32_t axisMask);

/// Gives the controller the values of a parameter file, the axis values for the axes of the mask, by running a program
/// of SETPARM statements on task 0. A null file is InvalidArgument.
void ParameterSendToController(uint32_t controller, const ParameterFile* file, uint32_t axisMask);

/// Saves under the path a parameter file of every transferred value that the controller holds, with the values of
/// the axes that a reset of its chain finds.
void GetParameterFileFromController(uint32_t controller, std::string_view path);

/// Sends the parameter file under the path to the controller, with the values of the axes that a reset of its chain
/// finds.
void PutParameterFileToController(uint32_t controller, std::string_view path);

}  // namespace Vantorel::Stratova
