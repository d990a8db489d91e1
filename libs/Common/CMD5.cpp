#include "Common/CMD5.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>

#include "Common/LittleEndian.h"

namespace Vantorel {
namespace {

constexpr size_t kBlockSize = 64;
constexpr CMD5::Words kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// The integer part of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

/// The text, a one bit, zeros, and the text's length in bits: a whole number of blocks.
std::string Pad(std::string_view text) {
    ByteWriter padded;
    padded.WriteBytes(text);
    padded.Write<uint8_t>(0x80);
    padded.WriteZeros((kBlockSize - (padded.Bytes().size() + sizeof(uint64_t)) % kBlockSize) % kBlockSize);
    padded.Write<uint64_t>(text.size() * 8);
    return std::move(padded).Take();
}

void TransformBlock(CMD5::Words& state, ByteReader& input) {
    std::array<uint32_t, 16> block{};
    std::ranges::generate(block, [&] { return input.Read<uint32_t>(); });

    auto [a, b, c, d] = state;
    for (size_t step = 0; step < std::size(kSines); ++step) {
        const size_t round = step / block.size();
        const uint32_t mixes[] = {(b & c) | (~b & d), (b & d) | (c & ~d), b ^ c ^ d, c ^ (b | ~d)};
        const size_t picks[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
        const uint32_t sum = a + mixes[round] + kSines[step] + block[picks[round] % block.size()];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kRotations[round][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

void CMD5::SetText(std::string_view text) {
    Words state = kInitialState;
    const std::string padded = Pad(text);
    for (ByteReader input(padded); !input.AtEnd();) {
        TransformBlock(state, input);
    }
    std::ranges::transform(state, digestWords_.begin(), SwapBytes);
}

std::string CMD5::GetDigestText() const {
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", digestWords_[0], digestWords_[1], digestWords_[2], digestWords_[3]);
}

}  // namespace Vantorel
