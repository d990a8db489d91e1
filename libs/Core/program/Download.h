#pragma once

#include <cstdint>
#include <string_view>

// Downloading a program image into a controller's task. The controller answers the download's start with its free
// code and data space, its language processor's version and whether the task runs a program or is disabled; the
// records then follow as packets of six words and blocks of data words. A download that went well marks the task's
// symbols as matching the controller; one that starts sending records clears that mark first, so that a failure
// part-way never leaves symbols that count as matching a half-written program.

namespace Vantorel::Stratova {

/// The ".bcx" beside the object file opened for the task: 4, 132, 122, 123, 63, 74, 78 (when the task cannot
/// execute after five tries), 80, 81, 29, 108 (a file name of 32 characters or more), 79, 32, 76, 77.
void LoadApplicationFile(uint32_t controller, uint32_t task);

/// An image made in memory, which the controller starts by itself: as above without the task's state, the file
/// and its name, and with 33 for an image that ends too early.
void LoadApplicationMemory(uint32_t controller, uint32_t task, std::string_view image);

}  // namespace Vantorel::Stratova
