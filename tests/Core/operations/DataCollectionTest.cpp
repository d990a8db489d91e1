/*
 * Checks the calls that set up, trigger and read out a data collection. The fixture writes the
 * collection's state straight into the simulated controller, so a test can decide what the status
 * reads will find. A dump first polls that status, sleeping between reads, then sends its dump
 * command and sorts the samples into one block for each axis plus one more. A table lists the dump
 * exports with their item and sample width, so that one test can run the same checks on them all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DriveDataControllers.h"
#include "Platform/Clock.h"
#include "stratova/data_collection.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;
using Simulator::ScopeHeader;
using Simulator::ScopeSampleWord;

// Fill patterns for the caller's buffers. Whatever still holds one after a dump counts as not
// written.
constexpr uint32_t kUntouched = 0x5A5A5A5A;
constexpr uint64_t kUntouchedHeader = 0x5A5A5A5A5A5A5A5A;
constexpr uint32_t kNoAxis = 0xFFFFFFFF;
constexpr uint32_t kAllItems = 0xFF;

struct DataCollection : DriveDataControllers {
    // Changes only what `change` touches. Other fields, such as a slot map or a reported count set
    // earlier in the same test, stay in force.
    void SetCollection(const std::function<void(Simulator::Collection&)>& change) {
        WithData([&](Simulator::DriveData& data) { change(data.collection); });
    }
    /// A collection of `allocated` samples that runs, and gets `perRead` further samples between two status reads.
    void Running(uint32_t allocated, uint32_t perRead) {
        SetCollection([&](Simulator::Collection& collection) {
            collection.allocated = allocated;
            collection.collected = 0;
            collection.status = 2;
            collection.samplesPerStatusRead = perRead;
            collection.rate = 4;
        });
    }
    // Status 0 with all samples present: a dump finds its answer at the first status read and
    // never sleeps.
    void Finished(uint32_t samples) {
        SetCollection([&](Simulator::Collection& collection) {
            collection.allocated = samples;
            collection.collected = samples;
            collection.status = 0;
        });
    }
};

/// What a dump export hands its caller, sized for `points` samples of `width` words, with room behind each part that
/// must stay as it was.
struct DumpBuffers {
    // Spare words behind the eleven blocks, there to catch a dump that writes past its end.
    static constexpr size_t kGuard = 16;

    // The length of one block in words, points times width. It is widened before the
    // multiplication, and the constructor must set it before it sizes `data`.
    size_t stream;
    std::vector<uint32_t> data;
    // Three header arrays with one entry for each block, and a twelfth entry that has to stay
    // untouched.
    std::array<std::array<uint64_t, 11 + 1>, 3> headers;
    uint32_t rate = kUntouched;

    DumpBuffers(uint32_t points, uint32_t width) : stream(size_t{points} * width) {
        data.assign(11 * stream + kGuard, kUntouched);
        for (auto& header : headers) {
            header.fill(kUntouchedHeader);
        }
    }

    // Takes the block length from the caller and not from `stream`, because blocks move closer
    // together when fewer samples arrive than were asked for.
    std::vector<uint32_t> Block(size_t block, size_t words) const {
        const auto first = data.begin() + static_cast<ptrdiff_t>(block * words);
        return {first, first + static_cast<ptrdiff_t>(words)};
    }
    bool UntouchedFrom(size_t word) const {
        return std::all_of(data.begin() + static_cast<ptrdiff_t>(word), data.end(),
                           [](uint32_t value) { return value == kUntouched; });
    }
};

// The words that the simulator generates for one slot and item, as the expected content of a
// block. Slot and item both enter into them, which lets a mix-up of the two show.
std::vector<uint32_t> Stream(uint32_t slot, uint32_t item, size_t words) {
    std::vector<uint32_t> stream;
    for (size_t word = 0; word < words; ++word) {
        stream.push_back(ScopeSampleWord(slot, item, word));
    }
    return stream;
}

using DumpCall = std::function<ErrorCode(DumpBuffers&, uint32_t points, char* errorText)>;

// Fits an export that returns no headers to the common call shape. The function pointer is
// captured by value, since the table outlives this call.
template <class Export>
DumpCall WithoutHeaders(Export function) {
    return [function](DumpBuffers& b, uint32_t points, char* errorText) {
        return function(0, b.data.data(), &b.rate, points, errorText);
    };
}

// One row of the table: which item the export asks the controller for, how many 32-bit words a
// sample has, and how to call it. The width must match the export, as it sizes the buffers and
// sets the expected block length.
struct DumpExport {
    const char* name;
    uint32_t item;
    uint32_t width;
    std::array<bool, 3> headers;  ///< which of A, B and C the caller gets
    DumpCall call;
};

const DumpExport kDumpExports[] = {
    {"all",
     kAllItems,
     22,
     {true, true, true},
     [](DumpBuffers& b, uint32_t points, char* errorText) {
         return dllDumpScopeData(0, b.data.data(), b.headers[0].data(), b.headers[1].data(), b.headers[2].data(),
                                 &b.rate, points, errorText);
     }},
    {"PosCmd",
     0,
     2,
     {false, true, true},
     [](DumpBuffers& b, uint32_t points, char* errorText) {
         return dllDumpScopeDataPosCmd(0, b.data.data(), b.headers[1].data(), b.headers[2].data(), &b.rate, points,
                                       errorText);
     }},
    {"PosFbk",
     1,
     2,
     {true, false, false},
     [](DumpBuffers& b, uint32_t points, char* errorText) {
         return dllDumpScopeDataPosFbk(0, b.data.data(), b.headers[0].data(), &b.rate, points, errorText);
     }},
    {"ExtFbk", 2, 2, {}, WithoutHeaders(dllDumpScopeDataExtFbk)},
    {"FltStat", 3, 1, {}, WithoutHeaders(dllDumpScopeDataFltStat)},
    {"DrvStat", 4, 1, {}, WithoutHeaders(dllDumpScopeDataDrvStat)},
    {"AIn", 5, 2, {}, WithoutHeaders(dllDumpScopeDataAIn)},
    {"AOut", 6, 2, {}, WithoutHeaders(dllDumpScopeDataAOut)},
    {"DIn", 7, 1, {}, WithoutHeaders(dllDumpScopeDataDIn)},
    {"DOut", 8, 1, {}, WithoutHeaders(dllDumpScopeDataDOut)},
    {"CurCmd", 9, 1, {}, WithoutHeaders(dllDumpScopeDataCurCmd)},
    {"CurFbk", 10, 1, {}, WithoutHeaders(dllDumpScopeDataCurFbk)},
    {"PrgLn", 11, 1, {}, WithoutHeaders(dllDumpScopeDataPrgLn)},
    {"Opt 1",
     12,
     2,
     {},
     [](DumpBuffers& b, uint32_t points, char* errorText) {
         // The optional data number picks the item: 1 stands for item 12, and 2 in the next row
         // for item 13.
         return dllDumpScopeDataOpt(0, 1, b.data.data(), &b.rate, points, errorText);
     }},
    {"Opt 2",
     13,
     2,
     {},
     [](DumpBuffers& b, uint32_t points, char* errorText) {
         return dllDumpScopeDataOpt(0, 2, b.data.data(), &b.rate, points, errorText);
     }},
};

// Fills the text with a known phrase first, so that the outcome tells whether the export wrote to
// it. An expected text of "as it was" therefore means that it was left alone, on success as well
// as on failure.
Outcome Dump(const DumpExport& dump, DumpBuffers& buffers, uint32_t points) {
    char errorText[STRATOVA_ERROR_TEXT_SIZE] = "as it was";
    const ErrorCode code = dump.call(buffers, points, errorText);
    return {code, errorText};
}

TEST_F(DataCollection, EveryDumpWaitsOutTheCollectionAndFillsTheBlocksOfItsSlots) {
    // Slot 0 carries axis 2, slot 1 no axis, slot 2 axis 0; slot 3 names axis 5 but lies beyond the chain of three.
    SetCollection([](Simulator::Collection& collection) { collection.slotMap = {2, kNoAxis, 0, 5, 6, 7, 8, 9, 1, 3}; });
    for (const DumpExport& dump : kDumpExports) {
        SCOPED_TRACE(dump.name);
        // Four samples come with each status read, so two reads reach 8, too few for the 10
        // points, and the third reaches 12. That gives the two sleeps of 10 ms expected below.
        Running(12, 4);
        TakeCalls();
        // Created afresh for each export, so the sleeps of one dump are not counted with those of
        // the next.
        const RecordedSleeps sleeps;
        DumpBuffers buffers(10, dump.width);
        EXPECT_EQ(Dump(dump, buffers, 10), Failure(ErrorCode::NoError, "as it was"));
        EXPECT_EQ(sleeps.Milliseconds(), (std::vector<int64_t>{10, 10}));

        const std::vector<Simulator::Call> calls = TakeCalls();
        ASSERT_EQ(calls.size(), 4U);  // three status reads, then the dump
        EXPECT_EQ(calls[3].command, dump.item == kAllItems ? 80 : 81);
        EXPECT_EQ(calls[3].routingTarget, kControllerItself);
        EXPECT_EQ(calls[3].arguments[0], 10U);
        EXPECT_EQ(calls[3].arguments[1], dump.item == kAllItems ? 0 : dump.item);

        const size_t stream = buffers.stream;
        for (size_t block = 0; block < 11; ++block) {
            // Blocks follow axis numbers, not slots: block 2 holds slot 0 and block 0 holds slot
            // 2. Block 10 gets slot 0 as well. Slot 8 names axis 1, but only the first three slots
            // count on a chain of three, so block 1 stays untouched.
            const uint32_t slot = block == 2 || block == 10 ? 0 : block == 0 ? 2 : kNoAxis;
            EXPECT_EQ(buffers.Block(block, stream),
                      slot == kNoAxis ? std::vector<uint32_t>(stream, kUntouched) : Stream(slot, dump.item, stream))
                << "block " << block;
            for (uint32_t which = 0; which < 3; ++which) {
                // A header is due only where the export hands over that array and the block has a
                // slot. All others must keep their pattern.
                const bool filled = dump.headers[which] && slot != kNoAxis;
                EXPECT_EQ(buffers.headers[which][block], filled ? ScopeHeader(slot, which) : kUntouchedHeader)
                    << "header " << which << " of block " << block;
            }
        }
        EXPECT_TRUE(buffers.UntouchedFrom(11 * stream));
        for (const auto& header : buffers.headers) {
            EXPECT_EQ(header[11], kUntouchedHeader);
        }
        EXPECT_EQ(buffers.rate, 4U);
        EXPECT_EQ(ProgressKind(), 0U);
    }
}

TEST_F(DataCollection, FewerSamplesThanAskedForLieCloserTogether) {
    Finished(10);
    // The controller reports 3 samples although 10 were asked for. At 2 words each, the blocks
    // start every 6 words and not every 20, and all eleven end at word 66.
    SetCollection([](Simulator::Collection& collection) { collection.reportedSamples = 3; });
    DumpBuffers buffers(10, 2);
    EXPECT_EQ(Call(dllDumpScopeDataPosFbk, 0, buffers.data.data(), buffers.headers[0].data(), &buffers.rate, 10),
              kSuccess);
    for (const size_t block : {0, 1, 2}) {
        // No slot map is set in this test, and slots 0 to 2 land in the blocks of the same number.
        EXPECT_EQ(buffers.Block(block, 6), Stream(static_cast<uint32_t>(block), 1, 6));
    }
    EXPECT_EQ(buffers.Block(10, 6), Stream(0, 1, 6));
    EXPECT_EQ(buffers.Block(3, 6), std::vector<uint32_t>(6, kUntouched));
    EXPECT_TRUE(buffers.UntouchedFrom(66));

    // A count that the controller or the caller gives as negative is none.
    SetCollection([](Simulator::Collection& collection) { collection.reportedSamples = 0xFFFFFFFF; });
    DumpBuffers none(10, 22);
    EXPECT_EQ(Call(dllDumpScopeData, 0, none.data.data(), none.headers[0].data(), none.headers[1].data(),
                   none.headers[2].data(), &none.rate, 10),
              kSuccess);
    EXPECT_TRUE(none.UntouchedFrom(0));
    // The headers are still filled when there is no sample to copy.
    EXPECT_EQ(none.headers[0][2], ScopeHeader(2, 0));
}

TEST_F(DataCollection, AnItemOfAnotherWidthOrNotCollectedCopiesNoSample) {
    Finished(8);
    // Validity, reported width and expected text. The export used below has samples of one word,
    // so widths 2 and 60 don't fit. With validity 0 the width no longer matters: a matching 1 and
    // a wrong 2 give the same answer.
    const std::tuple<uint32_t, std::optional<uint32_t>, const char*> cases[] = {
        {1, 2, "Unexpected sample size"},
        {1, 60, "Unexpected sample size"},
        {0, 1, "Item not collected"},
        {0, 2, "Item not collected"},
    };
    for (const auto& [validity, width, text] : cases) {
        SetCollection([&](Simulator::Collection& collection) {
            collection.validity = validity;
            collection.reportedWidth = width;
        });
        DumpBuffers buffers(8, 1);
        EXPECT_EQ(Call(dllDumpScopeDataFltStat, 0, buffers.data.data(), &buffers.rate, 8),
                  Failure(ErrorCode::CollectionConfiguration, text));
        EXPECT_TRUE(buffers.UntouchedFrom(0));
    }
}

TEST_F(DataCollection, TheWaitEndsAtOnceWithoutTouchingTheErrorText) {
    Finished(50);
    TakeCalls();
    DumpBuffers buffers(100, 1);
    // Entry 4 is the FltStat export with one word a sample. More points than the 50 allocated
    // could never arrive, so one status read is enough to give up.
    EXPECT_EQ(Dump(kDumpExports[4], buffers, 100), Failure(ErrorCode::TooManySamples, "as it was"));
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{60}));

    // The collection has stopped at 20 of 50 samples, so 30 will never come and waiting on would
    // not end.
    SetCollection([](Simulator::Collection& collection) { collection.collected = 20; });
    EXPECT_EQ(Dump(kDumpExports[4], buffers, 30), Failure(ErrorCode::CollectionAborted, "as it was"));
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{60}));
    EXPECT_TRUE(buffers.UntouchedFrom(0));

    // Zero points pass the wait at once, but the dump command is still sent.
    EXPECT_EQ(Dump(kDumpExports[4], buffers, 0), Failure(ErrorCode::NoError, "as it was"));
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{60, 81}));

    ASSERT_EQ(dllCloseNetwork(nullptr), ErrorCode::NoError);
    // A closed network does replace the error text, unlike the failures of the wait above. It
    // comes last because nothing can be sent afterwards.
    EXPECT_EQ(Dump(kDumpExports[4], buffers, 0), Failure(ErrorCode::NetworkNotOpen));
}

TEST_F(DataCollection, AHaltDuringTheWaitAbortsIt) {
    Running(10, 2);
    // The replaced sleep runs at the exact point between two status reads, so the halt always
    // falls inside the wait without a second thread or any timing.
    Platform::SleepFunction previous = Platform::ReplaceSleep([&](auto) {
        EXPECT_EQ(Call(dllHaltDataCollect, 0), kSuccess);  // another thread or process, between two status reads
    });
    DumpBuffers buffers(10, 1);
    EXPECT_EQ(Dump(kDumpExports[4], buffers, 10), Failure(ErrorCode::CollectionAborted, "as it was"));
    // The original has to be put back, because the replacement holds references to this test and
    // would outlast it.
    Platform::ReplaceSleep(previous);
    // Read, halt, read: the wait notices the stop at its next status read, and no dump command
    // follows.
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{60, 63, 60}));
    EXPECT_TRUE(buffers.UntouchedFrom(0));
}

TEST_F(DataCollection, TheTestsOfADumpComeAfterTheWait) {
    Finished(4);
    DumpBuffers buffers(4, 2);
    TakeCalls();
    EXPECT_EQ(Call(dllDumpScopeDataOpt, 0, 0, buffers.data.data(), &buffers.rate, 4),
              Failure(ErrorCode::InvalidOptionalDataNumber, "0"));
    EXPECT_EQ(
        Call(dllDumpScopeDataPosCmd, 0, buffers.data.data(), nullptr, buffers.headers[2].data(), &buffers.rate, 4),
        Failure(ErrorCode::NullArgument));
    // Both faulty calls cost one status read each, so the arguments are tested after the wait but
    // before a dump command goes out.
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{60, 60}));
    EXPECT_TRUE(buffers.UntouchedFrom(0));
}

TEST_F(DataCollection, MemoryTriggersAndOptionalData) {
    TakeCalls();
    // The library enforces the limit of 32000 itself, and nothing reaches the controller. The
    // smaller maximum of 100 set below is the controller's own and gives a different error.
    EXPECT_EQ(Call(dllAllocateCollectMemory, 0, 32001), Failure(ErrorCode::CollectionTooLarge, "32000"));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Call(dllAllocateCollectMemory, 0, 32000), kSuccess);
    SetCollection([](Simulator::Collection& collection) { collection.maximum = 100; });
    EXPECT_EQ(Call(dllAllocateCollectMemory, 0, 101), Failure(ErrorCode::ControllerAllocationRefused));

    EXPECT_EQ(Call(dllTriggerScopeCollect, 0, 5), kSuccess);
    EXPECT_EQ(Call(dllTriggerScopeCollectTask, 0, 6, 3), kSuccess);
    EXPECT_EQ(Call(dllAllocateCollectMemory, 0, 10), Failure(ErrorCode::CollectionActive));
    EXPECT_EQ(Call(dllFreeCollectMemory, 0), Failure(ErrorCode::CollectionActive));
    CollectStatus status{};
    EXPECT_EQ(Call(dllGetCollectStatus, 0, &status), kSuccess);
    EXPECT_EQ(std::vector({status.maximumSamples, status.allocatedSamples, status.collectedSamples, status.status,
                           status.triggerId}),
              (std::vector<uint32_t>{100, 32000, 0, 2, 2}));
    EXPECT_EQ(Call(dllHaltDataCollect, 0), kSuccess);
    EXPECT_EQ(Call(dllFreeCollectMemory, 0), kSuccess);
    EXPECT_EQ(Call(dllGetCollectStatus, 0, nullptr), Failure(ErrorCode::NullArgument));

    std::vector<Simulator::Call> calls = TakeCalls();
    // Nine calls, from the allocation of 32000 to the final release. The three refusals in between
    // are included, since they came from the controller; the status call with a null pointer is
    // not.
    ASSERT_EQ(calls.size(), 9U);
    // A trigger without a task sends all ones in the task's place, while the next one carries task
    // 3.
    EXPECT_EQ(calls[2].arguments, (std::array<uint32_t, 6>{5, 0xFFFFFFFF, 0, 0, 0, 0}));
    EXPECT_EQ(calls[3].arguments, (std::array<uint32_t, 6>{6, 3, 0, 0, 0, 0}));
    for (const Simulator::Call& call : calls) {
        EXPECT_EQ(call.routingTarget, kControllerItself);
    }

    // The arguments after the controller are axis, data number and item. This form has no address,
    // so the device stores 0 for it.
    EXPECT_EQ(Call(dllSetupOptionalData, 0, 2, 1, 7), kSuccess);
    EXPECT_EQ(Call(dllSetupMemoryData, 0, 1, 2, 8, 0x4000), kSuccess);
    EXPECT_EQ(Call(dllConfigureOptionalData, 0, kControllerItself, 1, 9, 0x5000), kSuccess);
    EXPECT_EQ(Call(dllSetupOptionalData, 0, 2, 3, 7), Failure(ErrorCode::InvalidOptionalDataNumber, "3"));
    EXPECT_EQ(Call(dllSetupOptionalData, 0, 4, 1, 7), Failure(ErrorCode::AxisNotOnChain, "4"));
    // Each setting must reach the device it was meant for and no other; the controller itself
    // counts as a device of its own.
    EXPECT_EQ(Device(2).optionalData, (std::map<uint32_t, std::pair<uint32_t, uint32_t>>{{1, {7, 0}}}));
    EXPECT_EQ(Device(1).optionalData, (std::map<uint32_t, std::pair<uint32_t, uint32_t>>{{2, {8, 0x4000}}}));
    EXPECT_EQ(Device(kControllerItself).optionalData,
              (std::map<uint32_t, std::pair<uint32_t, uint32_t>>{{1, {9, 0x5000}}}));
    // Three commands for five calls: the bad data number and the axis off the chain were refused
    // before anything was sent.
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{73, 73, 73}));
}

}  // namespace
}  // namespace Vantorel::Stratova
