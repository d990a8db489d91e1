#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Core/link/EthernetFixture.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/archive.h"
#include "stratova/calibration.h"
#include "stratova/console.h"
#include "stratova/machine_profile.h"
#include "stratova/parameter_files.h"
#include "stratova/programs.h"
#include "support/SmallFileSystem.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr std::string_view kFolder = "appdata/Vantorel/Stratova/";

/// New content of several pages, so that what an overwrite in place frees of the old file's single page cannot hold
/// it: such a write would lose the old content and still fail.
constexpr size_t kLarge = 12000;

/// A table of this many lines.
std::string Lines(size_t count, const std::function<std::string(size_t)>& line) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += line(i);
    }
    return text;
}

const char* const kObject = "\t.ver\t\t200003\n\t.org\t\tp:$00000000\n0000008d \n\t.ln\t\t1,$00000001\n";

Outcome Console(const std::string& line) {
    std::string result(STRATOVA_CONSOLE_RESULT_SIZE, '\0');
    uint32_t code = 12345;
    ExecuteSystemCommand(line.c_str(), result.data(), &code);
    return {static_cast<ErrorCode>(code), code == 0 ? "" : result.c_str()};
}

/// An export or console line that writes a file, run in a folder that refuses new content. `kept` is the file
/// that must keep its bytes; outcome texts name the folder as "{}".
struct Writer {
    std::string name;
    std::map<std::string, std::string> files;
    std::string kept;
    std::function<Outcome()> write;
    Outcome onFullDisk;
    Outcome onReadOnlyFolder;
    std::function<void()> prepare = [] {};
};

/// Controller 0 with a FlashConfig memory and an archive file, and a small file system over the folder of the
/// profiles, which is also the working folder of each case.
struct RefusedWrites : EthernetControllers {
    void SetUp() override {
        ClearAllSymbols();
        EthernetControllers::SetUp();
        simulator.With(0, [](Simulator::ControllerModel& model) {
            model.driveData.devices[1023].infoItems[96] = kLarge;  // the FlashConfig capacity in bytes
            model.driveData.devices[1023].driveFlashConfig = std::string(kLarge, 'c');
            model.archives[1023].files["kept.dat"] = {.bytes = std::string(kLarge, 'r')};
        });
    }
    void TearDown() override { ClearAllSymbols(); }

    std::string Folder() const { return settings.PathOf(std::string(kFolder)); }
    std::string Read(std::string_view name) const { return settings.Read(std::string(kFolder).append(name)); }
};

TEST_F(RefusedWrites, EveryWriterReportsTheRefusalAndKeepsTheOldFile) {
    const std::string folder = Folder();
    std::unique_ptr<MachineConfiguration> table = std::make_unique<MachineConfiguration>();
    ParameterFile* parameters = nullptr;
    ASSERT_EQ(Call(dllParameterFileGetDefault, &parameters), kSuccess);
    uint32_t count = 0;
    CompileErrorRecord* records = nullptr;

    // Overwriting and appending both keep the old file until the whole new one is on the disk.
    const auto retrieve = [&](const char* name, uint32_t mode) {
        return Writer{name,
                      {{"kept.dat", "old copy"}},
                      "kept.dat",
                      [&folder, mode] { return Call(dllRetreiveFromArchive, 0, "kept.dat", folder.c_str(), mode); },
                      Failure(ErrorCode::FileTransferFailed, "{}kept.dat"),
                      Failure(ErrorCode::FileOpenFailed, "{}kept.dat")};
    };
    const Writer writers[] = {
        {"a parameter file",
         {{"machine.xml", "old parameters"}},
         "machine.xml",
         [&] { return Call(dllParameterFileSave, parameters, "machine.xml"); },
         Failure(ErrorCode::FileCreateFailed, "machine.xml"),
         Failure(ErrorCode::FileCreateFailed, "machine.xml")},
        {"the profile",
         {{"profile.ipa", "DNAME Old COMMTYPE USB\n"}},
         "profile.ipa",
         [&] {
             EXPECT_EQ(Call(dllUtilMachineConfOpen, table.get()), kSuccess);
             for (size_t i = 0; i < kLarge / 30; ++i) {
                 const std::string name = "New" + std::to_string(i);
                 EXPECT_EQ(Call(dllUtilMachineConfProfileAdd, table.get(), name.c_str(), LinkType_Usb), kSuccess);
             }
             return Call(dllUtilMachineConfSave, table.get());
         },
         Failure(ErrorCode::FileOpenFailed, "{}profile.ipa"),
         Failure(ErrorCode::FileOpenFailed, "{}profile.ipa")},
        retrieve("a file retrieved from the controller", 1),
        retrieve("a file appended to from the controller", 2),
        {"a calibration table",
         {{"axis.cal",
           ":START 1\r\n" + Lines(kLarge / 8, [](size_t i) { return fmt::format("{} 0\r\n", i); }) + ":END\r\n"},
          {"axis.cx1", "old table"}},
         "axis.cx1",
         [&] { return Call(dllProcessAxisCalFile, "axis.cal"); },
         Failure(ErrorCode::FileCreateFailed, "{}axis.cx1"),
         Failure(ErrorCode::FileCreateFailed, "{}axis.cx1")},
        {"a cam table",
         {{"axis.cam", fmt::format("NumPoints {}\nMasterUnit UNIT\nSlaveUnit STEP\n", kLarge / 16) +
                           Lines(kLarge / 16, [](size_t i) { return fmt::format("{} {} 10\n", i + 1, i + 1); })},
          {"axis.cmx", "old cam"}},
         "axis.cmx",
         [&] { return Call(dllProcessCamFile, "axis.cam"); },
         Failure(ErrorCode::FileCreateFailed, "{}axis.cmx"),
         Failure(ErrorCode::FileCreateFailed, "{}axis.cmx")},
        {"the FlashConfig memory",
         {{"flash.bin", "old memory"}},
         "flash.bin",
         [&] { return Console("FLASHCONFIG 0 READ flash.bin"); },
         Failure(ErrorCode::OutOfMemory),
         Failure(ErrorCode::FileOpenFailed, "flash.bin")},
        {"a memory dump",
         {{"memory.txt", "old dump"}},
         "memory.txt",
         [&] { return Console("DUMPMEMORY 0 0 6000 memory.txt"); },
         Failure(ErrorCode::FileCreateFailed, "memory.txt"),
         Failure(ErrorCode::FileOpenFailed, "memory.txt")},
        {"a scope dump",
         {{"scope.txt", "old dump"}},
         "scope.txt",
         [&] { return Console("DUMPSCOPEDATA 0 3000 scope.txt"); },
         Failure(ErrorCode::FileCreateFailed, "scope.txt"),
         Failure(ErrorCode::FileOpenFailed, "scope.txt")},
        {"a program image",
         {{"prog.bco", kObject}},
         "prog.bco",
         [&] { return Call(dllOpenApplication, 0, 0, "prog.bco"); },
         Failure(ErrorCode::FileCreateFailed, "prog.bcx"),
         Failure(ErrorCode::FileCreateFailed, "prog.bcx")},
        {"the symbol dumps",
         {{"prog.bco", kObject}},
         "prog.bco",
         [&] { return Call(dllDumpAllReferences); },
         Failure(ErrorCode::FileOpenFailed, "RefList0_0.dmp"),
         Failure(ErrorCode::FileOpenFailed, "RefList0_0.dmp"),
         [&] { EXPECT_EQ(Call(dllOpenApplication, 0, 0, "prog.bco"), kSuccess); }},
        // An earlier run's records, which a run that cannot write over them must not report as its own.
        {"a compile",
         {{"prog.kv", "PROGRAM\nEND PROGRAM\n"}, {"progComp.err", "  1|  0|\n\n1|prog.kv|1|SYNTAX|earlier|\n"}},
         "prog.kv",
         [&] { return Call(dllCompile, "prog.kv", 1, &count, &records, nullptr); },
         Failure(ErrorCode::BuildErrors, "prog.kv"),
         Failure(ErrorCode::FileOpenFailed, "progComp.err")},
        {"an assembly",
         {{"prog.bcm", "\torg\tp:\n\t\tnop\n"}, {"prog.bco", "old object"}},
         "prog.bco",
         [&] { return Call(dllAssemble, "prog.bcm", 1, &count); },
         Failure(ErrorCode::AssemblerFailed),
         Failure(ErrorCode::FileOpenFailed, "progAsm.err")},
    };
    for (const Refusal refusal : {Refusal::DiskFull, Refusal::ReadOnly}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(writer.name + " on " + NameOf(refusal));
            const SmallFileSystem small(folder);
            for (const auto& [name, bytes] : writer.files) {
                settings.Write(std::string(kFolder).append(name), bytes);
            }
            ASSERT_EQ(::chdir(folder.c_str()), 0);
            writer.prepare();
            small.Refuse(refusal);

            Outcome expected = refusal == Refusal::DiskFull ? writer.onFullDisk : writer.onReadOnlyFolder;
            expected.text = fmt::format(fmt::runtime(expected.text), folder);
            EXPECT_EQ(writer.write(), expected);
            EXPECT_EQ(Read(writer.kept), writer.files.at(writer.kept));
            dllFreeCompileErrors(&records, nullptr);
            records = nullptr;
            ClearAllSymbols();
            ASSERT_EQ(::chdir("/"), 0);
        }
    }
    dllParameterFileClose(parameters, nullptr);
}

}  // namespace
}  // namespace Vantorel::Stratova
