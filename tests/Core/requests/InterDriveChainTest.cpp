#include "Core/requests/InterDriveChain.h"

#include <gtest/gtest.h>

namespace Vantorel::Stratova {
namespace {

ResultWords Words(std::array<uint32_t, 6> words) {
    return {6, words};
}

TEST(InterDriveChain, TheChainWordHoldsStateAddressDevicesAndPeerToPeer) {
    const InterDriveChainInfo active = DecodeInterDriveChain(Words({1, 1, 0x3A800800, 5, 0b11, 2}), std::nullopt);
    EXPECT_EQ(active.devices, 3U);
    EXPECT_EQ(active.address, 0xAU);
    EXPECT_EQ(active.state, 1);
    EXPECT_EQ(active.peerToPeer, 1U);
    EXPECT_EQ(active.configuration, 1U);
    EXPECT_EQ(active.rebootCount, 5U);
    EXPECT_EQ(active.axisMismatch, 2U);
    EXPECT_EQ(active.masterEnumerations, 0U);

    EXPECT_EQ(DecodeInterDriveChain(Words({0, 0, 0x00C00000, 0, 0, 0}), std::nullopt).state, 0);
    EXPECT_EQ(DecodeInterDriveChain(Words({0, 0, 0x00400000, 0, 0, 0}), std::nullopt).state, 0);

    // A chain in error shows neither its devices nor peer to peer.
    const InterDriveChainInfo failed =
        DecodeInterDriveChain(Words({0, 0, 0x300001F0 | 0x800, 0, 0, 0}), Words({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(failed.errorStatus, 0x1FU);
    EXPECT_EQ(failed.devices, 0U);
    EXPECT_EQ(failed.peerToPeer, 0U);
    EXPECT_EQ(failed.singleEnumerations, 3U);
    EXPECT_EQ(failed.lastRebootLinkStatus, 6U);
}

}  // namespace
}  // namespace Vantorel::Stratova
