/*
 * Drives the command channel against simulated controllers and checks what went over the wire,
 * what the controllers ran and what the caller got back. A call is normally two packets, a command
 * that is accepted and a fetch that brings the result, with sequence numbers drawn from a counter
 * in the shared space. The tests inject losses, repeats, delays, busy replies and foreign
 * datagrams, then compare the simulator's arrivals and executed calls with the channel's own
 * counters. The central rule is that a command runs once however often its packets are sent.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Core/link/CommandChannel.h"
#include "Core/link/EthernetLink.h"
#include "EthernetFixture.h"
#include "stratova/tasks.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;
using Simulator::Faults;

constexpr auto kEcho = static_cast<Command>(200);

/// Time-outs for tests that count packets. Where nothing is lost, one that a loaded machine never reaches costs
/// nothing, and keeps a prompt reply from looking lost: the status query that would follow joins what is counted.
constexpr uint32_t kNothingLost = 5000;
/// Where a packet is lost on purpose, each loss costs this long, which a prompt reply still never misses.
constexpr uint32_t kLossNoticed = 500;

/// A command whose result is made from its argument, and a count of how often the controller ran each argument.
void DefineEcho(Simulator::Simulator& simulator, size_t controller) {
    // The first argument comes back as three times itself plus one, so 5 gives 16 and an answer
    // that belongs to another call shows.
    simulator.With(controller, [](Simulator::ControllerModel& model) {
        model.commands[static_cast<uint16_t>(kEcho)] = [](auto&, const Simulator::Call& call) {
            return Simulator::Result{{call.arguments[0] * 3 + 1, call.arguments[1]}};
        };
    });
}

// Any executed call makes an entry under its first argument, but only an echo adds one to it. A
// comparison with a whole map therefore also notices other commands, which would appear with a
// count of 0.
std::map<uint32_t, int> EchoRuns(Simulator::Simulator& simulator, size_t controller) {
    return simulator.With(controller, [](Simulator::ControllerModel& model) {
        std::map<uint32_t, int> runs;
        for (const Simulator::Call& call : model.executed) {
            runs[call.arguments[0]] += call.command == static_cast<uint16_t>(kEcho);
        }
        return runs;
    });
}

// The lock spans both packets, since the fetch must follow its own command with nothing else sent
// to the controller in between.
uint32_t Echo(DriveRecord& drive, uint32_t value) {
    const SharedSpaceLock lock;
    SendCommand(drive, {kEcho, {value}});
    return FetchResult(drive)[0];
}

TEST_F(EthernetControllers, GetsTheFatalErrorWithACommandAndAFetch) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    simulator.With(1, [](auto& model) { model.fatalError = 44; });
    uint32_t code = 0;
    EXPECT_EQ(Call(dllGetFatalError, 1, &code), kSuccess);
    EXPECT_EQ(code, 44U);

    const std::vector<Simulator::Arrival> arrivals = simulator.Arrivals(1);
    ASSERT_EQ(arrivals.size(), 2U);
    EXPECT_EQ(arrivals[0].code, 0xC12U);
    // The low half of the selector is the routing target, 1023 when the controller itself is
    // meant; the routing test below finds an axis number there instead.
    EXPECT_EQ(arrivals[0].selector, 1023U | 97U << 16);
    EXPECT_EQ(arrivals[1].code, 0x452U);
    EXPECT_EQ(arrivals[1].selector, 1023U | 2U << 16);
    EXPECT_EQ(arrivals[1].sequence, arrivals[0].sequence + 1);
    // The counter holds the last number given out, not the next one.
    EXPECT_EQ(Space().sequenceCounter, arrivals[1].sequence);
}

// Index 1024 is outside the table, while 7 is a valid index with no controller behind it, and the
// two give different errors. The network flag is cleared last because the other cases need an open
// network.
TEST_F(EthernetControllers, GetFatalErrorChecksItsController) {
    uint32_t code = 0;
    EXPECT_EQ(Call(dllGetFatalError, 1024, &code), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllGetFatalError, 7, &code), Failure(ErrorCode::ControllerNotConnected, "7"));
    EXPECT_EQ(Call(dllGetFatalError, 0, nullptr), Failure(ErrorCode::NullArgument));
    Drives().networkOpen = false;
    EXPECT_EQ(Call(dllGetFatalError, 0, &code), Failure(ErrorCode::NetworkNotOpen));
}

// From 0xFFFFFFF0 it takes fifteen numbers to reach 0xFFFFFFFF. Four calls use eight, and opening
// the network has to use up the rest. Zero is what a status query carries, so the long time-out
// matters here: a query sent after a false loss would put 0 into the set.
TEST_F(EthernetControllers, SequenceNumbersSkipZeroWhenTheyWrap) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    Space().sequenceCounter = 0xFFFFFFF0;
    DriveListEntry* drives = nullptr;
    int32_t count = 0;
    ASSERT_EQ(Call(dllOpenNetwork, &drives, &count), kSuccess);  // whose ping restarts the controllers' numbering
    dllFreeOpenNetworkAllocation(drives, 0, nullptr);
    uint32_t code = 0;
    for (int call = 0; call < 4; ++call) {
        ASSERT_EQ(Call(dllGetFatalError, 0, &code), kSuccess);
    }
    std::set<uint32_t> sequences;
    // One counter serves both controllers, so the numbers around the wrap may be spread over the
    // two.
    for (const size_t controller : {0, 1}) {
        for (const Simulator::Arrival& arrival : simulator.Arrivals(controller)) {
            sequences.insert(arrival.sequence);
        }
    }
    EXPECT_TRUE(sequences.contains(0xFFFFFFFF));
    EXPECT_TRUE(sequences.contains(1));
    EXPECT_FALSE(sequences.contains(0));
}

// A time-out leads to a status query, code 0x1000, which tells the two losses apart. After a lost
// request the controller has not seen the command, so 0xC12 goes out again; after a lost reply it
// has, and only the reply is asked for. Sending the command anew under a new number would run it
// twice.
TEST_F(EthernetControllers, ALostRequestGoesOutAgainWithItsNumberAndALostReplyIsAskedForAgain) {
    ASSERT_EQ(dllSetEthernetTimeout(kLossNoticed, nullptr), ErrorCode::NoError);
    DefineEcho(simulator, 0);
    simulator.SetFaults(0, {.dropRequests = 1});
    EXPECT_EQ(Echo(Drive(0), 5), 16U);
    simulator.SetFaults(0, {.dropReplies = 1});
    EXPECT_EQ(Echo(Drive(0), 6), 19U);
    EXPECT_EQ(EchoRuns(simulator, 0), (std::map<uint32_t, int>{{5, 1}, {6, 1}}));

    std::vector<uint32_t> codes;
    std::vector<uint32_t> sequences;
    for (const Simulator::Arrival& arrival : simulator.Arrivals(0)) {
        codes.push_back(arrival.code);
        sequences.push_back(arrival.sequence);
    }
    // The lost command arrives only once it is sent again; the lost reply is sent again on request.
    EXPECT_EQ(codes, (std::vector<uint32_t>{0x1000, 0xC12, 0x452, 0xC12, 0x1000, 0x1000, 0x452}));
    // Status queries are unnumbered, so they leave no gap between a command and its fetch.
    EXPECT_EQ(sequences[0], 0U);
    EXPECT_EQ(sequences[2], sequences[1] + 1);
    // One retry for each loss, although the lost reply took two 0x1000 packets to recover.
    EXPECT_EQ(Space().retryAttempts, 2U);
}

// With a fifth of the traffic lost, a call may still run out of retries, so up to two of the forty
// may fail, and only with a send time-out. The fixed seeds make the same losses come back on each
// run.
TEST_F(EthernetControllers, EveryCallThatSucceedsThroughLossRanOnceAndHasItsOwnAnswer) {
    // Long enough that no reply comes late, which a plain reply could not be told by.
    ASSERT_EQ(dllSetEthernetTimeout(100, nullptr), ErrorCode::NoError);
    for (const bool tagged : {true, false}) {
        DefineEcho(simulator, 0);
        // Both rounds use the values 0 to 39, so calls left from the first round would make the
        // counts of the second come to 2.
        simulator.With(0, [](auto& model) { model.executed.clear(); });
        simulator.SetFaults(0, {.lose = 0.2, .tagged = tagged, .seed = tagged ? 7U : 8U});
        std::set<uint32_t> succeeded;
        for (uint32_t value = 0; value < 40; ++value) {
            const Outcome outcome = Attempt([&] { EXPECT_EQ(Echo(Drive(0), value), value * 3 + 1); });
            if (outcome == kSuccess) {
                succeeded.insert(value);
            } else {
                EXPECT_EQ(outcome.code, ErrorCode::SendTimeout);
            }
        }
        EXPECT_GE(succeeded.size(), 38U);
        // A call that failed may still have run, if only its answer was lost. This loop allows for
        // that and rules out a second run.
        for (const auto& [value, runs] : EchoRuns(simulator, 0)) {
            EXPECT_EQ(runs, 1) << value;
        }
        // Here a value that never ran shows up too, because looking it up in the map yields 0.
        for (const uint32_t value : succeeded) {
            EXPECT_EQ(EchoRuns(simulator, 0)[value], 1) << value;
        }
    }
}

// The time-out error names the controller by its address, and the retry counter stops at the
// configured maximum of 3.
TEST_F(EthernetControllers, ASilentControllerIsAskedAsOftenAsTheRetriesSay) {
    ASSERT_EQ(dllSetEthernetMaxRetrys(3, nullptr), ErrorCode::NoError);
    simulator.SetFaults(0, {.silent = true});
    uint32_t code = 0;
    EXPECT_EQ(Call(dllGetFatalError, 0, &code), Failure(ErrorCode::SendTimeout, "127.0.0.2"));
    EXPECT_EQ(Space().retryAttempts, 3U);
}

// A reply code is the request code with its bits inverted: 0xC12 gives 0xfffff3ed, the value
// expected in the third case. Where a message has two values after the address, the first is what
// came and the second what was expected, so status 7 stands against the 3 of an accepted command
// and 9 against the 4 of a fetched result.
TEST_F(EthernetControllers, EachBadReplyGivesItsCode) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    struct Case {
        Faults faults;
        Outcome outcome;
    };
    const Case cases[] = {
        {{.replyCodes = {0x5555}}, Failure(ErrorCode::EthernetOutOfOrder, "127.0.0.2")},
        {{.busyWithAnotherPc = true}, Failure(ErrorCode::BusyWithAnotherPc, "127.0.0.2")},
        {{.tagged = false, .replyCodes = {0xFFFF1234}},
         Failure(ErrorCode::UnexpectedReply, "127.0.0.2|0xffff1234|0xfffff3ed")},
        {{.acceptStatus = 7}, Failure(ErrorCode::UnexpectedStatus, "127.0.0.2|7|3")},
        {{.resultStatus = 9}, Failure(ErrorCode::UnexpectedStatus, "127.0.0.2|9|4")},
    };
    for (const Case& test : cases) {
        simulator.SetFaults(0, test.faults);
        uint32_t code = 0;
        EXPECT_EQ(Call(dllGetFatalError, 0, &code), test.outcome);
    }
}

// A busy reply means that the command was not run, so it is sent as a new request after the wait.
// That differs from a loss, where the old number is kept so that the controller can recognise a
// repeat.
TEST_F(EthernetControllers, ABusyControllerIsAskedAgainAfterTheWaitItNames) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    const RecordedSleeps sleeps;
    DefineEcho(simulator, 0);
    simulator.SetFaults(0, {.busyReplies = 3, .busyMilliseconds = 7});
    EXPECT_EQ(Echo(Drive(0), 2), 7U);
    EXPECT_EQ(sleeps.Milliseconds(), (std::vector<int64_t>{7, 7, 7}));
    std::set<uint32_t> sequences;
    for (const Simulator::Arrival& arrival : simulator.Arrivals(0)) {
        sequences.insert(arrival.sequence);
    }
    // Three refused sends, the accepted one and the fetch make five different numbers; a reused
    // number would make the set smaller.
    EXPECT_EQ(sequences.size(), 5U);
    EXPECT_EQ(EchoRuns(simulator, 0)[2], 1);

    // A short busy reply names no wait beyond what it holds.
    simulator.SetFaults(0, {.busyReplies = 1, .busyMilliseconds = 5, .busyLength = 8});
    EXPECT_EQ(Echo(Drive(0), 1), 4U);
    EXPECT_EQ(sleeps.Milliseconds().back(), 0);
    // Its repeat is no second busy reply, after which a new request would run the command again.
    simulator.SetFaults(0, {.repeat = 1, .busyReplies = 1, .busyMilliseconds = 5, .busyLength = 8});
    EXPECT_EQ(Echo(Drive(0), 9), 28U);
    // Three waits of 7, one of 0 and one for the last call make five. A repeat taken for a second
    // busy reply would add a sixth.
    EXPECT_EQ(sleeps.Milliseconds().size(), 5U);
    EXPECT_EQ(EchoRuns(simulator, 0)[9], 1);

    // A busy fetch says so.
    const SharedSpaceLock lock;
    // The command is sent before the fault is set, so that the busy reply meets the fetch.
    SendCommand(Drive(0), {kEcho, {3}});
    simulator.SetFaults(0, {.busyReplies = 1, .busyMilliseconds = 9});
    testing::internal::CaptureStdout();
    EXPECT_EQ(FetchResult(Drive(0))[0], 10U);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nSleep for 9 milliseconds\n");
}

// Two calls bring four replies, each followed by a repeat. A repeat is read and counted when the
// channel next waits for a reply, which leaves the fourth one unread.
TEST_F(EthernetControllers, RepeatedAndLateRepliesArePassedOverAndCounted) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    DefineEcho(simulator, 0);
    simulator.SetFaults(0, {.repeat = 1});
    EXPECT_EQ(Echo(Drive(0), 1), 4U);
    EXPECT_EQ(Echo(Drive(0), 2), 7U);
    EXPECT_EQ(Space().duplicatePackets, 3U);  // the last repeat waits unread in the socket
    EXPECT_EQ(Space().delayedPackets, 0U);
    EXPECT_EQ(Space().retryAttempts, 0U);

    // The command's reply is lost and the answer to the first status query is held back, past a second one. It is
    // let go once the call is over and arrives while the next command waits for its own reply.
    ASSERT_EQ(dllSetEthernetTimeout(kLossNoticed, nullptr), ErrorCode::NoError);
    // An hour outlasts the test, so the held answer arrives only when SendLateReplies releases it.
    simulator.SetFaults(0, {.dropReplies = 1, .delayReplies = 1, .delayBy = std::chrono::hours(1)});
    EXPECT_EQ(Echo(Drive(0), 3), 10U);
    EXPECT_EQ(Space().retryAttempts, 2U);
    EXPECT_EQ(Space().delayedPackets, 0U);
    simulator.SendLateReplies();
    EXPECT_EQ(Echo(Drive(0), 4), 13U);
    EXPECT_EQ(Space().delayedPackets, 1U);
    EXPECT_EQ(EchoRuns(simulator, 0), (std::map<uint32_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST_F(EthernetControllers, TheSendTwiceTestSendsOneExtraCopy) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    DefineEcho(simulator, 0);
    Space().sendTwice = 1;
    EXPECT_EQ(Echo(Drive(0), 4), 13U);
    EXPECT_EQ(Space().sendTwice, 0U);
    // The command, the fetch and one copy. The copy bears the same number, so the controller does
    // not run it again.
    EXPECT_EQ(simulator.Arrivals(0).size(), 3U);
    EXPECT_EQ(EchoRuns(simulator, 0)[4], 1);
}

// The first call is made only to learn which local port the channel uses. Untagged replies are
// chosen because the forged ones then need nothing but the right code and status.
TEST_F(EthernetControllers, DatagramsFromAnotherHostAreNoReply) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    simulator.SetFaults(0, {.tagged = false});
    uint32_t code = 0;
    ASSERT_EQ(Call(dllGetFatalError, 0, &code), kSuccess);
    const uint16_t port = simulator.Arrivals(0).front().fromPort;

    // A host that knows the port sends what would pass for both replies of the next call.
    Platform::UdpSocket socket;
    socket.Bind({Simulator::LoopbackAddress(9), 0});
    // These are the inverted codes of 0xC12 and 0x452 with the statuses 3 and 4 that a good call
    // expects. Both wait in the socket before the call starts, so accepting them would return 999
    // instead of 6.
    const uint32_t commandReply[10] = {0xFFFFF3ED, 3};
    const uint32_t fetchReply[10] = {0xFFFFFBAD, 4, 1, 999};
    socket.SendTo({reinterpret_cast<const char*>(commandReply), 40}, {Platform::kLoopback + 1, port});
    socket.SendTo({reinterpret_cast<const char*>(fetchReply), 40}, {Platform::kLoopback + 1, port});

    simulator.With(0, [](auto& model) { model.fatalError = 6; });
    EXPECT_EQ(Call(dllGetFatalError, 0, &code), kSuccess);
    EXPECT_EQ(code, 6U);
    // Foreign datagrams are dropped without being counted as repeats or late replies.
    EXPECT_EQ(Space().duplicatePackets + Space().delayedPackets, 0U);
}

TEST_F(EthernetControllers, EachChannelKnowsOnlyItsOwnRepeats) {
    DefineEcho(simulator, 0);
    DefineEcho(simulator, 1);
    simulator.SetFaults(0, {.repeat = 1});
    {
        const SharedSpaceLock lock;
        // Nothing is fetched, so the acceptance is the last reply that controller 0 has given.
        SendCommand(Drive(0), {kEcho, {1}});  // its repeat waits in the socket
    }
    // This exchange comes between the reply and the reading of its repeat. A single memory of the
    // last reply, shared by the controllers, would be overwritten here.
    EXPECT_EQ(Echo(Drive(1), 1), 4U);
    // Had the repeat of Alpha's acceptance counted as new, this command would seem accepted without ever arriving.
    simulator.SetFaults(0, {.dropRequests = 1});
    EXPECT_EQ(Echo(Drive(0), 2), 7U);
    EXPECT_EQ(EchoRuns(simulator, 0)[2], 1);
}

// Faults are set after SendCommand for the two fetches, so the loss hits the fetch, but before
// SendBlock, so there it hits the block transfer. One round loses the request and the other the
// reply.
TEST_F(EthernetControllers, BigFetchesLongFetchesAndBlocksSurviveALostRequestOrReply) {
    const RecordedSleeps sleeps;
    constexpr auto kBig = static_cast<Command>(201);
    constexpr auto kLong = static_cast<Command>(202);
    constexpr auto kBlock = static_cast<Command>(203);
    simulator.With(0, [&](Simulator::ControllerModel& model) {
        model.commands[201] = [](auto&, const Simulator::Call&) {
            Simulator::Result result{{}, true};
            for (uint32_t word = 0; word < 60; ++word) {
                result.words.push_back(word * word);
            }
            return result;
        };
        model.commands[202] = [](auto&, const Simulator::Call& call) {
            // The trailing 2 is how many polls find the result not ready; the third one gets it.
            return Simulator::Result{{call.arguments[0] + 1}, false, 2};
        };
        model.commands[203] = [](auto&, const Simulator::Call& call) { return Simulator::Result{{call.extra}}; };
    });
    for (const Faults& faults : {Faults{.dropRequests = 1}, Faults{.dropReplies = 1}}) {
        const SharedSpaceLock lock;
        SendCommand(Drive(0), {kBig});
        simulator.SetFaults(0, faults);
        const BigResultWords big = FetchBigResult(Drive(0));
        EXPECT_EQ(big.count, 60U);
        EXPECT_EQ(big[59], 59U * 59U);

        SendCommand(Drive(0), {kLong, {41}});
        simulator.SetFaults(0, faults);
        EXPECT_EQ(FetchLongResult(Drive(0), 3)[0], 42U);

        simulator.SetFaults(0, faults);
        SendBlock(Drive(0), {kBlock, {}, 0xB10C}, "block of data", 600);
        EXPECT_EQ(FetchResult(Drive(0))[0], 0xB10CU);
    }
    EXPECT_EQ(std::ranges::count(sleeps.Milliseconds(), 1000), 4);  // two polls that were not yet done, twice
    // The last executed call is the block of the second round, so this has to be read before
    // further commands are sent. The 13 characters are padded with zeros to the 600 bytes asked
    // for.
    const std::string block = simulator.With(0, [](auto& model) { return model.executed.back().block; });
    EXPECT_EQ(block, "block of data" + std::string(600 - 13, '\0'));

    const SharedSpaceLock lock;
    SendCommand(Drive(0), {kLong, {1}});
    // The result would be ready at the third poll, but only two are allowed.
    EXPECT_EQ(Attempt([&] { FetchLongResult(Drive(0), 2); }), Failure(ErrorCode::ResponseTimeout, "127.0.0.2"));
    // Eight characters do not fit a block of 4 bytes, and the data is refused rather than cut.
    EXPECT_EQ(Attempt([&] { SendBlock(Drive(0), {kBlock}, "too long", 4); }),
              Failure(ErrorCode::InvalidArgument, "Block size"));
}

// Block sizes depend on the drive type and on the route: 600 bytes for controller 0, 126 for type
// 0x8005, and 24 once controller 0 is routed to an axis.
TEST_F(EthernetControllers, RoutingAndTransferSizesFollowTheController) {
    ASSERT_EQ(dllSetEthernetTimeout(kNothingLost, nullptr), ErrorCode::NoError);
    const SharedSpaceLock lock;
    Drive(1).driveType = 0x8005;
    EXPECT_EQ(GetTransferSizes(0).blockSize, 600U);
    EXPECT_EQ(GetTransferSizes(1).blockSize, 126U);
    EXPECT_EQ(GetTransferSizes(1).secondSize, 124U);
    // Bit n of the mask stands for axis n, so only axis 2 is on the chain and axis 3 is refused.
    ControllerAxisMasks()[0] = 0b100;
    EXPECT_EQ(Attempt([] { SetRoutingTarget(0, 3); }), Failure(ErrorCode::AxisNotOnChain, "3"));
    EXPECT_EQ(Attempt([] { SetRoutingTarget(0, 2); }), kSuccess);
    EXPECT_EQ(GetTransferSizes(0).blockSize, 24U);
    simulator.ForgetArrivals();
    uint32_t code = 0;
    EXPECT_EQ(Call(dllGetFatalError, 0, &code), kSuccess);
    EXPECT_EQ(simulator.Arrivals(0)[0].selector & 0xFFFF, 2U);
    // The route stays in force until it is reset, so it is undone before controller 1 is tried.
    RouteToControllerItself();
    Drive(1).familyFlag = 0;
    EXPECT_EQ(Attempt([] { SetRoutingTarget(1, 1023); }), Failure(ErrorCode::NoInterDriveInterface));
    EXPECT_EQ(Attempt([] { SetRoutingTarget(5, 1023); }), Failure(ErrorCode::ControllerNotConnected, "5"));
}

}  // namespace
}  // namespace Vantorel::Stratova
