/*
 * Carries requests to one controller as UDP packets and makes up for lost ones. Exchange numbers
 * each request; when no acceptable reply comes, it asks which number the controller saw last and
 * then has either the reply or the request sent again. FetchLongResult builds on Exchange, first
 * polling for completion and then fetching. The timeout, the retry limit and the sequence counter
 * come from the shared space, so they are not private to one link.
 */
#include "Core/link/EthernetLink.h"

#include <fmt/printf.h>

#include <system_error>

#include "Core/state/ProcessState.h"
#include "Core/state/Progress.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kStatusReply = ~static_cast<uint32_t>(RequestCode::Status);

UdpChannel OpenChannel(const std::string& address) {
    const std::optional<uint32_t> parsed = Platform::ParseIpv4(address);
    if (!parsed) {
        throw ErrorRecord(ErrorCode::EthernetInitFailed, address);
    }
    // The socket's std::system_error becomes the same error as an address that does not parse; the
    // system's own error number is not passed on.
    try {
        return UdpChannel(*parsed);
    } catch (const std::system_error&) {
        throw ErrorRecord(ErrorCode::EthernetInitFailed, address);
    }
}

}  // namespace

uint32_t NextSequenceNumber() {
    std::atomic<uint32_t>& counter = GetSharedSpace().sequenceCounter;
    // After 0xFFFFFFFF comes 1. AskStatus packs its own requests with 0, so a numbered request
    // does not share that value.
    const uint32_t next = counter < 0xFFFFFFFF ? counter + 1 : 1;
    counter = next;
    return next;
}

EthernetLink::EthernetLink(const std::string& address) : address_(address), channel_(OpenChannel(address)) {}

void EthernetLink::Send(std::string_view packet) {
    // The exchange reads and clears the flag in one step, so setting it once doubles one packet.
    // The result of the extra copy is ignored; the send below decides.
    if (GetSharedSpace().sendTwice.exchange(0) != 0) {
        channel_.Send(packet);
    }
    const long sent = channel_.Send(packet);
    if (sent < 0) {
        throw DeviceError(address_, Platform::LastError());
    }
    // A short send has the error code of a silent controller but not the type NoReplyError, so a
    // handler for silent controllers does not catch it.
    if (static_cast<size_t>(sent) != packet.size()) {
        throw ErrorRecord(ErrorCode::SendTimeout, address_);
    }
}

UdpChannel::Received EthernetLink::Receive(size_t length, uint32_t expectedCode) {
    channel_.SetTimeout(std::chrono::milliseconds(GetSharedSpace().inEffect.milliseconds.load()));
    return channel_.Receive(length, expectedCode);
}

UdpChannel::Received EthernetLink::AskStatus(StatusQuery query, size_t replyLength, uint32_t expectedCode) {
    Send(PackRequest({.code = RequestCode::Status, .selector = static_cast<uint32_t>(query)}, 0));
    return Receive(replyLength, expectedCode);
}

void EthernetLink::Fail(const UdpChannel::Received& received) const {
    if (received.outcome == UdpChannel::Outcome::Failed) {
        throw DeviceError(address_, received.error);
    }
    throw NoReplyError(address_);
}

Reply EthernetLink::Exchange(const Request& request) {
    const uint32_t sequence = NextSequenceNumber();
    // Packed once, because a repeat must carry the same number for the comparison with the
    // controller's last one to hold.
    const std::string packet = PackRequest(request, sequence);
    Send(packet);
    UdpChannel::Received received = Receive(request.replyLength, request.ExpectedReply());
    const uint32_t retries = GetSharedSpace().inEffect.retries;
    // With 2 retries, a silent controller is waited for three times: once for the reply and twice
    // for a status answer.
    for (uint32_t retry = 0; received.outcome != UdpChannel::Outcome::Accepted && retry < retries; ++retry) {
        ++GetSharedSpace().retryAttempts;
        const UdpChannel::Received status = AskStatus(StatusQuery::LastSequence, kPacketSize, kStatusReply);
        // This uses up a retry but leaves `received` alone, so Fail reports how the last wait for
        // the request's own reply ended.
        if (status.outcome != UdpChannel::Outcome::Accepted) {
            continue;
        }
        const Reply answer = UnpackReply(status.bytes);
        if (answer.Code() != kStatusReply) {
            throw UnexpectedReplyError(address_, answer.Code(), kStatusReply);
        }
        // With request 41 under way, an answer of 41 means that it arrived; an answer of 40 means
        // that it did not, so sending the packet again does not run it twice.
        if (answer[1] == sequence) {
            // The controller ran the request, and only its reply was lost.
            received = AskStatus(StatusQuery::Resend, request.replyLength, 0);
        } else {
            Send(packet);
            received = Receive(request.replyLength, request.ExpectedReply());
        }
    }
    if (received.outcome != UdpChannel::Outcome::Accepted) {
        Fail(received);
    }
    return UnpackReply(received.bytes);
}

Reply EthernetLink::FetchLongResult(const Request& fetch, int32_t polls) {
    const Request poll{.code = RequestCode::Status, .selector = static_cast<uint32_t>(StatusQuery::Completion)};
    // The limit is tested before each poll: 0 polls fail without any traffic, and 3 polls fail
    // after three unfinished answers, each followed by a second's sleep.
    for (int32_t round = 0;; ++round) {
        if (round >= polls) {
            throw ErrorRecord(ErrorCode::ResponseTimeout, address_);
        }
        const Reply answer = Exchange(poll);
        if (answer.Code() != poll.ExpectedReply()) {
            throw UnexpectedReplyError(address_, answer.Code(), poll.ExpectedReply());
        }
        if (answer[1] != 0) {
            break;
        }
        Platform::Sleep(1000ms);
        AdvanceWaitingProgress();
    }
    return Exchange(fetch);
}

}  // namespace Vantorel::Stratova
