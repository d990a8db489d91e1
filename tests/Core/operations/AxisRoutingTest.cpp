/*
 * Checks how work is routed to an axis behind a controller and how the route is put back
 * afterwards. The tests send a probe command and then read from the simulator which target it
 * arrived with. GuardedOperation selects, works and routes back in one go, while
 * SelectInterDriveAxis leaves its choice in force until something changes it.
 */
#include "Core/operations/AxisRouting.h"

#include <gtest/gtest.h>

#include "Core/link/CommandChannel.h"
#include "Core/link/EthernetFixture.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr auto kProbe = static_cast<Command>(201);

/// The routing target of each command that the controller ran.
std::vector<uint16_t> Targets(Simulator::Simulator& simulator, size_t controller) {
    return simulator.With(controller, [](Simulator::ControllerModel& model) {
        std::vector<uint16_t> targets;
        for (const Simulator::Call& call : model.executed) {
            targets.push_back(call.routingTarget);
        }
        return targets;
    });
}

struct GuardedOperations : EthernetControllers {
    void SetUp() override {
        EthernetControllers::SetUp();
        // The bits make axes 1 and 3 reachable and leave a gap at 2, which the refusals below use.
        ControllerAxisMasks()[0] = 0b1010;
    }

    // Names no axis, so the command travels with whatever target is in force. That makes it a
    // probe for the routing.
    void Probe(uint32_t controller) { SendCommand(Drive(controller), {kProbe}); }
};

TEST_F(GuardedOperations, RunTheWorkOnTheAxisAndRouteBack) {
    // The value that the work returns, here the target it saw, comes back through
    // GuardedOperation.
    EXPECT_EQ(GuardedOperation(0, 3,
                               [&] {
                                   Probe(0);
                                   return CurrentRoutingTarget();
                               }),
              3U);
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
    EXPECT_EQ(Attempt([&] { GuardedOperation(0, kControllerItself, [&] { Probe(0); }); }), kSuccess);
    EXPECT_EQ(Targets(simulator, 0), (std::vector<uint16_t>{3, 1023}));
}

TEST_F(GuardedOperations, RouteBackAfterAFailureAndReportTheFirstError) {
    // Two errors arise, one in the work and one on the way back. The caller must get the first,
    // since the second would hide the cause.
    const auto fails = [&] {
        Probe(0);
        Drives().networkOpen = false;  // so that the route back fails too
        throw ErrorRecord(ErrorCode::SendTimeout, "work");
    };
    EXPECT_EQ(Attempt([&] { GuardedOperation(0, 1, fails); }), Failure(ErrorCode::SendTimeout, "work"));
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);

    Drives().networkOpen = true;
    // Here the work itself succeeds, so the failed route back is the error to report. The recorded
    // target still returns to the controller.
    const auto closes = [&] { Drives().networkOpen = false; };
    EXPECT_EQ(Attempt([&] { GuardedOperation(0, 1, closes); }), Failure(ErrorCode::NetworkNotOpen));
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);

    Drives().networkOpen = true;
    Probe(1);  // an unrouted request to another controller reaches that controller itself
    EXPECT_EQ(Targets(simulator, 1), (std::vector<uint16_t>{1023}));
}

TEST_F(GuardedOperations, RefuseAnAxisThatTheControllerCannotReach) {
    Drive(1).familyFlag = 0;
    bool ran = false;
    const auto work = [&] { ran = true; };
    const struct {
        uint32_t controller;
        uint32_t axis;
        Outcome outcome;
    } cases[] = {
        {0, 2, Failure(ErrorCode::AxisNotOnChain, "2")},
        {0, 10, Failure(ErrorCode::AxisNotOnChain, "10")},
        {1, kControllerItself, Failure(ErrorCode::NoInterDriveInterface)},
        {5, kControllerItself, Failure(ErrorCode::ControllerNotConnected, "5")},
        {1024, kControllerItself, Failure(ErrorCode::ControllerOutOfBounds, "1024")},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Attempt([&] { GuardedOperation(row.controller, row.axis, work); }), row.outcome) << row.axis;
    }
    Drives().networkOpen = false;
    EXPECT_EQ(Attempt([&] { GuardedOperation(0, 1, work); }), Failure(ErrorCode::NetworkNotOpen));
    EXPECT_FALSE(ran);
}

TEST_F(GuardedOperations, LeaveABareSelectionInForce) {
    {
        const SharedSpaceLock lock;
        SelectInterDriveAxis(0, 3);
    }
    Probe(0);
    // A refused selection must not disturb the one in force, so the second probe still goes to
    // axis 3.
    EXPECT_EQ(Attempt([&] { SelectInterDriveAxis(0, 2); }), Failure(ErrorCode::AxisNotOnChain, "2"));
    Probe(0);
    EXPECT_EQ(Targets(simulator, 0), (std::vector<uint16_t>{3, 3}));
    // Nothing else ends a bare selection, so the test does it itself.
    RouteToControllerItself();
}

}  // namespace
}  // namespace Vantorel::Stratova
