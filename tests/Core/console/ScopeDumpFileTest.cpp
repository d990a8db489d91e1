#include "Core/console/ScopeDumpFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace Vantorel::Stratova {
namespace {

/// A request's data for `samples` samples of one value each per block, the value of block b, sample n given.
template <class Value>
ScopeRequestData Request(uint32_t samples, Value (*value)(size_t block, uint32_t n)) {
    ScopeRequestData data;
    constexpr size_t kWords = sizeof(Value) / 4;
    data.samples = samples;
    data.words.resize(kScopeBlocks * samples * kWords + 64, 0xDEAD);  // room beyond for what a long dump leaves
    for (size_t block = 0; block < kScopeBlocks; ++block) {
        for (uint32_t n = 0; n < samples; ++n) {
            const Value v = value(block, n);
            std::memcpy(&data.words[(block * samples + n) * kWords], &v, sizeof v);
        }
    }
    return data;
}

std::string Dump(const ScopeDumpSelection& selection, const ScopeRequests& requests, int32_t points, int32_t rate) {
    std::string text;
    WriteScopeDumpFile(selection, requests, points, rate, [&](std::string_view line) { text += line; });
    return text;
}

TEST(ScopeDumpFile, DerivesTheColumnsFromTheSamplesThatCameBack) {
    ScopeDumpSelection selection{};
    selection[0] = 0b11;  // PosCmd of axes 0 and 1
    selection[2] = 0b10;  // AccCmd of axis 1
    selection[4] = 0b01;  // VelFbk of axis 0
    selection[6] = 0b10;  // VelErr of axis 1
    selection[23] = 1;    // the program counter
    EXPECT_EQ(
        NeededScopeRequests(selection),
        (std::vector<ScopeItem>{ScopeItem::PositionCommand, ScopeItem::PositionFeedback, ScopeItem::ProgramLine}));

    // Two of three samples came back; the blocks lie two samples apart, and the third row is zero throughout.
    ScopeRequests requests;
    ScopeRequestData& command = requests[0].emplace(
        Request<double>(2, [](size_t b, uint32_t n) { return 10.0 * static_cast<double>(b) + (n == 0 ? 1.0 : 4.0); }));
    command.second[1] = std::bit_cast<uint64_t>(9.5);  // c[-1] of axis 1
    command.third[1] = std::bit_cast<uint64_t>(9.0);   // c[-2]
    ScopeRequestData& feedback = requests[1].emplace(
        Request<double>(2, [](size_t b, uint32_t n) { return static_cast<double>(b) + (n == 0 ? 0.5 : 2.0); }));
    feedback.first[0] = std::bit_cast<uint64_t>(0.25);  // b[-1] of axis 0
    feedback.first[1] = std::bit_cast<uint64_t>(1.0);
    requests[11].emplace(
        Request<uint32_t>(2, [](size_t b, uint32_t n) { return b == kFirstDeviceBlock ? 0x80000000U + n : 7U; }));

    // A negative rate is a factor of its size.
    EXPECT_EQ(Dump(selection, requests, 3, -4),
              "; Samples 3, Items 6, SampleRate -4\r\n"
              "; Item#: 161 0 0 2 4 6 23\r\n"
              "; Index: 0 0 1 1 0 1 0\r\n"
              "; SampleIndex PosCmd#0 PosCmd#1 AccCmd#1 VelFbk#0 VelErr#1 ProgCtr#0\r\n"
              "0 1.0000000000 11.0000000000 16.0000000000 1.0000000000 1.0000000000 -2147483648\r\n"
              "1 4.0000000000 14.0000000000 24.0000000000 6.0000000000 1.5000000000 -2147483647\r\n"
              "2 0.0000000000 0.0000000000 0.0000000000 0.0000000000 0.0000000000 0\r\n"
              "; POINTS COLLECTED\r\n;\r\n; [File]\r\n; Version=3\r\n");
}

TEST(ScopeDumpFile, RatesAndAnEmptySelection) {
    ScopeDumpSelection selection{};
    EXPECT_EQ(Dump(selection, {}, 2, 0),
              "; Samples 2, Items 0, SampleRate 0\r\n; Item#: 161\r\n; Index: 0\r\n; SampleIndex\r\n0\r\n1\r\n"
              "; POINTS COLLECTED\r\n;\r\n; [File]\r\n; Version=3\r\n");
    selection[1] = 1;  // VelCmd of axis 0
    ScopeRequests requests;
    requests[0].emplace(Request<double>(1, [](size_t, uint32_t) { return 2.0; }));
    EXPECT_NE(Dump(selection, requests, 1, 4).find("\r\n0 0.5000000000\r\n"), std::string::npos);
    EXPECT_NE(Dump(selection, requests, 1, 0).find("\r\n0 2.0000000000\r\n"), std::string::npos);
    EXPECT_EQ(ScopeItemOfWord("VELOCITYERROR"), 6U);
    EXPECT_EQ(ScopeItemOfWord("velocityerror"), std::nullopt);
}

}  // namespace
}  // namespace Vantorel::Stratova
