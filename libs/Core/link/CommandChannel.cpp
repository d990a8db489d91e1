/*
 * Sends commands, fetches and queries to a controller over its link and turns bad replies into
 * ErrorRecords. A transfer is built with the current routing target, exchanged again for as long
 * as the reply says busy, and then checked for its code and status word. Commands are only
 * acknowledged here; their results come back through a fetch that follows, so the two calls belong
 * together and in that order. Queries skip the routing target and the status word and return one
 * word directly.
 */
#include "Core/link/CommandChannel.h"

#include <fmt/printf.h>

#include "Platform/Clock.h"
#include "Platform/UserOutput.h"

namespace Vantorel::Stratova {
namespace {

/// Where a busy reply names its wait: commands, fetches and blocks in word 2, queries and pings in word 1.
constexpr size_t kTransferBusyWord = 2;
constexpr size_t kQueryBusyWord = 1;

// One value for the whole program, not one for each drive: it goes into each transfer until it is
// set again.
uint32_t routingTarget = kControllerItself;

// The target is packed into the selector here, so it has to be set before the request is built.
Request TransferRequest(RequestCode code, Command command) {
    return {.code = code, .selector = Selector(static_cast<uint16_t>(routingTarget), command)};
}

// The received word is shown as signed, so 0xFFFFFFFF appears as -1.
ErrorRecord StatusError(const Link& link, uint32_t received, uint32_t expected) {
    return ErrorRecord(ErrorCode::UnexpectedStatus,
                       fmt::sprintf("%s|%d|%d", link.Address(), static_cast<int32_t>(received), expected));
}

// The error code comes from the link, since links differ in how they name this fault.
void CheckNotOutOfOrder(const Link& link, const Reply& reply) {
    if (reply.Code() == ReplyCode::kOutOfOrder) {
        throw ErrorRecord(link.OutOfOrderError(), link.Address());
    }
}

// Busy replies are waited out first. A reply that another PC holds the controller becomes its own
// error on a shared link only; on other links it goes back to the caller as it is.
Reply Transact(Link& link, const Request& request, size_t busyWord, bool reportWaits = false) {
    const Reply reply = ExchangeWhileBusy(link, request, busyWord, reportWaits);
    if (reply.Code() == ReplyCode::kBusyWithAnotherPc && link.IsShared()) {
        throw ErrorRecord(ErrorCode::BusyWithAnotherPc, link.Address());
    }
    return reply;
}

/// A reply that must carry the expected code; `status` is the word that must say so.
void CheckReply(const Link& link, const Request& request, const Reply& reply, size_t statusWord, uint32_t status) {
    // Tested ahead of the general comparison, which would otherwise report this case as just an
    // unexpected reply.
    CheckNotOutOfOrder(link, reply);
    if (reply.Code() != request.ExpectedReply()) {
        throw UnexpectedReplyError(link.Address(), reply.Code(), request.ExpectedReply());
    }
    // The status is read only once the code is known to be right, as the words of another kind of
    // reply may mean something else.
    if (reply[statusWord] != status) {
        throw StatusError(link, reply[statusWord], status);
    }
}

// Word 1 held the status, so the results begin at word 2: that one fills the first member, and
// those from word 3 on fill the array.
ResultWords SixResults(const Reply& reply) {
    ResultWords results{reply[2]};
    std::copy_n(reply.words.begin() + 3, results.words.size(), results.words.begin());
    return results;
}

// Success means that the controller took the command. What the command produced has to be fetched
// separately.
void SendAccepted(DriveRecord& drive, const Request& request) {
    Link& link = LinkOf(drive);
    CheckReply(link, request, Transact(link, request, kTransferBusyWord), 1, kCommandAccepted);
}

uint32_t Query(Link& link, const Request& request) {
    const Reply reply = Transact(link, request, kQueryBusyWord);
    // On links that do not report this for queries, such a code falls through to the general check
    // below.
    if (link.QueriesReportOutOfOrder()) {
        CheckNotOutOfOrder(link, reply);
    }
    if (reply.Code() != request.ExpectedReply()) {
        throw UnexpectedReplyError(link.Address(), reply.Code(), request.ExpectedReply());
    }
    return reply[1];
}

}  // namespace

uint32_t CurrentRoutingTarget() {
    return routingTarget;
}

void RouteToControllerItself() {
    routingTarget = kControllerItself;
}

// The target changes only after the checks pass, so a refused call leaves the earlier one in
// force.
void SetRoutingTarget(uint32_t controller, uint32_t axis) {
    const DriveRecord& drive = ConnectedDrive(controller);
    if (drive.familyFlag == 0) {
        throw ErrorRecord(ErrorCode::NoInterDriveInterface);
    }
    // kControllerItself is not an axis and skips the chain test. With a mask of 0x6, axis 2 gives
    // 0x6 >> 2 & 1 = 1 and passes, while axis 0 gives 0 and throws.
    if (axis != kControllerItself && (ControllerAxisMasks()[controller] >> (axis % 32) & 1) == 0) {
        throw ErrorRecord(ErrorCode::AxisNotOnChain, axis);
    }
    routingTarget = axis;
}

// Sends the same request again after each wait, until a reply with another code arrives or the
// exchange throws. The caller names the word that holds the wait, as it differs between kinds of
// request.
Reply ExchangeWhileBusy(Link& link, const Request& request, size_t busyWord, bool reportWaits) {
    for (;;) {
        const Reply reply = link.Exchange(request);
        if (reply.Code() != ReplyCode::kBusy) {
            return reply;
        }
        // The controller itself says how long to wait, in milliseconds.
        const uint32_t wait = reply[busyWord];
        if (reportWaits) {
            Platform::Print(fmt::sprintf("\nSleep for %d milliseconds\n", static_cast<int32_t>(wait)));
        }
        Platform::Sleep(std::chrono::milliseconds(wait));
    }
}

void SendCommand(DriveRecord& drive, const CommandBlock& block) {
    Request request = TransferRequest(RequestCode::Command, block.command);
    request.extra = block.extra;
    request.arguments = block.arguments;
    SendAccepted(drive, request);
}

void SendBlock(DriveRecord& drive, const CommandBlock& block, std::string_view data, uint32_t blockSize) {
    // Data may be shorter than the block, but not longer. The request carries both the data and
    // the full block size.
    if (data.size() > blockSize || blockSize > kMaxBlockSize) {
        throw ErrorRecord(ErrorCode::InvalidArgument, "Block size");
    }
    Request request = TransferRequest(RequestCode::Command, block.command);
    request.extra = block.extra;
    request.block = data;
    request.blockSize = blockSize;
    SendAccepted(drive, request);
}

// Names FetchResult and not the command it belongs to, so no other command should come between the
// two. Waits are printed, unlike those while sending.
ResultWords FetchResult(DriveRecord& drive) {
    Link& link = LinkOf(drive);
    const Request request = TransferRequest(RequestCode::Fetch, Command::FetchResult);
    const Reply reply = Transact(link, request, kTransferBusyWord, true);
    CheckReply(link, request, reply, 1, kResultReady);
    return SixResults(reply);
}

BigResultWords FetchBigResult(DriveRecord& drive) {
    Link& link = LinkOf(drive);
    Request request = TransferRequest(RequestCode::Fetch, Command::FetchResult);
    request.replyLength = kBigReplySize;
    const Reply reply = Transact(link, request, kTransferBusyWord, true);
    // In the big reply the status sits in word 2 and the results start at word 3, each one place
    // later than in the normal reply.
    CheckReply(link, request, reply, 2, kResultReady);
    BigResultWords results{reply[3]};
    std::copy_n(reply.words.begin() + 4, results.words.size(), results.words.begin());
    return results;
}

ResultWords FetchLongResult(DriveRecord& drive, int32_t polls) {
    Link& link = LinkOf(drive);
    const Request request = TransferRequest(RequestCode::Fetch, Command::FetchResult);
    // The link does the polling here, in place of ExchangeWhileBusy; the reply it returns must
    // pass the same check as a normal fetch.
    const Reply reply = link.FetchLongResult(request, polls);
    CheckReply(link, request, reply, 1, kResultReady);
    return SixResults(reply);
}

uint32_t SendIdentityQuery(Link& link) {
    return Query(link, {.code = RequestCode::Identity});
}

// The query number takes the whole selector, so the routing target plays no part.
uint32_t SendLinkQuery(Link& link, uint32_t query) {
    return Query(link, {.code = RequestCode::LinkQuery, .selector = query});
}

}  // namespace Vantorel::Stratova
