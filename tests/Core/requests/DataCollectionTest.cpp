/*
 * Checks how a scope read turns controller replies into the caller's buffers, with made-up replies
 * and no connection. The first reply settles the sample count, width and rate; the slot map then
 * says which block each slot's words belong to; headers and data replies are placed by that map.
 * Each made-up word carries its slot and position, so a misplaced word can be told from the right
 * one.
 */
#include "Core/requests/DataCollection.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr uint32_t kNoAxis = 0xFFFFFFFF;
// Fills the buffers beforehand. The slots used here put small numbers in a word's top byte, so no
// placed word can look like it.
constexpr uint32_t kUntouched = 0x5A5A5A5A;

// The sample count is the smaller of available and requested, both taken as signed: 0xFFFFFFFD is
// -3 and gives 0. Without an item the width is 22 whatever the reply says. With an item, a zero
// validity is refused first, even beside an odd width such as 9; after that the width must be the
// item's own.
TEST(ScopeRead, TakesTheSamplesAndTheWidthFromTheFirstReply) {
    struct Case {
        std::array<uint32_t, 6> words;  // available, rate, width, validity
        int32_t requested;
        std::optional<ScopeItem> item;
        Outcome outcome;
        uint32_t samples;
        uint32_t width;
    };
    const Case cases[] = {
        {{5, 7, 0, 0}, 10, std::nullopt, kSuccess, 5, 22},
        {{10, 7}, 4, std::nullopt, kSuccess, 4, 22},
        {{0xFFFFFFFD, 7}, 4, std::nullopt, kSuccess, 0, 22},
        {{10, 7}, -1, std::nullopt, kSuccess, 0, 22},
        {{10, 7, 2, 1}, 10, ScopeItem::PositionCommand, kSuccess, 10, 2},
        {{10, 7, 1, 5}, 3, ScopeItem::ProgramLine, kSuccess, 3, 1},
        {{10, 7, 2, 0},
         10,
         ScopeItem::OptionalData2,
         Failure(ErrorCode::CollectionConfiguration, "Item not collected")},
        {{10, 7, 9, 0}, 10, ScopeItem::FaultStatus, Failure(ErrorCode::CollectionConfiguration, "Item not collected")},
        {{10, 7, 2, 1},
         10,
         ScopeItem::FaultStatus,
         Failure(ErrorCode::CollectionConfiguration, "Unexpected sample size")},
        {{10, 7, 1, 1},
         10,
         ScopeItem::AnalogInputs,
         Failure(ErrorCode::CollectionConfiguration, "Unexpected sample size")},
    };
    for (const Case& c : cases) {
        uint32_t rate = 0;
        ScopeReadSize size{};
        EXPECT_EQ(Attempt([&] { size = TakeScopeReadSize(c.words, c.requested, c.item, rate); }), c.outcome);
        // The rate is expected after failures too, so it has to be stored before the item is
        // checked.
        EXPECT_EQ(rate, 7U);
        if (c.outcome == kSuccess) {
            EXPECT_EQ(size.samples, c.samples);
            EXPECT_EQ(size.wordsPerSample, c.width);
        }
    }
}

// There is one slot more than the axis count, up to ten. Adding one to 0xFFFFFFFF would wrap to 0,
// so the limit must not depend on that sum.
TEST(ScopeRead, HasASlotForEachDeviceOfTheChainUpToTen) {
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {2, 3}, {9, 10}, {10, 10}, {0xFFFFFFFF, 10}};
    for (const auto& [chainAxisCount, slots] : cases) {
        EXPECT_EQ(ScopeSlots(chainAxisCount), slots) << chainAxisCount;
    }
}

/// Word i of the stream of slot k, as the controller would send it.
uint32_t StreamWord(size_t slot, uint64_t word) {
    // The slot, counted from one, goes in the top byte: word 5 of slot 2 is 0x03000005. Word
    // numbers must stay below 2^24 to keep clear of it.
    return static_cast<uint32_t>((slot + 1) << 24 | word);
}

/// Runs the placing part of a scope read over replies that a controller with these slots would send, into buffers
/// sized for `requested` samples, and gives back the data buffer.
struct PlacedRead {
    std::vector<uint32_t> data;
    std::array<uint64_t, kScopeBlocks> a{}, b{}, c{};
    uint32_t rate = 0;
    uint64_t replies = 0;

    PlacedRead(std::array<uint32_t, kBigReplyWords> map, uint32_t slots, uint32_t available, int32_t requested,
               uint32_t width) {
        // Sized by the samples requested, not by those that came, as a caller would have to do it.
        // A negative request would turn into a huge size here.
        data.assign(kScopeBlocks * static_cast<size_t>(requested) * width, kUntouched);
        a.fill(kUntouched);
        b.fill(kUntouched);
        c.fill(kUntouched);
        const ScopeOutputs outputs{data, a, b, c, rate};
        const std::array<uint32_t, 6> first = {available, 40, width, 1};
        // The width check needs an item of matching size: FaultStatus takes one word,
        // PositionCommand two.
        const ScopeItem item = width == 1 ? ScopeItem::FaultStatus : ScopeItem::PositionCommand;
        const ScopeReadSize size = TakeScopeReadSize(first, requested, item, outputs.rate);
        const ScopeSlotMap slotMap = DecodeScopeSlotMap(map, slots);
        std::array<uint32_t, kBigReplyWords> headers{};
        for (size_t word = 0; word < headers.size(); ++word) {
            // A reply holds six words for each slot. In the header reply these are three pairs,
            // for the A, B and C headers in turn.
            headers[word] = StreamWord(word / 6, 0xF00 + word % 6);
        }
        PlaceScopeHeaders(slotMap, headers, outputs);
        for (replies = 0; replies < size.DataReplies(); ++replies) {
            std::array<uint32_t, kBigReplyWords> reply;
            for (size_t word = 0; word < reply.size(); ++word) {
                const uint64_t position = replies * 6 + word % 6;
                // The last reply may reach past the stream. With 10 words, the second reply covers
                // positions 6 to 11, and 10 and 11 get a filler that must never be placed.
                reply[word] = position < size.StreamWords() ? StreamWord(word / 6, position) : 0xDEADDEAD;
            }
            PlaceScopeData(slotMap, reply, replies, size, outputs.data);
        }
    }

    /// The block as the caller finds it, when blocks hold `stream` words each.
    std::vector<uint32_t> Block(size_t block, size_t stream) const {
        // The stride is the stream length really received, which can be shorter than the one the
        // buffer was sized for.
        return {data.begin() + static_cast<ptrdiff_t>(block * stream),
                data.begin() + static_cast<ptrdiff_t>((block + 1) * stream)};
    }
};

std::vector<uint32_t> Stream(size_t slot, size_t words) {
    std::vector<uint32_t> stream;
    for (size_t word = 0; word < words; ++word) {
        stream.push_back(StreamWord(slot, word));
    }
    return stream;
}

// The first word is the low half: slot 0 at 0xF00 gives 0x01000F0101000F00.
uint64_t Header(size_t slot, uint32_t first) {
    return uint64_t{StreamWord(slot, first + 1)} << 32 | StreamWord(slot, first);
}

TEST(ScopeRead, FillsTheBlocksThatTheSlotMapNames) {
    // Slot 0 carries axis 2, slot 1 no axis, slot 2 axis 0; slot 3 names axis 7 but lies beyond the chain.
    const PlacedRead read({2, kNoAxis, 0, 7}, 3, 10, 10, 1);
    EXPECT_EQ(read.replies, 2U);
    EXPECT_EQ(read.rate, 40U);
    const std::vector<uint32_t> untouched(10, kUntouched);
    for (size_t block = 0; block < kScopeBlocks; ++block) {
        // Slot 0 fills its axis's block 2 and also the last block, 10. Slot 2 fills block 0, and
        // 99 stands for a block that nobody fills.
        const size_t slot = block == 2 || block == 10 ? 0 : block == 0 ? 2 : 99;
        EXPECT_EQ(read.Block(block, 10), slot == 99 ? untouched : Stream(slot, 10)) << "block " << block;
        EXPECT_EQ(read.a[block], slot == 99 ? kUntouched : Header(slot, 0xF00)) << "header A " << block;
        EXPECT_EQ(read.b[block], slot == 99 ? kUntouched : Header(slot, 0xF02)) << "header B " << block;
        EXPECT_EQ(read.c[block], slot == 99 ? kUntouched : Header(slot, 0xF04)) << "header C " << block;
    }
}

TEST(ScopeRead, GivesTheLastBlockToTheFirstSlotEvenWithoutAnAxis) {
    const PlacedRead read({kNoAxis, 9}, 2, 4, 4, 2);
    EXPECT_EQ(read.Block(10, 8), Stream(0, 8));
    EXPECT_EQ(read.Block(9, 8), Stream(1, 8));
    EXPECT_EQ(read.a[10], Header(0, 0xF00));
    EXPECT_EQ(read.a[9], Header(1, 0xF00));
    // The rest of the map is zero, which would name axis 0, but only two slots count, so block 0
    // stays as it was.
    EXPECT_EQ(read.Block(0, 8), std::vector<uint32_t>(8, kUntouched));
}

TEST(ScopeRead, PacksTheBlocksCloserWhenFewerSamplesCame) {
    // 3 of the 5 samples asked for: blocks lie 3 words apart, and the back of the buffer stays as it was.
    const PlacedRead read({0, 1}, 2, 3, 5, 1);
    EXPECT_EQ(read.replies, 1U);
    EXPECT_EQ(read.Block(0, 3), Stream(0, 3));
    EXPECT_EQ(read.Block(1, 3), Stream(1, 3));
    EXPECT_EQ(read.Block(10, 3), Stream(0, 3));
    EXPECT_EQ(read.Block(2, 3), std::vector<uint32_t>(3, kUntouched));
    // The 11 blocks of 3 words end at word 33 of the 55 that were set aside, which leaves 22.
    EXPECT_EQ(std::vector<uint32_t>(read.data.begin() + 33, read.data.end()), std::vector<uint32_t>(22, kUntouched));
}

}  // namespace
}  // namespace Vantorel::Stratova
