#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <memory>

#include "Common/Text.h"
#include "Core/link/MachineProfile.h"
#include "stratova/machine_profile.h"
#include "stratova/network.h"
#include "support/Outcome.h"
#include "support/TemporarySettings.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr std::string_view kFolder = "appdata/Vantorel/Stratova/";

Outcome Read(std::string_view text, bool addressProfile, std::vector<ProfileEntry>& entries) {
    return Attempt([&] { ReadProfileText(text, addressProfile, "p", entries); });
}

TEST(ProfileText, ReadsEntriesAndTellsTheLineThatIsNone) {
    struct Case {
        std::string text;
        bool addressProfile;
        std::vector<ProfileEntry> entries;
        Outcome outcome;
    };
    const std::string longName(32, 'n');
    const Case cases[] = {
        {"DNAME Axis1 COMMTYPE usb", false, {{"Axis1", LinkType::Usb, ""}}, kSuccess},
        {"\n  # drives\n\t DNAME A\tCOMMTYPE ETHERNET # first\r\nDNAME B COMMTYPE Usb extra\n",
         false,
         {{"A", LinkType::Ethernet, ""}, {"B", LinkType::Usb, ""}},
         kSuccess},
        {"DNAME A#B COMMTYPE ETHERNET", false, {}, Failure(ErrorCode::FileLineError, "p | 1")},
        {"DNAME A COMMTYPE ETHERNET\ndname B COMMTYPE USB",
         false,
         {{"A", LinkType::Ethernet, ""}},
         Failure(ErrorCode::FileLineError, "p | 2")},
        {"DNAME A COMMTYPE SERIAL", false, {}, Failure(ErrorCode::FileLineError, "p | 1")},
        {"DNAME " + longName + " COMMTYPE USB", false, {}, Failure(ErrorCode::FileLineError, "p | 1")},
        {"DNAME A COMMTYPE ETHERNET ADDRESS 10.0.0.1", true, {{"A", LinkType::Ethernet, "10.0.0.1"}}, kSuccess},
        {"DNAME A COMMTYPE ETHERNET", true, {}, Failure(ErrorCode::FileLineError, "p | 1")},
        {"DNAME A COMMTYPE ETHERNET ADDRESS " + std::string(256, '1'),
         true,
         {},
         Failure(ErrorCode::FileLineError, "p | 1")},
    };
    for (const Case& test : cases) {
        std::vector<ProfileEntry> entries;
        EXPECT_EQ(Read(test.text, test.addressProfile, entries), test.outcome) << test.text;
        EXPECT_EQ(entries, test.entries) << test.text;
    }
}

TEST(ProfileText, HoldsNoMoreEntriesThanTheTable) {
    std::string text;
    for (int i = 0; i <= 1024; ++i) {
        text += "DNAME C" + std::to_string(i) + " COMMTYPE USB\n";
    }
    std::vector<ProfileEntry> entries;
    EXPECT_EQ(Read(text, false, entries), Failure(ErrorCode::FileLineError, "p | 1025"));
    EXPECT_EQ(entries.size(), 1024U);
}

TEST(ProfileText, IsWrittenAsItIsRead) {
    const std::vector<ProfileEntry> entries = {{"A", LinkType::Ethernet, "10.0.0.1"}, {"B", LinkType::Usb, "x#1"}};
    EXPECT_EQ(WriteProfileText(entries, true),
              "\n#DRIVES\n\tDNAME\tA\tCOMMTYPE\tETHERNET\t\tADDRESS\t10.0.0.1\n"
              "\tDNAME\tB\tCOMMTYPE\tUSB\tADDRESS\tx#1\n\n");
    std::vector<ProfileEntry> read;
    EXPECT_EQ(Read(WriteProfileText(entries, false), false, read), kSuccess);
    EXPECT_EQ(read, (std::vector<ProfileEntry>{{"A", LinkType::Ethernet, ""}, {"B", LinkType::Usb, ""}}));
}

/// The caller's table, which is too large for the stack.
struct MachineProfiles : testing::Test {
    TemporarySettings settings;
    std::unique_ptr<MachineConfiguration> table = std::make_unique<MachineConfiguration>();

    std::string PathOf(std::string_view name) const { return settings.PathOf(std::string(kFolder).append(name)); }
    MachineConfiguration* Table() { return table.get(); }
};

TEST_F(MachineProfiles, AreEditedSavedAndReadBack) {
    EXPECT_EQ(Call(dllUtilMachineConfOpen, Table()), kSuccess);
    EXPECT_EQ(table->count, 0U);
    settings.Write(std::string(kFolder).append("profile.ipa"), "DNAME First COMMTYPE ETHERNET\n");
    EXPECT_EQ(Call(dllUtilMachineConfOpen, Table()), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfProfileAdd, Table(), std::string(31, 'x').c_str(), LinkType_Usb), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfProfileAdd, Table(), "Third", LinkType_Ethernet), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfProfileSet, Table(), 0, "Zeroth", LinkType_Usb), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfProfileRemove, Table(), 1), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfSave, Table()), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfClose, Table()), kSuccess);

    const auto reread = std::make_unique<MachineConfiguration>();
    EXPECT_EQ(Call(dllUtilMachineConfOpen, reread.get()), kSuccess);
    uint32_t count = 0;
    EXPECT_EQ(Call(dllUtilMachineConfProfileGetCount, reread.get(), &count), kSuccess);
    ASSERT_EQ(count, 2U);
    char name[32];
    uint32_t type = 0;
    EXPECT_EQ(Call(dllUtilMachineConfProfileGet, reread.get(), 1, name, &type), kSuccess);
    EXPECT_STREQ(name, "Third");
    EXPECT_EQ(type, uint32_t{LinkType_Ethernet});
    EXPECT_EQ(Call(dllUtilMachineConfProfileGet, reread.get(), 2, name, &type),
              Failure(ErrorCode::InvalidArgument, "Entry index is outside of valid bounds"));

    // With addresses the table goes to the address profile, which hides the other from then on.
    SetField(table->entries[0].address, "10.0.0.1");
    SetField(table->entries[1].address, "10.0.0.2");
    EXPECT_EQ(Call(dllUtilMachineConfSave, Table()), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfProfileSet, Table(), 1, "Changed", LinkType_Ethernet), kSuccess);
    EXPECT_EQ(Call(dllUtilMachineConfSave, Table()),
              Failure(ErrorCode::InvalidArgument,
                      "entry 1 (Changed): it has no address, but entry 0 has one, and an "
                      "address profile needs one in every entry"));
    EXPECT_EQ(Call(dllUtilMachineConfOpen, reread.get()), kSuccess);
    EXPECT_STREQ(reread->entries[1].address, "10.0.0.2");
    EXPECT_STREQ(reread->entries[1].name, "Third");
}

TEST_F(MachineProfiles, TakeOnlyNamesAndTypesThatTheFileCanHold) {
    EXPECT_EQ(Call(dllUtilMachineConfProfileAdd, Table(), "Good", LinkType_Ethernet), kSuccess);
    const std::string kBadName = "Invalid controller name specified";
    const std::string kBounds = "Entry index is outside of valid bounds";
    struct Case {
        Outcome outcome;
        Outcome expected;
    };
    const Case cases[] = {
        {Call(dllUtilMachineConfProfileAdd, Table(), "Type", 4),
         Failure(ErrorCode::InvalidArgument, "Invalid communication type specified")},
        {Call(dllUtilMachineConfProfileAdd, Table(), std::string(32, 'x').c_str(), LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileAdd, Table(), "", LinkType_Usb), Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileSet, Table(), 0, "a b", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileSet, Table(), 0, "a\tb", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileSet, Table(), 0, "a#b", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileSet, Table(), 0, "a\n", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        // The reader takes white space before a name as part of the gap before it.
        {Call(dllUtilMachineConfProfileSet, Table(), 0, "\vA", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileAdd, Table(), "\f", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBadName)},
        {Call(dllUtilMachineConfProfileSet, Table(), 1, "Later", LinkType_Usb),
         Failure(ErrorCode::InvalidArgument, kBounds)},
        {Call(dllUtilMachineConfProfileRemove, Table(), 0x80000000), Failure(ErrorCode::InvalidArgument, kBounds)},
        {Call(dllUtilMachineConfProfileAdd, nullptr, "Null", LinkType_Usb), Failure(ErrorCode::NullArgument)},
        {Call(dllUtilMachineConfProfileSet, Table(), 0, nullptr, LinkType_Usb), Failure(ErrorCode::NullArgument)},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.outcome, test.expected);
    }
    EXPECT_EQ(table->count, 1U);
    EXPECT_STREQ(table->entries[0].name, "Good");

    table->count = 1024;
    EXPECT_EQ(Call(dllUtilMachineConfProfileAdd, Table(), "Full", LinkType_Usb),
              Failure(ErrorCode::InvalidArgument, kBounds));
    table->count = 1025;
    EXPECT_EQ(Call(dllUtilMachineConfSave, Table()), Failure(ErrorCode::InvalidArgument, kBounds));
}

TEST_F(MachineProfiles, ARefusedSaveLeavesTheOldFileWhole) {
    const std::string old = "DNAME Old COMMTYPE USB\n";
    settings.Write(std::string(kFolder).append("profile.ipa"), old);
    EXPECT_EQ(Call(dllUtilMachineConfProfileAdd, Table(), "New", LinkType_Usb), kSuccess);
    const std::string folder = settings.PathOf(std::string(kFolder));
    ASSERT_EQ(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    EXPECT_EQ(Call(dllUtilMachineConfSave, Table()), Failure(ErrorCode::FileOpenFailed, PathOf("profile.ipa")));
    ::umount(folder.c_str());
    EXPECT_EQ(settings.Read(std::string(kFolder).append("profile.ipa")), old);
}

// Entries that a caller wrote into the table itself: a save that would write one of them refuses before the file is
// touched, since the next open could not read the file, and says which entry it is and why.
TEST_F(MachineProfiles, ASaveRefusesAnEntryThatTheFileCouldNotHold) {
    const std::string old = "DNAME Old COMMTYPE USB\n";
    settings.Write(std::string(kFolder).append("profile.ipa"), old);
    const std::string fullName(sizeof table->entries[0].name, 'n');
    const std::string fullAddress(sizeof table->entries[0].address, '1');
    const std::string kFieldEnd = "holds a blank, a tab, a line end or '#'";
    const struct {
        std::string_view name;
        uint32_t type;
        std::string_view address;
        bool addressProfile;  ///< whether the good entry before it has an address
        std::string refusal;
    } cases[] = {
        {"Two words", LinkType_Usb, "", false, "entry 1: its name " + kFieldEnd},
        {"", LinkType_Usb, "", false, "entry 1: its name is empty"},
        {"a#b", LinkType_Usb, "", false, "entry 1: its name " + kFieldEnd},
        {"\v", LinkType_Usb, "", false, "entry 1: its name begins with white space"},
        {fullName, LinkType_Usb, "", false, "entry 1: its name is longer than 31 characters"},
        {"", 4, "", false, "entry 1: its communication type 4 is neither 2 (Ethernet) nor 3 (USB)"},
        {"Type", 0, "", false, "entry 1 (Type): its communication type 0 is neither 2 (Ethernet) nor 3 (USB)"},
        {"Blank", LinkType_Ethernet, "10.0.0.2 x", true, "entry 1 (Blank): its address " + kFieldEnd},
        {"Hash", LinkType_Ethernet, "10.0.0.2#x", true, "entry 1 (Hash): its address " + kFieldEnd},
        {"Vertical", LinkType_Ethernet, "\v10.0.0.2", true, "entry 1 (Vertical): its address begins with white space"},
        {"Long", LinkType_Ethernet, fullAddress, true, "entry 1 (Long): its address is longer than 255 characters"},
        {"Missing", LinkType_Ethernet, "", true,
         "entry 1 (Missing): it has no address, but entry 0 has one, and an address profile needs one in every entry"},
        // A '|' would part the text into arguments of the message.
        {"a|b", LinkType_Ethernet, "", true,
         "entry 1: it has no address, but entry 0 has one, and an address profile needs one in every entry"},
    };
    for (const auto& [name, type, address, addressProfile, refusal] : cases) {
        table->count = 2;
        SetField(table->entries[0].name, "Good");
        table->entries[0].communicationType = LinkType_Ethernet;
        SetField(table->entries[0].address, addressProfile ? "10.0.0.1" : "");
        MachineProfileEntry& entry = table->entries[1];
        std::fill(std::begin(entry.name), std::end(entry.name), '\0');
        std::copy(name.begin(), name.end(), entry.name);
        entry.communicationType = type;
        std::fill(std::begin(entry.address), std::end(entry.address), '\0');
        std::copy(address.begin(), address.end(), entry.address);
        char errorText[STRATOVA_ERROR_TEXT_SIZE] = "";
        const ErrorCode code = dllUtilMachineConfSave(Table(), errorText);
        EXPECT_EQ(Outcome(code, errorText), Failure(ErrorCode::InvalidArgument, refusal)) << name;
        char message[STRATOVA_ERROR_MESSAGE_SIZE] = "";
        EXPECT_EQ(dllGetErrorMessage(code, errorText, message), ErrorCode::NoError);
        EXPECT_EQ(message, "Invalid argument specified: " + refusal) << name;
        EXPECT_EQ(settings.Read(std::string(kFolder).append("profile.ipa")), old) << name;
        EXPECT_FALSE(settings.Has(std::string(kFolder).append("addressProfile.ipa"))) << name;
    }

    // A name that fills its field is handed out as far as a name goes.
    std::copy(fullName.begin(), fullName.end(), table->entries[1].name);
    char name[33];
    std::fill(std::begin(name), std::end(name), '?');
    uint32_t type = 0;
    EXPECT_EQ(Call(dllUtilMachineConfProfileGet, Table(), 1, name, &type), kSuccess);
    EXPECT_EQ(std::string_view(name, 33), std::string(31, 'n') + '\0' + '?');
}

TEST(Ping, RunsTheSystemsPingForADottedAddressOnly) {
    TemporarySettings folder;
    const std::string script = folder.Write("bin/ping", "#!/bin/sh\necho \"$@\" >> " + folder.PathOf("called") + "\n");
    ::chmod(script.c_str(), 0700);
    ::setenv("PATH", (folder.PathOf("bin") + ":" + std::getenv("PATH")).c_str(), 1);
    EXPECT_EQ(Call(dllPing, "10.0.0.1"), kSuccess);
    EXPECT_EQ(Call(dllPing, " 10 . 0 .0. 1 and more"), kSuccess);
    EXPECT_EQ(Call(dllPing, "10.0.1"), Failure(ErrorCode::InvalidValue, "IPAddress"));
    EXPECT_EQ(Call(dllPing, "10,0,0,1"), Failure(ErrorCode::InvalidValue, "IPAddress"));
    EXPECT_EQ(Call(dllPing, "10.0.0.1; reboot"), kSuccess);
    EXPECT_EQ(folder.Read("called"), "-c 4 -- 10.0.0.1\n-c 4 -- 10.0.0.1\n-c 4 -- 10.0.0.1\n");
}

}  // namespace
}  // namespace Vantorel::Stratova
