/*
 * Checks how word lists are cut into packets of six, both sent to the controller and fetched from
 * it, over a simulated Ethernet connection. The simulator's record of commands and arrivals shows
 * how many packets were used, and the progress percentage shows what the sender counted.
 */
#include "Core/requests/DataWords.h"

#include <gtest/gtest.h>

#include <numeric>

#include "Core/link/EthernetFixture.h"
#include "Core/state/Progress.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr auto kData = static_cast<Command>(4);
constexpr auto kTwoFetches = static_cast<Command>(202);

std::vector<Simulator::Call> Executed(Simulator::Simulator& simulator) {
    return simulator.With(0, [](Simulator::ControllerModel& model) { return model.executed; });
}

TEST_F(EthernetControllers, DataWordsGoSixToAPacketAndTheLastIsPaddedWithZeros) {
    std::vector<uint32_t> words(8);
    std::iota(words.begin(), words.end(), 1);
    // Must live through all the sends below, which count against its total of 16.
    const ProgressReport report(ProgressKind::ProgramDownload, 16);
    std::vector<size_t> packets;
    // A counting function of the caller's own replaces the default one, so the running progress
    // stays at 0.
    SendDataWords(Drive(0), kData, words, [&](size_t count) { packets.push_back(count); });
    EXPECT_EQ(packets, (std::vector<size_t>{6, 2}));
    EXPECT_EQ(GetProgress().percent, 0.0);

    SendDataWords(Drive(0), static_cast<Command>(50), words);  // counts a running progress by default
    // The 8 words sent are half of 16.
    EXPECT_EQ(GetProgress().percent, 50.0);
    SendDataWords(Drive(0), kData, std::span(words).first(6));  // one packet counts nothing
    EXPECT_EQ(GetProgress().percent, 50.0);

    const std::vector<Simulator::Call> calls = Executed(simulator);
    ASSERT_EQ(calls.size(), 5U);
    EXPECT_EQ(calls[0].arguments, (Arguments{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(calls[1].arguments, (Arguments{7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(calls[2].command, 50);
    EXPECT_EQ(calls[3].arguments, (Arguments{7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(calls[4].command, 4);
}

TEST_F(EthernetControllers, ResultWordsComeSixToAFetch) {
    simulator.With(0, [](Simulator::ControllerModel& model) {
        model.commands[202] = [](auto&, const Simulator::Call&) {
            Simulator::Result result{{1, 2, 3, 4, 5, 6}};
            // The command's own result holds the first six words; the next six wait for a further
            // fetch.
            result.later = {{{7, 8, 9, 10, 11, 12}}};
            return result;
        };
    });
    const auto fetch = [&](size_t count) {
        SendCommand(Drive(0), {kTwoFetches});
        std::vector<uint32_t> words(count, 99);
        FetchResultWords(Drive(0), words);
        return words;
    };
    EXPECT_EQ(fetch(10), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // One arrival for the command and two for the fetches. The fetch of 6 then adds two, and the
    // fetch of 0 only its command, which makes 6.
    EXPECT_EQ(simulator.Arrivals(0).size(), 3U);
    EXPECT_EQ(fetch(6), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fetch(0), std::vector<uint32_t>{});
    EXPECT_EQ(simulator.Arrivals(0).size(), 6U);

    simulator.SetFaults(0, {.silent = true});
    std::vector<uint32_t> words(3, 99);
    EXPECT_EQ(Attempt([&] { FetchResultWords(Drive(0), words); }).code, ErrorCode::SendTimeout);
    // A fetch that times out leaves the caller's buffer alone.
    EXPECT_EQ(words, (std::vector<uint32_t>{99, 99, 99}));
}

}  // namespace
}  // namespace Vantorel::Stratova
