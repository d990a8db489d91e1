/*
 * Sends a compiled image to a task of a controller and then marks the task's symbols as validated.
 * Both entry points make their checks, start the download, and hand the controller's answer to a
 * Download object, which streams the image. An image is a version word followed by records, each
 * with four header words and then either its data or one fill word. The SharedSpaceLock is held
 * from the first check to the last packet. A transfer that breaks off among the records leaves the
 * slot not validated.
 */
#include "Core/program/Download.h"

#include <array>
#include <optional>
#include <vector>

#include "Common/LittleEndian.h"
#include "Common/PathText.h"
#include "Core/link/DriveTable.h"
#include "Core/operations/Guards.h"
#include "Core/requests/DataWords.h"
#include "Core/requests/ProgramTransfer.h"
#include "Core/requests/TaskControl.h"
#include "Core/requests/WordBlocks.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Limits.h"
#include "Core/state/Progress.h"
#include "Core/state/SharedSpaceLock.h"
#include "Core/symbols/ObjectTextReader.h"
#include "Core/symbols/TaskSlots.h"
#include "Platform/FileSystem.h"

namespace Vantorel::Stratova {
namespace {

constexpr int kCanExecuteTries = 5;
// Eight words of four bytes, so a name has at most 31 characters beside its terminator.
constexpr size_t kNameBytes = 32;
using Packet = std::array<uint32_t, 6>;

/// How the controller's answer to the start of a download reads.
namespace Answer {
// The first two words are the free space, counted in words, that Reserve tests its sums against.
constexpr size_t kCodeSpace = 0;
constexpr size_t kDataSpace = 1;
constexpr size_t kVersion = 2;
constexpr size_t kRunning = 3;
constexpr size_t kDisabled = 4;
}  // namespace Answer

/// The end packet's word 5: how the download ends.
enum class EndCode : uint32_t { Abort = 0, Memory = 1, File = 2 };

/// Where an image comes from decides its errors and how its download ends.
struct ImageSource {
    // A view only: the image must outlive the download, and so must the text behind
    // `capacityName`.
    std::string_view bytes;
    ErrorRecord shortImage;         ///< what an image gives that ends in the middle of a word it needs
    std::string_view capacityName;  ///< names the image in the errors of too little space
    EndCode end;
    std::optional<WordBlock<8>> name;  ///< the file name that follows the end of a file's download
};

// Good for one Run, since the reader and the sums are not reset. It keeps a reference to the
// source, so that must outlive it. The answer is held twice because `packet_` is overwritten from
// the first packet on, while `answer_` is needed to the end.
class Download {
public:
    Download(DriveRecord& drive, uint32_t controller, uint32_t task, uint32_t wordsPerBlock, const ImageSource& source,
             const Packet& answer)
        : drive_(drive),
          controller_(controller),
          task_(task),
          wordsPerBlock_(wordsPerBlock),
          source_(source),
          packet_(answer),
          answer_(answer),
          reader_(source.bytes) {}

    void Run() {
        // The total is in words, as are the steps: an image of 400 bytes counts as 100.
        const ProgressReport progress(ProgressKind::ProgramDownload, static_cast<uint32_t>(source_.bytes.size() / 4));
        const uint32_t version = Word();
        AdvanceProgress(1);
        if (version != answer_[Answer::kVersion]) {
            // The controller is already waiting for records, so it is told of the abort before the
            // throw. The slot's validated flag has not been touched at this point.
            SendEnd(EndCode::Abort);
            throw ErrorRecord(ErrorCode::CompilerVersionMismatch);
        }
        // From here on the task's program is being replaced, so the symbols no longer count as
        // matching until the caller sets the flag again.
        UseTaskSlot(controller_, task_).validated = false;
        // One to three bytes left over are not the end: the next Word finds too few and throws the
        // short image error.
        while (!reader_.AtEnd()) {
            SendRecord();
        }
        SendEnd(source_.end);
        if (source_.name) {
            const WordBlock<8>& name = *source_.name;
            // The eight words of the name need two packets. The first takes words 0 to 5, the
            // second words 6 and 7 in its first two places; its words 2 to 4 still hold the
            // earlier part of the name.
            std::copy_n(name.begin(), 6, packet_.begin());
            SendPacket();
            packet_[0] = name[6];
            packet_[1] = name[7];
            packet_[5] = 0;
            SendPacket();
        }
    }

private:
    void SendEnd(EndCode end) {
        // Word 4 tells an end packet from a record's header, which has 0 there.
        packet_[4] = 1;
        packet_[5] = static_cast<uint32_t>(end);
        SendPacket();
    }

    void SendPacket() { SendDataWords(drive_, Command::DataWords, packet_); }

    // The header goes out first, then the content. With repeat 0 the image holds `count` words of
    // data; with repeat 50 it holds a single word that stands for 50.
    void SendRecord() {
        const uint32_t space = Word();
        const uint32_t start = Word();
        const uint32_t repeat = Word();
        const uint32_t count = Word();
        AdvanceProgress(4);
        packet_[0] = space;
        packet_[1] = start;
        packet_[2] = repeat;
        packet_[3] = count;
        packet_[4] = 0;
        SendPacket();
        if (repeat == 0) {
            // Computed in 64 bits, since a count of 0x40000000 times 4 would wrap to 0 in 32 bits
            // and pass. It is tested before the vector is allocated, so a damaged count cannot ask
            // for more memory than the image accounts for.
            if (uint64_t{count} * 4 > reader_.Remaining()) {
                throw source_.shortImage;
            }
            Reserve(space, count);
            std::vector<uint32_t> words(count);
            for (uint32_t& word : words) {
                word = reader_.Read<uint32_t>();
            }
            SendDataBlocks(drive_, words, wordsPerBlock_);
        } else {
            const uint32_t fill = Word();
            AdvanceProgress(1);
            // A fill takes up `repeat` words on the controller, though only one is sent.
            Reserve(space, repeat);
            // Only word 0 changes; the other words still carry the start, repeat and count of the
            // header.
            packet_[0] = fill;
            SendPacket();
        }
    }

    /// The running sums of code and data words, which must stay within what the controller has free.
    void Reserve(uint32_t space, uint32_t words) {
        // Every space other than the program space counts as data.
        const bool code = space == BcxSpace::kProgram;
        uint64_t& used = code ? codeWords_ : dataWords_;
        used += words;
        // Exactly full is allowed: with 1000 words free and 900 used, a record of 100 passes and
        // one of 101 throws. The sums have 64 bits, so adding 32-bit counts does not wrap them.
        if (used > answer_[code ? Answer::kCodeSpace : Answer::kDataSpace]) {
            throw ErrorRecord(code ? ErrorCode::CodeSectionTooSmall : ErrorCode::DataSectionTooSmall,
                              std::string(source_.capacityName) + " | " + std::to_string(task_));
        }
    }

    // Every single word of the image is read through here, so a truncated image ends in the
    // source's own error instead of a read past its end.
    uint32_t Word() {
        if (reader_.Remaining() < 4) {
            throw source_.shortImage;
        }
        return reader_.Read<uint32_t>();
    }

    DriveRecord& drive_;
    uint32_t controller_;
    uint32_t task_;
    uint32_t wordsPerBlock_;
    const ImageSource& source_;
    Packet packet_;  ///< words that a packet does not set keep what the packet before had
    Packet answer_;
    ByteReader reader_;
    uint64_t codeWords_ = 0;
    uint64_t dataWords_ = 0;
};

/// The checks that both downloads make before they ask the controller, under the SharedSpaceLock.
DriveRecord& CheckTaskToLoad(uint32_t controller, uint32_t task) {
    CheckNetworkOpen();
    CheckControllerNumber(controller);
    CheckTaskNumber(task);
    return ConnectedDrive(controller);
}

/// Starts the download, and refuses a task that runs a program or is disabled.
Packet BeginDownload(DriveRecord& drive, uint32_t controller, uint32_t task, uint32_t wordsPerBlock) {
    BeginProgramDownload(drive, task, wordsPerBlock);
    Packet answer{};
    // Fetched right after the start, as it is the reply to it; the free space and version in it
    // serve the whole download.
    FetchResultWords(drive, answer);
    const std::string where = std::to_string(controller) + " | " + std::to_string(task);
    if (answer[Answer::kRunning] != 0) {
        throw ErrorRecord(ErrorCode::TaskRunning, where);
    }
    if (answer[Answer::kDisabled] != 0) {
        throw ErrorRecord(ErrorCode::TaskDisabled, where);
    }
    return answer;
}

void CheckTaskCanExecuteWithTries(uint32_t controller, uint32_t task) {
    for (int tries = 1;; ++tries) {
        try {
            CheckTaskCanExecute(controller, task);
            return;
        } catch (const ErrorRecord&) {
            // The tries follow one another without a pause. After the fifth, TaskCannotExecute
            // with the task number replaces whatever the check itself reported.
            if (tries == kCanExecuteTries) {
                throw ErrorRecord(ErrorCode::TaskCannotExecute, task);
            }
        }
    }
}

}  // namespace

void LoadApplicationFile(uint32_t controller, uint32_t task) {
    const SharedSpaceLock lock;
    DriveRecord& drive = CheckTaskToLoad(controller, task);
    // The block size is in bytes: 512 gives 128 words.
    const uint32_t wordsPerBlock = GetTransferSizes(controller).blockSize / 4;
    SendStartTask(drive, task);
    CheckTaskLoaded(controller, task);
    CheckTaskCanExecuteWithTries(controller, task);
    const Packet answer = BeginDownload(drive, controller, task, wordsPerBlock);

    // CheckTaskLoaded above has made sure that the slot exists, and the reference is used while
    // the lock is still held.
    const std::string& objectFile = FindTaskSlot(controller, task)->applicationFileName;
    // The min keeps a name shorter than four characters from making the length wrap around; an
    // empty name gives just ".bcx".
    const std::string imageFile =
        objectFile.substr(0, objectFile.size() - std::min<size_t>(4, objectFile.size())) + ".bcx";
    const std::optional<std::string> image = Platform::ReadFile(imageFile);
    if (!image) {
        throw ErrorRecord(ErrorCode::FileOpenFailed, imageFile);
    }
    const std::string_view name = FileNameOf(imageFile);
    if (name.size() >= kNameBytes) {
        throw ErrorRecord(ErrorCode::FileNameTooLong, name);
    }
    const ImageSource source{*image, ErrorRecord(ErrorCode::FileCorrupt, imageFile), imageFile, EndCode::File,
                             TextToWords<8>(name)};
    Download(drive, controller, task, wordsPerBlock, source, answer).Run();
    // Reached only when Run returned without a throw, so the flag means that the whole image was
    // sent.
    UseTaskSlot(controller, task).validated = true;
}

void LoadApplicationMemory(uint32_t controller, uint32_t task, std::string_view image) {
    const SharedSpaceLock lock;
    DriveRecord& drive = CheckTaskToLoad(controller, task);
    const uint32_t wordsPerBlock = GetTransferSizes(controller).blockSize / 4;
    CheckTaskLoaded(controller, task);
    const Packet answer = BeginDownload(drive, controller, task, wordsPerBlock);
    // No name is given, so nothing follows the end packet. In errors about space the image appears
    // as "BcxMemoryFile | 3" for task 3.
    const ImageSource source{image, ErrorRecord(ErrorCode::MemoryFileCorrupt), "BcxMemoryFile", EndCode::Memory, {}};
    Download(drive, controller, task, wordsPerBlock, source, answer).Run();
    UseTaskSlot(controller, task).validated = true;
}

}  // namespace Vantorel::Stratova
