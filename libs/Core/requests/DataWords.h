#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "Core/link/Command.h"
#include "Core/link/DriveTable.h"

// Words that travel six at a time: in the arguments of a command, or in the result words of fetches. Every subject
// that moves data this way uses these loops and counts its progress as it likes.

namespace Vantorel::Stratova {

/// Called after each packet with the number of the caller's words that it carried.
using PacketCounter = std::function<void(size_t words)>;

/// The count of a transfer of `total` words that takes more than one packet: the words of each packet, which
/// advance a running progress report.
PacketCounter CountWordsOfLongTransfer(size_t total);

/// One command `command` for each six words, in order; the arguments after the last word are zeros. A failure ends
/// the transfer, and the packets before it stay sent. `counted` defaults to CountWordsOfLongTransfer.
void SendDataWords(DriveRecord& drive, Command command, std::span<const uint32_t> words, PacketCounter counted = {});

/// Fills `words` from result fetches, six words from each and the first words of the last. A failure leaves the
/// words fetched before it in place.
void FetchResultWords(DriveRecord& drive, std::span<uint32_t> words, const PacketCounter& counted = {});

}  // namespace Vantorel::Stratova
