#pragma once

#include <cstdint>

namespace Vantorel::Stratova {

/// Callers of dllGetStatusBar know these numbers.
enum class ProgressKind : uint32_t {
    None = 0,
    FileSave = 1,
    FileRetrieve = 2,
    DirectoryRead = 3,
    ProgramDownload = 4,
    ScopeData = 5,
    FirmwareLoad = 6,
    FirmwareBurn = 7,
    RegisterRead = 8,
    RegisterWrite = 9,
    FlashConfigRead = 10,
    FlashConfigWrite = 11,
    FlashConfigRetrieve = 12,
    FlashConfigCommit = 13,
};

struct Progress {
    ProgressKind kind;
    double percent;
};

/// Shows the process's one long operation as running for as long as it lives.
class ProgressReport {
public:
    ProgressReport(ProgressKind kind, uint32_t totalSteps);
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;
    ~ProgressReport();
};

/// A free function, since the layers that move the data count steps for a report that their callers hold.
void AdvanceProgress(uint32_t steps);

/// The steps done since the report began.
uint32_t ProgressSteps();

/// One step for a round of waiting on a long operation, for the operations whose progress is counted in such rounds.
void AdvanceWaitingProgress();

/// Takes no lock, so that another thread can watch an operation; it may be one step behind.
Progress GetProgress();

}  // namespace Vantorel::Stratova
