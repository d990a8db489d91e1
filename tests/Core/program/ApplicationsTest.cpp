/*
 * Opens, closes and dumps object files through the exported functions, using the controllers of
 * the fixture and a temporary folder. An open turns the object text into a .bcx image beside it
 * and keeps the symbols in the slot of the controller and task. Later calls look in that slot, and
 * the XML dump also needs its validated flag, which an open leaves unset.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/link/EthernetFixture.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/programs.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;

const char* const kObject =
    "\t.ver\t\t200003\n"
    "\t.org\t\tp:$00000000\n"
    "0000008d \n"
    "\t.ln\t\t1,$00000001\n"
    "\t.file\t\t\t0,main.kv\n";

// The version 200003 is 0x30D43, stored lowest byte first as 43 0d 03 00, and the code word 0x8d
// ends the image in the same byte order. The lengths are given because a plain literal would stop
// at its first zero byte.
const std::string kImage = std::string("\x43\x0d\x03\x00", 4) + std::string("\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0", 16) +
                           std::string("\x8d\0\0\0", 4);

struct Applications : EthernetControllers {
    Testing::TemporaryFolder folder;

    bool Loaded(uint32_t controller, uint32_t task) { return IsTaskLoaded(controller, task); }
};

TEST_F(Applications, OpenWritesTheImageAndKeepsTheSymbols) {
    const std::string object = folder.Write("prog.BCO", kObject);
    // Quotes around the path are accepted and do not reach the stored file name. The extension may
    // be in capitals; the image still gets a lower-case one.
    EXPECT_EQ(Call(dllOpenApplication, 0, 5, ("\"" + object + "\"").c_str()), kSuccess);
    EXPECT_EQ(folder.Read("prog.bcx"), kImage);
    ASSERT_TRUE(Loaded(0, 5));
    EXPECT_EQ(FindTaskSlot(0, 5)->applicationFileName, object);
    EXPECT_EQ(FindTaskSlot(0, 5)->symbols.FindLineForProgramCounter(1), 1);

    // Nothing is known to match the controller yet.
    char* xml = nullptr;
    EXPECT_EQ(Call(dllDumpReferencesXmlString, 0, 5, &xml), Failure(ErrorCode::ProgramNotLoaded, "5"));
    // Setting the flag by hand takes the place of a comparison with the controller.
    FindTaskSlot(0, 5)->validated = true;
    EXPECT_EQ(Call(dllDumpReferencesXmlString, 0, 5, &xml), kSuccess);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(std::string_view(xml).starts_with("<data>\n\t<refs>\n\t\t<line line=\"1\" statement=\"1\""));
    // The text goes back through this call, which takes the address of the pointer and accepts a
    // null one.
    EXPECT_EQ(Call(dllFreeReferecesXmlString, &xml), kSuccess);
    EXPECT_EQ(Call(dllFreeReferecesXmlString, static_cast<char**>(nullptr)), kSuccess);

    EXPECT_EQ(Call(dllCloseApplication, 0, 5), kSuccess);
    EXPECT_FALSE(Loaded(0, 5));
    EXPECT_EQ(Call(dllCloseApplication, 0, 6), Failure(ErrorCode::TaskOutOfBounds, "6"));
}

TEST_F(Applications, FailedOpensLeaveTheSlotAsTheyFoundItOrEmpty) {
    const std::string good = folder.Write("good.bco", kObject);
    ASSERT_EQ(Call(dllOpenApplication, 0, 1, good.c_str()), kSuccess);
    FindTaskSlot(0, 1)->validated = true;

    // A wrong extension and a missing file are found before the slot is touched, so the old
    // program and its flag survive.
    EXPECT_EQ(Call(dllOpenApplication, 0, 1, folder.Write("prog.bas", kObject).c_str()),
              Failure(ErrorCode::WrongFileExtension, ".bco"));
    EXPECT_EQ(Call(dllOpenApplication, 0, 1, folder.PathOf("none.bco").c_str()),
              Failure(ErrorCode::FileOpenFailed, folder.PathOf("none.bco")));
    ASSERT_TRUE(Loaded(0, 1));
    EXPECT_TRUE(FindTaskSlot(0, 1)->validated);

    // The new addresses must never be taken for the old program's: the slot is empty and not validated.
    EXPECT_EQ(Call(dllOpenApplication, 0, 1, folder.Write("bad.bco", std::string(kObject) + " 1\n").c_str()),
              Failure(ErrorCode::FileCorrupt, ".bcx"));
    EXPECT_FALSE(Loaded(0, 1));
    EXPECT_FALSE(AreSymbolsValidated(0, 1));
    EXPECT_EQ(folder.Read("bad.bcx"), "");

    // Opening the good file again does not bring back the flag that was set above.
    ASSERT_EQ(Call(dllOpenApplication, 0, 1, good.c_str()), kSuccess);
    EXPECT_FALSE(AreSymbolsValidated(0, 1));
    EXPECT_EQ(Call(dllOpenApplication, 0, 1, folder.Write("old.bco", ".ver 200002\n").c_str()),
              Failure(ErrorCode::CompilerVersionMismatch));
    EXPECT_FALSE(Loaded(0, 1));

    folder.Write("locked.bcx/x", "");  // a folder where the image would go
    EXPECT_EQ(Call(dllOpenApplication, 0, 1, folder.Write("locked.bco", kObject).c_str()),
              Failure(ErrorCode::FileCreateFailed, folder.PathOf("locked.bcx")));
    EXPECT_FALSE(Loaded(0, 1));
}

TEST_F(Applications, GuardsComeBeforeAnyFile) {
    const std::string object = folder.Write("prog.bco", kObject);
    // The object file is good, so these failures come from the numbers. Controller 1024 is out of
    // range, while 7 is in range but not connected.
    EXPECT_EQ(Call(dllOpenApplication, 1024, 0, object.c_str()), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllOpenApplication, 0, 6, object.c_str()), Failure(ErrorCode::TaskOutOfBounds, "6"));
    EXPECT_EQ(Call(dllOpenApplication, 7, 0, object.c_str()), Failure(ErrorCode::ControllerNotConnected, "7"));
    EXPECT_EQ(Call(dllOpenApplication, 0, 0, nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_FALSE(folder.Has("prog.bcx"));
}

TEST_F(Applications, AnImmediateOpenOnlyWritesTheImage) {
    EXPECT_EQ(Call(dllOpenImmediateApplication, folder.Write("line.bco", kObject).c_str()), kSuccess);
    EXPECT_EQ(folder.Read("line.bcx"), kImage);
    EXPECT_FALSE(Loaded(0, kImmediateSlot));
}

TEST_F(Applications, DumpsGoToTheCurrentFolderForEveryLoadedTask) {
    ASSERT_EQ(Call(dllOpenApplication, 1, 5, folder.Write("prog.bco", kObject).c_str()), kSuccess);
    Testing::TemporaryFolder dumps;
    ASSERT_EQ(chdir(dumps.Path().c_str()), 0);
    // The dumps do not need the validated flag, which this test leaves unset. Their names carry
    // controller 1 and task 5 but no folder, so chdir decides where they go.
    EXPECT_EQ(Call(dllDumpAllReferences), kSuccess);
    EXPECT_EQ(dumps.Files(), (std::vector<std::string>{"AddressMap1_5.dmp", "GlbDefMap1_5.dmp", "LineMap1_5.dmp",
                                                       "RefList1_5.dmp", "StructDefMap1_5.dmp", "TypeDefMap1_5.dmp"}));
    EXPECT_EQ(dumps.Read("TypeDefMap1_5.dmp"), "Number of Keys processed was 0");

    Testing::TemporaryFolder blocked;
    // A folder of that name keeps the dump file from being opened.
    blocked.Write("GlbDefMap1_5.dmp/x", "");
    ASSERT_EQ(chdir(blocked.Path().c_str()), 0);
    EXPECT_EQ(Call(dllDumpAllReferences), Failure(ErrorCode::FileOpenFailed, "GlbDefMap1_5.dmp"));
    EXPECT_TRUE(blocked.Has("RefList1_5.dmp"));
    // The current folder belongs to the whole process, so without this the tests that follow would
    // run inside a temporary folder.
    ASSERT_EQ(chdir("/"), 0);
}

}  // namespace
}  // namespace Vantorel::Stratova
