#include <gtest/gtest.h>

#include <thread>

#include "Core/api/ExportFrame.h"
#include "Core/state/ErrorMessages.h"
#include "Core/state/Limits.h"
#include "stratova/stratova.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

TEST(ErrorMessages, FillTheirPlaceholdersInTurn) {
    const std::tuple<uint32_t, const char*, std::string_view> cases[] = {
        {0, "a|b", "a|b"},
        {57, "a|b", "a|b"},
        {188, "a|b", "a|b"},
        {34, nullptr, "{0} contains an error on line {1}"},
        {34, "|a||b|c", "a contains an error on line b"},
        {34, "x{1}|7", "x7 contains an error on line 7"},
        {4, "lock | 5", "Error during the lock  of a semaphore: Windows error :  5"},
    };
    for (const auto& [code, arguments, expected] : cases) {
        char message[STRATOVA_ERROR_MESSAGE_SIZE];
        EXPECT_EQ(dllGetErrorMessage(ErrorCode{code}, arguments, message), ErrorCode::NoError);
        EXPECT_EQ(message, expected);
    }
    EXPECT_EQ(dllGetErrorMessage(ErrorCode::NoError, "", nullptr), ErrorCode::NullArgument);
    EXPECT_EQ(TaskErrorMessage(95), "The file name is empty");
    EXPECT_EQ(FatalErrorMessage(47), "");
}

template <class Exception>
Outcome Throwing(Exception exception) {
    return Call([&](char* errorText) { return ExportFrame(errorText, [&] { throw exception; }); });
}

TEST(ExportFrame, LetsNoExceptionOut) {
    EXPECT_EQ(Throwing(ErrorRecord(ErrorCode::BuildErrors, std::string(5000, 'x'))),
              Failure(ErrorCode::BuildErrors, std::string(1023, 'x')));
    EXPECT_EQ(Throwing(std::bad_alloc()), Failure(ErrorCode::OutOfMemory));
    EXPECT_EQ(Throwing(std::logic_error("stray")), Failure(ErrorCode::InvalidInternalState, "stray"));
    EXPECT_EQ(Throwing(7).code, ErrorCode::InvalidInternalState);
}

TEST(ExportFrame, WritesTheErrorBufferOnlyOnFailure) {
    char errorText[STRATOVA_ERROR_TEXT_SIZE] = "before";
    uint32_t count = 0;
    EXPECT_EQ(dllGetNumOfProcs(&count, errorText), ErrorCode::NoError);
    EXPECT_STREQ(errorText, "before");
    EXPECT_EQ(dllGetNumOfProcs(nullptr, errorText), ErrorCode::NullArgument);
    EXPECT_STREQ(errorText, "");
    EXPECT_EQ(dllSetEthernetTimeout(0, nullptr), ErrorCode::EthernetSettingOutOfRange);
}

TEST(ExportFrame, GivesEachThreadItsOwnFailure) {
    std::vector<std::jthread> threads;
    for (uint32_t value = 0; value < 8; ++value) {
        threads.emplace_back([value] {
            const Outcome expected =
                Failure(ErrorCode::EthernetSettingOutOfRange, std::to_string(value) + " | Timeout");
            for (int round = 0; round < 200; ++round) {
                ASSERT_EQ(Call(dllSetEthernetTimeout, value), expected);
                ASSERT_EQ(Call(dllGetNumOfProcs, nullptr), Failure(ErrorCode::NullArgument));
            }
        });
    }
}

TEST(Guards, ReportNumbersAsSigned) {
    EXPECT_EQ(Attempt([] { CheckControllerNumber(1023), CheckTaskNumber(5); }), kSuccess);
    EXPECT_EQ(Attempt([] { CheckControllerNumber(1024); }), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Attempt([] { CheckTaskNumber(UINT32_MAX); }), Failure(ErrorCode::TaskOutOfBounds, "-1"));
}

}  // namespace
}  // namespace Vantorel::Stratova
