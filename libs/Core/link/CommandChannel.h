#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Core/link/Command.h"
#include "Core/link/ControllerPacket.h"
#include "Core/link/DriveTable.h"

// The transactions with one controller. Callers hold the SharedSpaceLock from the command to the last fetch of its
// result, so that no other request comes between them.

namespace Vantorel::Stratova {

/// A command and its arguments.
struct CommandBlock {
    Command command;
    Arguments arguments{};
    uint32_t extra = 0;
};

template <size_t Size>
struct Results {
    uint32_t count = 0;  ///< as the controller reports it
    std::array<uint32_t, Size> words{};

    uint32_t operator[](size_t index) const { return words[index]; }
};

/// What a fetch brings: six words, or sixty from a big fetch.
using ResultWords = Results<6>;
using BigResultWords = Results<60>;

/// The axis on the controller's inter-drive chain that commands and fetches go to, for the whole process.
uint32_t CurrentRoutingTarget();
void RouteToControllerItself();

/// Routes to an axis of a controller whose chain has it: 63, 14 for a controller without a chain, 65.
void SetRoutingTarget(uint32_t controller, uint32_t axis);

/// Sends the command and waits until the controller has accepted it.
void SendCommand(DriveRecord& drive, const CommandBlock& block);

/// Sends `data` as one block of `blockSize` bytes, padded with zeros, under the header of `block`.
void SendBlock(DriveRecord& drive, const CommandBlock& block, std::string_view data, uint32_t blockSize);

/// The result of the command before.
ResultWords FetchResult(DriveRecord& drive);
BigResultWords FetchBigResult(DriveRecord& drive);

/// The result of a command that the controller completes later, after at most `polls` rounds of waiting.
ResultWords FetchLongResult(DriveRecord& drive, int32_t polls);

/// The identity word, which holds the drive type and the family.
uint32_t SendIdentityQuery(Link& link);

/// The answer to a numbered question about the controller's link.
uint32_t SendLinkQuery(Link& link, uint32_t query);

/// Waits out the busy replies of an exchange. `busyWord` is where a busy reply names its wait.
Reply ExchangeWhileBusy(Link& link, const Request& request, size_t busyWord, bool reportWaits = false);

}  // namespace Vantorel::Stratova
