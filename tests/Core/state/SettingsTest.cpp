#include "Core/state/Settings.h"

#include <gtest/gtest.h>

#include "stratova/utilities.h"
#include "support/TemporarySettings.h"

namespace Vantorel::Stratova {
namespace {

struct Settings : testing::Test {
    void SetProductValues(const std::string& lines) const {
        settings.SetRegistry("[Other]\nInstallDir=/other\n[software\\vantorel\\STRATOVA]\r\n" + lines);
    }

    static std::string Folder(ErrorCode (&get)(char*), ErrorCode expected = ErrorCode::NoError) {
        char folder[4096] = "untouched";
        EXPECT_EQ(get(folder), expected);
        return folder;
    }

    Testing::TemporarySettings settings;
};

TEST_F(Settings, ASwitchIsOnOnlyForExactlyTrue) {
    const auto switches = [] {
        const LinkSwitches links = ReadLinkSwitches();
        return std::tuple(links.ethernet, links.firewire, links.usb);
    };
    EXPECT_EQ(switches(), std::tuple(true, false, true));
    SetProductValues("useethernet=true\nUseFirewire=TRUE\r\nUseUSB=TRUE \n");
    EXPECT_EQ(switches(), std::tuple(false, true, false));
}

TEST_F(Settings, FoldersFollowTheRegistryAndTheEnvironment) {
    EXPECT_EQ(Folder(dllGetBinDir), "");
    SetProductValues("InstallDir=/opt/a=b\\/\n");
    EXPECT_EQ(Folder(dllGetInstallDir), "/opt/a=b");
    EXPECT_EQ(Folder(dllGetBinDir), "/opt/a=b/Bin");
    SetProductValues("InstallDir=" + std::string(254, 'x'));
    EXPECT_EQ(Folder(dllGetInstallDir).size(), 254U);
    SetProductValues("InstallDir=" + std::string(255, 'x'));
    EXPECT_EQ(Folder(dllGetInstallDir), "");

    EXPECT_EQ(Folder(dllGetApplicationDataDir), settings.PathOf("appdata/Vantorel/Stratova"));
    for (const std::string& appData : {std::string(), "/" + std::string(4077, 'x')}) {
        ::setenv("STRATOVA_APPDATA", appData.c_str(), 1);
        EXPECT_EQ(Folder(dllGetApplicationDataDir, ErrorCode::InstallDirUnreadable), "");
    }
    ::setenv("STRATOVA_APPDATA", ("/" + std::string(4076, 'x')).c_str(), 1);
    EXPECT_EQ(Folder(dllGetApplicationDataDir).size(), 4095U);
    EXPECT_EQ(dllGetApplicationDataDir(nullptr), ErrorCode::NullArgument);
}

TEST_F(Settings, MakerModeNeedsTheKeyThatIsSet) {
    const std::string makerSwitch = "[SOFTWARE\\Vantorel]\n{2B3A5545-58AD-40a7-ABA3-44BA060E63FC}=";
    EXPECT_FALSE(IsMakerModeEnabled());
    settings.EnableMakerMode();
    EXPECT_TRUE(IsMakerModeEnabled());
    SetProductValues("ServiceModeKey=ours\n" + settings.Read("registry.ini"));
    EXPECT_FALSE(IsMakerModeEnabled());
    SetProductValues("ServiceModeKey=ours\n" + makerSwitch + "ours");
    EXPECT_TRUE(IsMakerModeEnabled());
    SetProductValues("ServiceModeKey=ours\n" + makerSwitch + "OURS");
    EXPECT_FALSE(IsMakerModeEnabled());
    SetProductValues("ServiceModeKey=\n" + makerSwitch);
    EXPECT_FALSE(IsMakerModeEnabled());
}

}  // namespace
}  // namespace Vantorel::Stratova
