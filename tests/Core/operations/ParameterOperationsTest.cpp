/*
 * Exercises reading and writing of controller parameters through the C interface against simulated
 * controllers. A test seeds a value with Store, StoreDouble or StoreText, and limits with
 * SetLimits, makes the call, then compares the Outcome, the stored bits and the commands the
 * simulator logged. TakeCalls empties that log, so each check covers the commands since the
 * previous take, and the order of takes matters. Commands for an axis are routed to it and the
 * route must lead back to the controller afterwards, which CurrentRoutingTarget confirms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Core/link/CommandChannel.h"
#include "ParameterControllers.h"
#include "stratova/parameters.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr uint32_t kCountsPerUnit = 2;
constexpr uint32_t kFaultMask = 26;
constexpr uint32_t kGainVff = 8;
constexpr uint32_t kDefaultWaitMode = 79;
constexpr uint32_t kUnitsName = 129;
constexpr uint32_t kUserString0 = 145;
constexpr uint32_t kDataCollectionPoints = 81;
// Command codes as they appear in the simulator's log. A test tells a refused write from an
// accepted one by counting kWrite, since the read that precedes a write is logged in both cases.
constexpr uint16_t kRead = 42;
constexpr uint16_t kWrite = 44;

// Everything but the name starts at zero, including valueType, which dllPutParameter refuses as a
// missing type. The copy is unbounded, so the name with its terminator has to fit the record's
// array.
ParameterValue Named(const char* name) {
    ParameterValue record{};
    std::strcpy(record.name, name);
    return record;
}

// The count comes back signed from the algorithm; the cast lets it be compared with the unsigned
// literals in the tests.
size_t CountOf(const std::vector<Simulator::Call>& calls, uint16_t command) {
    return static_cast<size_t>(std::ranges::count(calls, command, &Simulator::Call::command));
}

TEST_F(ParameterControllers, ReadByNameOnTheRoutedAxisAndRouteBack) {
    StoreDouble(kCountsPerUnit, 3, 2.5);
    SetLimits(kCountsPerUnit, DoubleLimits(0, 1e300));
    ParameterValue value = Named("countsperunit");
    EXPECT_EQ(Call(dllGetParameter, 0U, 3U, 0U, &value), kSuccess);
    EXPECT_STREQ(value.name, "COUNTSPERUNIT");
    EXPECT_EQ(value.valueType, 6U);
    EXPECT_EQ(value.value.doubleValue, 2.5);
    EXPECT_EQ(value.hasLimits, 1U);
    EXPECT_EQ(value.maximum.doubleValue, 1e300);
    const auto calls = TakeCalls();
    // One command has to bring both the value and its limits, although the record shows the two
    // separately.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].routingTarget, 3U);
    // The axis appears in the routing and not in the arguments: the index stays 0 while the target
    // is 3.
    EXPECT_EQ(calls[0].arguments, (std::array<uint32_t, 6>{kCountsPerUnit, 0, 0, 0, 0, 0}));
    // Left on axis 3, the route would send the next command meant for the controller itself to
    // that axis.
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);

    ParameterValue unknown = Named("NoSuchThing");
    EXPECT_EQ(Call(dllGetParameter, 0U, 4U, 0U, &unknown), Failure(ErrorCode::InvalidParameterName, "NOSUCHTHING"));
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
    // The record still holds the unknown name, so these two results also fix the order of the
    // checks: controller and axis are judged before the name.
    EXPECT_EQ(Call(dllGetParameter, 0U, 12U, 0U, &unknown), Failure(ErrorCode::AxisNotOnChain, "12"));
    EXPECT_EQ(Call(dllGetParameter, 1024U, 0U, 0U, &unknown), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllGetParameter, 0U, 0U, 0U, nullptr), Failure(ErrorCode::NullArgument));
    // None of the refused calls may have cost a command; the bad name, axis, controller and
    // pointer are all caught beforehand.
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(ParameterControllers, ReadByNumberAsDoublesAndTexts) {
    // Stored as the word 0xFFFFFFF9. Reading it back as -7 shows that integers are taken as
    // signed; an unsigned reading would give 4294967289.
    Store(kDefaultWaitMode, 5, static_cast<uint32_t>(-7));
    Store(kGainVff, 0, std::bit_cast<uint32_t>(0.75F));
    StoreText(kUnitsName, 0, std::string(32, 'u'));
    StoreText(kUserString0, 0, "inch");
    double value = 0;
    EXPECT_EQ(Call(dllGetParameterByNumber, 0U, kDefaultWaitMode, 1023U, 5U, &value), kSuccess);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(TakeCalls().at(0).arguments[1], 5U);  // the task is the index
    // The word holds the bits of a single. 0.75 is exact in both precisions, so plain equality is
    // enough after the widening to double.
    EXPECT_EQ(Call(dllGetParameterByNumber, 0U, kGainVff, 0U, 0U, &value), kSuccess);
    EXPECT_EQ(value, 0.75);
    EXPECT_EQ(Call(dllGetParameterByNumber, 0U, kUnitsName, 0U, 0U, &value),
              Failure(ErrorCode::ParameterTypeMismatch, "129"));
    // Numbers 58 and 900 are turned down without asking the controller, which is why neither adds
    // to the reads counted further down.
    EXPECT_EQ(Call(dllGetParameterByNumber, 0U, 58U, 0U, 0U, &value), Failure(ErrorCode::InvalidParameterName, "58"));
    EXPECT_EQ(Call(dllGetParameterByNumber, 0U, 900U, 0U, 0U, &value), Failure(ErrorCode::InvalidParameterName, "900"));

    char text[40] = "";
    EXPECT_EQ(Call(dllGetStringParameter, 0U, kUnitsName, 0U, 0U, text, 40U), kSuccess);
    EXPECT_EQ(std::string(text), std::string(31, 'u'));    // a controller keeps 32 bytes, of which 31 are read
    EXPECT_EQ(CountOf(TakeCalls(), kRead), 1U + 4U + 4U);  // a string comes in four pieces, for the mismatch too
    // The size has to include the terminator: "inch" needs 5 bytes, so 4 fails and 5 succeeds.
    EXPECT_EQ(Call(dllGetStringParameter, 0U, kUserString0, 0U, 0U, text, 4U),
              Failure(ErrorCode::InvalidArgument, "Get buffer is too small"));
    EXPECT_EQ(Call(dllGetStringParameter, 0U, kUserString0, 0U, 0U, text, 5U), kSuccess);
    EXPECT_STREQ(text, "inch");
    EXPECT_EQ(Call(dllGetStringParameter, 0U, kFaultMask, 0U, 0U, text, 5U),
              Failure(ErrorCode::ParameterTypeMismatch, "26"));
    EXPECT_EQ(Call(dllGetStringParameter, 0U, kUserString0, 0U, 0U, nullptr, 5U), Failure(ErrorCode::NullArgument));
}

TEST_F(ParameterControllers, WriteIntegersOfThirtyTwoBitsOnly) {
    // Fractions are cut towards zero, so 3.9 becomes 3 and -3.9 becomes -3, the word 0xFFFFFFFD.
    // The accepted range joins the signed and the unsigned one, from -2147483648 to 4294967295,
    // and the first whole number beyond either end is refused.
    const struct {
        double value;
        Outcome outcome;
        uint64_t stored;
    } cases[] = {
        {3.9, kSuccess, 3},
        {-3.9, kSuccess, 0xFFFFFFFD},
        {4294967295.0, kSuccess, 0xFFFFFFFF},
        {-2147483648.0, kSuccess, 0x80000000},
        {4294967296.0, Failure(ErrorCode::ValueAboveMaximum, "FAULTMASK"), 0},
        {-2147483649.0, Failure(ErrorCode::ValueBelowMinimum, "FAULTMASK"), 0},
        {std::numeric_limits<double>::infinity(), Failure(ErrorCode::ValueAboveMaximum, "FAULTMASK"), 0},
        {std::numeric_limits<double>::quiet_NaN(), Failure(ErrorCode::InvalidArgument, "FAULTMASK"), 0},
    };
    for (const auto& [value, outcome, stored] : cases) {
        // Clearing the word each round gives the expected 0 of the refused rows its meaning:
        // without it the value of the row before would still be there.
        Store(kFaultMask, 2, 0);
        EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kFaultMask}, 2U, 0U, value), outcome) << value;
        EXPECT_EQ(Stored(kFaultMask, 2).bits, stored) << value;
        const auto calls = TakeCalls();
        EXPECT_EQ(CountOf(calls, kWrite), outcome == kSuccess ? 1U : 0U) << value;
        // Whatever ran in the round, refused or not, must have gone to axis 2.
        for (const Simulator::Call& call : calls) {
            EXPECT_EQ(call.routingTarget, 2U);
        }
    }
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
}

TEST_F(ParameterControllers, WriteNothingOutsideTheControllersLimits) {
    // The minimum takes the first two words and the maximum the last two, so the range is 1 to 10.
    // Both ends belong to it: 10 is stored, while 11 and 0 are refused.
    SetLimits(kDataCollectionPoints, {1, 0, 10, 0});
    EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kDataCollectionPoints}, 1023U, 0U, 10.0), kSuccess);
    EXPECT_EQ(Stored(kDataCollectionPoints, 0).bits, 10U);
    EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kDataCollectionPoints}, 1023U, 0U, 11.0),
              Failure(ErrorCode::ValueAboveMaximum, "DATACOLLECTIONPOINTS"));
    EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kDataCollectionPoints}, 1023U, 0U, 0.0),
              Failure(ErrorCode::ValueBelowMinimum, "DATACOLLECTIONPOINTS"));
    SetLimits(kCountsPerUnit, DoubleLimits(0, 100));
    // A NaN compares false with either limit and would slip through two range comparisons, so it
    // needs a refusal of its own.
    EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kCountsPerUnit}, 0U, 0U, std::nan("")),
              Failure(ErrorCode::InvalidArgument, "COUNTSPERUNIT"));
    const auto calls = TakeCalls();
    // Of the four attempts just the 10.0 was written. The log ends with a read because the limits
    // come with the value, so a refusal can follow only after asking.
    EXPECT_EQ(CountOf(calls, kWrite), 1U);
    EXPECT_EQ(calls.back().command, kRead);

    // Without limits anything goes, and the controller's type picks the field.
    ParameterValue value = Named("FaultMask");
    // Type 6 is the one COUNTSPERUNIT was read with, a double, yet FAULTMASK is an integer on the
    // controller. The -5 is therefore stored, as 0xFFFFFFFB, and the 99 is passed over.
    value.valueType = 6;
    value.value.doubleValue = 99;
    value.value.integerValue = -5;
    EXPECT_EQ(Call(dllPutParameter, 0U, 1U, 0U, &value), kSuccess);
    EXPECT_EQ(Stored(kFaultMask, 1).bits, 0xFFFFFFFBU);
    // The type need not be the right one, but zero is still refused.
    value.valueType = 0;
    EXPECT_EQ(Call(dllPutParameter, 0U, 1U, 0U, &value), Failure(ErrorCode::ParameterTypeMissing));

    // Drops the commands of the puts above, so that the last entry taken below is the write of the
    // wait mode.
    TakeCalls();
    EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kDefaultWaitMode}, 1023U, 4U, 2.0), kSuccess);
    EXPECT_EQ(Stored(kDefaultWaitMode, 4).bits, 2U);
    const Simulator::Call write = TakeCalls().back();
    // The value 2 travels in the second argument and the task, 4, in the fourth. A task parameter
    // is not routed to an axis, so the controller itself is the target.
    EXPECT_EQ(write.arguments, (std::array<uint32_t, 6>{kDefaultWaitMode, 2, 0, 4, 0, 0}));
    EXPECT_EQ(write.routingTarget, kControllerItself);
}

TEST_F(ParameterControllers, WriteStringsInFourPieces) {
    // The packets are counted, and none is lost: a time-out that a loaded machine never reaches keeps a prompt reply
    // from looking lost and a status query from joining them.
    ASSERT_EQ(dllSetEthernetTimeout(5000, nullptr), ErrorCode::NoError);
    // Thirty-two characters fill the stored text completely, without a terminator. That is the
    // longest text accepted; one more "z" is refused below.
    const std::string full(32, 'z');
    EXPECT_EQ(Call(dllSetStringParameter, 0U, int32_t{kUserString0}, 1023U, 0U, full.c_str()), kSuccess);
    EXPECT_EQ(std::string(Stored(kUserString0, 0).text.data(), 32), full);
    auto calls = TakeCalls();
    // Four commands precede the four writes, as many as reading a string takes. The pieces must go
    // out in ascending order, each with its number in the fifth argument.
    ASSERT_EQ(calls.size(), 4U + 4U);
    for (uint32_t piece = 0; piece < 4; ++piece) {
        EXPECT_EQ(calls[4 + piece].command, kWrite);
        EXPECT_EQ(calls[4 + piece].arguments[4], piece);
    }
    const auto arrivals = simulator.Arrivals(0);
    EXPECT_EQ(arrivals.back().code, 0xC12U);  // no result is fetched after the last piece

    // The text is a, backslash, quote, b. It has to arrive as it is, with nothing escaped or
    // unescaped on the way.
    EXPECT_EQ(Call(dllSetStringParameter, 0U, int32_t{kUserString0}, 1023U, 0U, "a\\\"b"), kSuccess);
    EXPECT_EQ(std::string(Stored(kUserString0, 0).text.data()), "a\\\"b");
    EXPECT_EQ(Call(dllSetStringParameter, 0U, int32_t{kUserString0}, 1023U, 0U, (full + "z").c_str()),
              Failure(ErrorCode::ParameterStringTooLong, "145"));
    EXPECT_EQ(Call(dllSetStringParameter, 0U, int32_t{kFaultMask}, 1023U, 0U, "1"),
              Failure(ErrorCode::ParameterTypeMismatch, "26"));
    // Both the number and the text are bad here, and the number is reported: it is looked up
    // before the text is examined.
    EXPECT_EQ(Call(dllSetStringParameter, 0U, 58, 1023U, 0U, nullptr), Failure(ErrorCode::InvalidParameterName, "58"));
    EXPECT_EQ(Call(dllSetStringParameter, 0U, int32_t{kUserString0}, 1023U, 0U, nullptr),
              Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllSetParameterByNumber, 0U, int32_t{kUnitsName}, 0U, 0U, 1.0),
              Failure(ErrorCode::ParameterTypeMismatch, "129"));
}

TEST_F(ParameterControllers, ReadAllAxesAtOnce) {
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        // A different value for each axis, such as 31.5 on axis 3, exposes records that are
        // swapped or filled from one axis.
        StoreDouble(kCountsPerUnit, axis, axis * 10.5);
    }
    SetLimits(kCountsPerUnit, DoubleLimits(-1, 1000));
    ParameterValue* values = nullptr;
    EXPECT_EQ(Call(dllGetParameterAllAxis, 0U, "COUNTSperUNIT", &values), kSuccess);
    ASSERT_NE(values, nullptr);
    EXPECT_STREQ(values[0].name, "COUNTSPERUNIT");
    // The name stands in the first record; the one after it is left blank, so a caller must not
    // look there for it.
    EXPECT_STREQ(values[1].name, "");
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        EXPECT_EQ(values[axis].value.doubleValue, axis * 10.5);
        EXPECT_EQ(values[axis].hasLimits, 1U);
        EXPECT_EQ(values[axis].minimum.doubleValue, -1);
    }
    EXPECT_EQ(Call(dllFreeParameterAllAxis, &values), kSuccess);

    // Axis 0 decides for all: without its limits no record has any.
    SetLimits(kGainVff, {0, 0, std::bit_cast<uint32_t>(1.5F), 0}, 1);
    EXPECT_EQ(Call(dllGetParameterAllAxis, 0U, "GainVff", &values), kSuccess);
    for (uint32_t axis = 0; axis < kMaxAxes; ++axis) {
        EXPECT_EQ(values[axis].hasLimits, 0U);
        EXPECT_EQ(values[axis].maximum.floatValue, 0);
    }
    EXPECT_EQ(Call(dllFreeParameterAllAxis, &values), kSuccess);

    // Even this failure leaves an array behind, so a caller has to free it whatever the result
    // was.
    EXPECT_EQ(Call(dllGetParameterAllAxis, 0U, "AxisName", &values), Failure(ErrorCode::StringParameterInGetAll));
    ASSERT_NE(values, nullptr);  // handed out all the same
    EXPECT_EQ(Call(dllFreeParameterAllAxis, &values), kSuccess);
    EXPECT_EQ(Call(dllFreeParameterAllAxis, nullptr), kSuccess);
}

TEST_F(ParameterControllers, StoreAndRestoreTakeTheirTime) {
    const RecordedSleeps sleeps;
    EXPECT_EQ(Call(dllSaveParameters, 0U), kSuccess);
    EXPECT_EQ(Call(dllSetDefaultParameters, 0U), kSuccess);
    // Saving sends 2 and restoring the defaults sends 1, in the order of the two calls.
    EXPECT_EQ(simulator.With(0, [](auto& model) { return model.parameterStores; }), (std::vector<uint32_t>{2, 1}));
    // Each of the two operations waits 4000 milliseconds once.
    EXPECT_EQ(sleeps.Milliseconds(), (std::vector<int64_t>{4000, 4000}));
    uint32_t timeout = 0;
    EXPECT_EQ(Call(dllGetEthernetTimeout, &timeout), kSuccess);
    EXPECT_EQ(timeout, 50U);  // the slow setting lasted only for the store
    EXPECT_EQ(Call(dllSaveParameters, 1024U), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
}

}  // namespace
}  // namespace Vantorel::Stratova
