/*
 * Runs the library's archive calls against a simulated controller and checks both ends: the files
 * in the simulator's model and those in a temporary folder. Tests reach into the model to plant
 * files, set a capacity or switch on a failure before they make a call. That state and the log of
 * executed commands last through a test, so the order of steps matters: a failure stays on until a
 * later line takes it off. The last test needs no controller, since it only packs and unpacks the
 * words that hold name, date and time.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

#include <csignal>
#include <ctime>
#include <set>
#include <string>

#include "Core/link/EthernetFixture.h"
#include "Core/requests/ArchiveRecords.h"
#include "stratova/archive.h"
#include "support/Outcome.h"
#include "support/ProgressWatcher.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

/// Controller 0 with a chain of axes 0 to 2, and a folder of PC files.
struct Archive : EthernetControllers {
    TemporaryFolder folder;

    void SetUp() override {
        EthernetControllers::SetUp();
        // The axis masks lie in shared space, so the lock is held while this one is written. Bits
        // 0, 1 and 2 make axes 0 to 2 reachable; the refusal of axis 5 further down rests on its
        // bit being clear.
        const SharedSpaceLock lock;
        ControllerAxisMasks()[0] = 0b111;
    }
    // Hands `change` the archive of one device, inside the simulator's own access to the model,
    // and passes its result on. The return type is plain `auto`, so callers get a copy and never a
    // reference into the model. Device 1023 is the controller's own archive, smaller numbers are
    // axes.
    template <class Change>
    auto WithArchive(uint16_t device, Change&& change) {
        return simulator.With(0, [&](Simulator::ControllerModel& model) { return change(model.archives[device]); });
    }
    // Counts the commands that the controller has run so far. Tests compare it before and after a
    // call to prove how much was sent.
    size_t CommandCount() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return model.executed.size(); });
    }
    // Makes 123 bytes that differ from one another, because 37 is odd and the values wrap at 256:
    // 200, 237, 18 and so on. The length is 30 words and 3 bytes, so the last word is only partly
    // used and a transfer that rounds to whole words would show.
    static std::string RaggedBytes() {
        std::string bytes;
        for (int i = 0; i < 123; ++i) {
            bytes += static_cast<char>(i * 37 + 200);
        }
        return bytes;
    }
};

const std::string kName = "Größe-ü.bin";  // 13 bytes, most above 0x7F

TEST_F(Archive, ARaggedBinaryFileGoesToTheControllerAndAnAxisAndComesBackInEveryMode) {
    const std::string bytes = RaggedBytes();
    const std::string path = folder.Write("in/" + kName, bytes);
    // 2026-03-04, a Wednesday, 13:07 local time.
    std::tm local{.tm_min = 7, .tm_hour = 13, .tm_mday = 4, .tm_mon = 2, .tm_year = 126, .tm_isdst = -1};
    // With tm_isdst at -1, mktime finds out by itself whether daylight time applies, so the local
    // clock reads 13:07 in whatever zone the test runs.
    const std::time_t when = std::mktime(&local);
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);

    simulator.SetFaults(0, {.delay = 1, .delayBy = std::chrono::milliseconds(5)});
    ProgressWatcher watcher;
    // 1023 is the controller itself and 2 an axis behind it. Both passes save the same name, which
    // works because each device has an archive of its own.
    for (const uint32_t axis : {1023U, 2U}) {
        EXPECT_EQ(Call(dllSaveToArchiveAxis, 0, axis, path.c_str(), 0x12345, 1), kSuccess);
        // The call for an axis must leave the routing as it found it, or the next unrouted command
        // would land on that axis.
        EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
        const Simulator::ArchiveFile saved =
            WithArchive(static_cast<uint16_t>(axis), [&](auto& archive) { return archive.files.at(kName); });
        EXPECT_EQ(saved.bytes, bytes);
        // The caller's attributes keep their low 16 bits and move to the upper half: 0x12345
        // becomes 0x2345. The lower half holds the system attributes, 0xA here, and the listing
        // below splits the two again.
        EXPECT_EQ(saved.attributes, 0x2345000AU);
        // The date word packs years since 2000, month from 1 and day: tm_year 126 gives 26, and
        // tm_mon 2 gives 3. The time word holds weekday, hour on the 24-hour clock and minute,
        // with Wednesday as 3.
        EXPECT_EQ(saved.dateWord, 26U << 16 | 3 << 8 | 4);
        EXPECT_EQ(saved.timeWord, 3U << 16 | 13 << 8 | 7);

        ArchiveDirectoryEntry* entries = nullptr;
        int32_t count = -1;
        ASSERT_EQ(Call(dllGetArchiveDirectoryAxis, 0, axis, &entries, &count), kSuccess);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(std::string(entries[0].name), kName);
        EXPECT_EQ(entries[0].size, 123U);
        EXPECT_EQ(entries[0].userAttributes, 0x2345U);
        EXPECT_EQ(entries[0].systemAttributes, 0xAU);
        // The listing turns the words back into a full year and a 12-hour clock, so the stored
        // hour 13 comes out as 1 and the half of the day goes into amPm.
        EXPECT_EQ((std::array{entries[0].year, entries[0].month, entries[0].day, entries[0].dayOfWeek, entries[0].hour,
                              entries[0].minute}),
                  (std::array<uint32_t, 6>{2026, 3, 4, 3, 1, 7}));
        EXPECT_EQ(std::string(entries[0].amPm), "PM");
        // The library allocates the list, so it goes back through the library with its count. The
        // null shows that the error text may be left out.
        EXPECT_EQ(dllFreeArchiveDirectoryAllocation(entries, count, nullptr), ErrorCode::NoError);

        const std::string out = folder.Path() + "/out" + std::to_string(axis);
        ::mkdir(out.c_str(), 0700);
        // The order counts: mode 0 refuses a file that exists, so it has to come first. The folder
        // is passed with two slashes at its end, and the file must still land directly in it.
        for (const uint32_t mode : {0U, 1U, 2U}) {
            EXPECT_EQ(Call(dllRetreiveFromArchiveAxis, 0, axis, kName.c_str(), (out + "//").c_str(), mode), kSuccess);
        }
        // Mode 1 overwrote what mode 0 made, and mode 2 appended to it.
        EXPECT_EQ(folder.Read("out" + std::to_string(axis) + "/" + kName), bytes + bytes);
    }
    EXPECT_EQ(watcher.Stop(), (std::set<uint32_t>{0, 1, 2, 3}));
    // Axis 1 was never addressed, so a file found there would mean that a transfer had gone to the
    // wrong device.
    EXPECT_EQ(WithArchive(1, [](auto& archive) { return archive.files.size(); }), 0U);
}

TEST_F(Archive, AnEmptyFileSystemListsAsNothing) {
    // Starts as a non-null address that is never followed, so the null found afterwards must have
    // been written by the call. The count of -1 serves the same end.
    ArchiveDirectoryEntry* entries = reinterpret_cast<ArchiveDirectoryEntry*>(this);
    int32_t count = -1;
    EXPECT_EQ(Call(dllGetArchiveDirectory, 0, &entries, &count), kSuccess);
    EXPECT_EQ(entries, nullptr);
    EXPECT_EQ(count, 0);
    char text[STRATOVA_ERROR_TEXT_SIZE] = "stale";
    // Freeing an empty listing succeeds and also clears the text, so a message from an earlier
    // call can't be taken for a new one.
    EXPECT_EQ(dllFreeArchiveDirectoryAllocation(nullptr, 0, text), ErrorCode::NoError);
    EXPECT_EQ(std::string(text), "");
    EXPECT_EQ(Call(dllGetArchiveDirectory, 0, &entries, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(Archive, AnEmptyAndATenByteFileTakeTheWordsTheyNeed) {
    for (const std::string& bytes : {std::string(), std::string("0123456789")}) {
        const std::string path = folder.Write("f" + std::to_string(bytes.size()), bytes);
        // Empties the log, so that the indexes below count from this save's first command.
        simulator.With(0, [](Simulator::ControllerModel& model) { model.executed.clear(); });
        EXPECT_EQ(Call(dllSaveToArchive, 0, path.c_str(), 0, 0), kSuccess);
        const auto calls = simulator.With(0, [](Simulator::ControllerModel& model) { return model.executed; });
        // Open, the name in one packet, the time, and the data in one packet when there is any.
        ASSERT_EQ(calls.size(), bytes.empty() ? 3U : 4U);
        // The third argument equals the number of commands that follow the open: 2 for the empty
        // file, 3 for the ten bytes. The fourth is the size in bytes.
        EXPECT_EQ(calls[0].arguments, (std::array<uint32_t, 6>{1, 8, 2 + (bytes.empty() ? 0U : 1U),
                                                               static_cast<uint32_t>(bytes.size()), 0, 0}));
        if (!bytes.empty()) {
            // Bytes fill a word from its low end: "0123" has the codes 0x30 to 0x33 and becomes
            // 0x33323130. The last two bytes give 0x3938, and the rest of the packet is zero.
            EXPECT_EQ(calls[3].arguments, (std::array<uint32_t, 6>{0x33323130, 0x37363534, 0x3938, 0, 0, 0}));
        }
    }
}

TEST_F(Archive, TheControllerRefusesWhatItCannotStore) {
    const std::string path = folder.Write("big.dat", std::string(100, 'x'));
    // One byte less than the file needs, so the refusal comes at the tightest capacity that fails.
    WithArchive(1023, [](auto& archive) { archive.capacity = 99; });
    EXPECT_EQ(Call(dllSaveToArchive, 0, path.c_str(), 0, 0), Failure(ErrorCode::FileSystemFull));
    WithArchive(1023, [](auto& archive) { archive.capacity = 1000; });
    EXPECT_EQ(Call(dllSaveToArchive, 0, path.c_str(), 0, 0), kSuccess);
    // A save doesn't replace a file of the same name; it has to be erased first.
    EXPECT_EQ(Call(dllSaveToArchive, 0, path.c_str(), 0, 0), Failure(ErrorCode::FileAlreadyExists));
    // The stored file must go before the next attempt, or the save would stop at FileAlreadyExists
    // and never reach the count that countSkew upsets.
    WithArchive(1023, [](auto& archive) {
        archive.files.clear();
        archive.countSkew = 4;
    });
    EXPECT_EQ(Call(dllSaveToArchive, 0, path.c_str(), 0, 0), Failure(ErrorCode::FileTransferFailed));
    // While the controller compacts its file system, every operation ends with its first answer.
    WithArchive(1023, [](auto& archive) { archive.optimizing = true; });
    ArchiveDirectoryEntry* entries = nullptr;
    int32_t count = 0;
    ArchiveDirectoryEntry info{};
    uint32_t status[2] = {};
    const std::function<Outcome()> calls[] = {
        [&] { return Call(dllSaveToArchive, 0, path.c_str(), 0, 0); },
        [&] { return Call(dllRetreiveFromArchive, 0, "big.dat", folder.Path().c_str(), 1); },
        [&] { return Call(dllGetArchiveDirectory, 0, &entries, &count); },
        [&] { return Call(dllOptimizeArchive, 0); },
        [&] { return Call(dllEraseArchive, 0); },
        [&] { return Call(dllEraseArchiveFile, 0, "big.dat"); },
        [&] { return Call(dllGetArchiveFileInfo, 0, "big.dat", &info); },
        [&] { return Call(dllGetArchiveStatus, 0, status); },
    };
    for (const auto& call : calls) {
        const size_t before = CommandCount();
        EXPECT_EQ(call(), Failure(ErrorCode::OptimizeInProgress));
        // One more command, no more: the call must stop at the first refusal and not go on with
        // names or data.
        EXPECT_EQ(CommandCount(), before + 1);
    }
    // The refused retrieve was in overwrite mode with this folder as its target, and it may leave
    // no extra file behind.
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"big.dat"}));
}

TEST_F(Archive, NamesAndPathsThatCannotWorkAreRefusedBeforeAnythingIsSent) {
    const std::string longName(30, 'n');
    // The file really exists, so the save can fail only over the length of its name and not
    // because it can't be opened.
    const std::string longPath = folder.Write(longName, "x");
    const std::string out = folder.Path();
    const std::string otherCase = "N" + longName.substr(0, 20);
    struct Case {
        Outcome outcome;
        std::function<Outcome()> call;
    };
    // The calls are only stored here and run in the loop below, after the file for the mode 0 row
    // has been written. Some rows also fix which check comes first: controller 1024 together with
    // the bad mode 3 reports the controller. Option 0xFFFFFFFF appears as -1 in the text, so it is
    // printed as a signed number.
    const Case cases[] = {
        {Failure(ErrorCode::FileNameTooLong, longName),
         [&] { return Call(dllSaveToArchive, 0, longPath.c_str(), 0, 0); }},
        {Failure(ErrorCode::FileOpenFailed, out + "/none"),
         [&] { return Call(dllSaveToArchive, 0, (out + "/none").c_str(), 0, 0); }},
        {Failure(ErrorCode::FileOpenFailed, out), [&] { return Call(dllSaveToArchive, 0, out.c_str(), 0, 0); }},
        {Failure(ErrorCode::FileNameTooLong, longName),
         [&] { return Call(dllRetreiveFromArchive, 0, longName.c_str(), out.c_str(), 1); }},
        {Failure(ErrorCode::FileOpenFailed, out + "/../x"),
         [&] { return Call(dllRetreiveFromArchive, 0, "../x", out.c_str(), 1); }},
        {Failure(ErrorCode::FileOpenFailed, out + "/a\\b"),
         [&] { return Call(dllRetreiveFromArchive, 0, "a\\b", out.c_str(), 1); }},
        {Failure(ErrorCode::FileAlreadyExists),
         [&] { return Call(dllRetreiveFromArchive, 0, otherCase.c_str(), out.c_str(), 0); }},
        {Failure(ErrorCode::FileOpenFailed, out + "/missing/f"),
         [&] { return Call(dllRetreiveFromArchive, 0, "f", (out + "/missing").c_str(), 1); }},
        {Failure(ErrorCode::InvalidFileSystemOption, "3"),
         [&] { return Call(dllRetreiveFromArchive, 0, "f", out.c_str(), 3); }},
        {Failure(ErrorCode::InvalidFileSystemOption, "-1"),
         [&] { return Call(dllRetreiveFromArchive, 0, "f", out.c_str(), 0xFFFFFFFF); }},
        {Failure(ErrorCode::FileNameTooLong, longName), [&] { return Call(dllEraseArchiveFile, 0, longName.c_str()); }},
        {Failure(ErrorCode::ControllerOutOfBounds, "1024"),
         [&] { return Call(dllRetreiveFromArchive, 1024, "f", out.c_str(), 3); }},
        {Failure(ErrorCode::AxisNotOnChain, "5"),
         [&] {
             uint32_t status[2];
             return Call(dllGetArchiveStatusAxis, 0, 5, status);
         }},
    };
    folder.Write("n" + longName.substr(0, 20), "mine");  // found as the destination in another case
    for (const Case& test : cases) {
        EXPECT_EQ(test.call(), test.outcome);
    }
    EXPECT_EQ(CommandCount(), 0U);
    // The two files are the ones written above; a refused retrieve that had created its target
    // would make a third.
    EXPECT_EQ(folder.Files().size(), 2U);
}

TEST_F(Archive, AFailedRetrieveLeavesTheFolderAsItWas) {
    // The content is 42 bytes, or 11 words, so it can't arrive in one packet of six words and a
    // failure can strike between two fetches.
    WithArchive(1023,
                [](auto& archive) { archive.files["data"].bytes = "new content, and more than six words of it"; });
    folder.Write("data", "old");
    // Checks names as well as content, so a partial or temporary file left in the folder fails the
    // test too.
    const auto unchanged = [&] {
        EXPECT_EQ(folder.Files(), (std::vector<std::string>{"data"}));
        EXPECT_EQ(folder.Read("data"), "old");
    };
    // Mode 0 is left out, because "data" already exists and that mode would refuse it before any
    // transfer.
    for (const uint32_t mode : {1U, 2U}) {
        EXPECT_EQ(Call(dllRetreiveFromArchive, 0, "other", folder.Path().c_str(), mode),
                  Failure(ErrorCode::FileNotOnController, "other"));
        unchanged();
        WithArchive(1023, [](auto& archive) { archive.countSkew = 1; });
        EXPECT_EQ(Call(dllRetreiveFromArchive, 0, "data", folder.Path().c_str(), mode),
                  Failure(ErrorCode::FileTransferFailed));
        unchanged();
        WithArchive(1023, [](auto& archive) { archive.countSkew = 0; });
    }
    // The link fails in mid-transfer: the controller has lost track of the exchange.
    // Open, its answer, the name, its answer and the first data fetch go through.
    simulator.SetFaults(0, {.replyCodes = {0x5555}, .replyCodesAfter = 5});
    // Tried in append mode, where bytes written as they arrive would already have changed the old
    // file. Only the code is compared.
    EXPECT_EQ(Call(dllRetreiveFromArchive, 0, "data", folder.Path().c_str(), 2).code, ErrorCode::EthernetOutOfOrder);
    unchanged();
    simulator.SetFaults(0, {});

    // The whole file came, but the disk takes only a few bytes of it.
    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // Only the soft limit drops to 4 bytes. The hard limit stays, because an ordinary process
    // could not raise it again afterwards.
    const rlimit tiny{4, unlimited.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error that the library can report.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // The outcome is kept and compared after the limit is lifted, since the limit holds for the
    // whole process and would also cut a test report written to a file.
    const Outcome full = Call(dllRetreiveFromArchive, 0, "data", folder.Path().c_str(), 1);
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(full, Failure(ErrorCode::FileTransferFailed, folder.PathOf("data")));
    unchanged();

    // The same append now succeeds, which shows that the failures above left neither the link nor
    // the file in a bad state.
    EXPECT_EQ(Call(dllRetreiveFromArchive, 0, "data", folder.Path().c_str(), 2), kSuccess);
    EXPECT_EQ(folder.Read("data"), "oldnew content, and more than six words of it");
}

TEST_F(Archive, FileInformationStatusAndErasure) {
    WithArchive(1023, [](auto& archive) {
        // Fields are content, attributes, date word and time word. 0x00070008 splits into user 7
        // and system 8, the date is 2009-12-31, and weekday 7 must be read as 0.
        archive.files["a"] = {"12345", 0x00070008, 9U << 16 | 12 << 8 | 31, 7U << 16 | 0 << 8 | 15};
        archive.files["b"] = {"xy", 8, 0, 12U << 8};
        archive.capacity = 100;
    });
    ArchiveDirectoryEntry info{};
    EXPECT_EQ(Call(dllGetArchiveFileInfo, 0, "a", &info), kSuccess);
    EXPECT_EQ(std::string(info.name), "a");
    EXPECT_EQ((std::array{info.size, info.userAttributes, info.systemAttributes, info.year, info.month, info.day,
                          info.dayOfWeek, info.hour, info.minute}),
              (std::array<uint32_t, 9>{5, 7, 8, 2009, 12, 31, 0, 0, 15}));
    EXPECT_EQ(std::string(info.amPm), "AM");
    EXPECT_EQ(Call(dllGetArchiveFileInfo, 0, "b", &info), kSuccess);
    EXPECT_EQ(info.hour, 12U);
    EXPECT_EQ(std::string(info.amPm), "AM");
    EXPECT_EQ(Call(dllGetArchiveFileInfo, 0, "c", &info), Failure(ErrorCode::FileNotOnController, "c"));
    // The missing file's second answer was taken, so the next request reads its own.
    uint32_t status[2] = {};
    EXPECT_EQ(Call(dllGetArchiveStatus, 0, status), kSuccess);
    EXPECT_EQ(status[0], 2U);
    // The second value is the free space: a capacity of 100 less 5 bytes for "a" and 2 for "b"
    // leaves 93.
    EXPECT_EQ(status[1], 93U);

    EXPECT_EQ(Call(dllEraseArchiveFile, 0, "a"), kSuccess);
    EXPECT_EQ(Call(dllEraseArchiveFile, 0, "a"), Failure(ErrorCode::FileNotOnController, "a"));
    EXPECT_EQ(Call(dllOptimizeArchive, 0), kSuccess);
    EXPECT_EQ(WithArchive(1023, [](auto& archive) { return archive.optimizations; }), 1U);
    // With this outcome the three long operations fail, each with its own code. It has to be set
    // back to 1 before the erasure further down can succeed.
    WithArchive(1023, [](auto& archive) { archive.longOutcome = 0; });
    EXPECT_EQ(Call(dllOptimizeArchive, 0), Failure(ErrorCode::OptimizeFailed));
    EXPECT_EQ(Call(dllEraseArchive, 0), Failure(ErrorCode::EraseFailed));
    ArchiveDirectoryEntry* entries = nullptr;
    int32_t count = 0;
    EXPECT_EQ(Call(dllGetArchiveDirectory, 0, &entries, &count), Failure(ErrorCode::DirectoryReadFailed));
    WithArchive(1023, [](auto& archive) { archive.longOutcome = 1; });
    EXPECT_EQ(Call(dllEraseArchive, 0), kSuccess);
    EXPECT_EQ(Call(dllGetArchiveStatus, 0, status), kSuccess);
    EXPECT_EQ(status[0], 0U);
}

TEST(ArchiveRecords, DirectoryNamesAndClockFaces) {
    ArchiveRawEntry raw{};
    // The name fills all 28 bytes of its field, so the decoder has to make room for the terminator
    // itself: 27 letters remain.
    std::memset(raw.data(), 'z', 28);  // no NUL
    raw[9] = 99U << 16 | 1 << 8 | 2;
    // Each row gives a time word, then the weekday and hour expected from it. Hours above 12 lose
    // 12, so 23 becomes 11, while 0 and 12 stay as they are. Weekday 6 is kept and the
    // out-of-range 8 becomes 0.
    const std::pair<uint32_t, std::array<uint32_t, 2>> times[] = {
        {1U << 16 | 13 << 8, {1, 1}}, {6U << 16 | 23 << 8 | 59, {6, 11}}, {0, {0, 0}}, {8U << 16 | 12 << 8, {0, 12}}};
    for (const auto& [word, expected] : times) {
        raw[10] = word;
        const ArchiveDirectoryEntry entry = DecodeArchiveRawEntry(raw);
        EXPECT_EQ(std::string(entry.name), std::string(27, 'z'));
        EXPECT_EQ(entry.year, 2099U);
        EXPECT_EQ((std::array{entry.dayOfWeek, entry.hour}), expected) << std::hex << word;
    }
    // The year 2000 packs as 0, leaving only month 1 and day 1 in the date word. The weekday is
    // taken from tm_wday and not worked out from the date.
    std::tm sunday{.tm_min = 5, .tm_hour = 0, .tm_mday = 1, .tm_mon = 0, .tm_year = 100, .tm_wday = 0};
    const ArchiveTime time = ArchiveTimeOf(sunday);
    EXPECT_EQ(time.dateWord, 0x000101U);
    EXPECT_EQ(time.timeWord, 5U);
}

}  // namespace
}  // namespace Vantorel::Stratova
