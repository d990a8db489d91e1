// A program image, as an edited ".bcx" or a caller's memory holds it, downloaded into a task of a controller that
// accepts every packet. The controller's answer to the start has room for a million words of code and of data, and
// the version that the image's first word names, so that its records are read.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Core/link/DriveTable.h"
#include "Core/link/Link.h"
#include "Core/program/Download.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/ProcessState.h"
#include "Core/symbols/TaskSlots.h"
#include "FuzzDrive.h"
#include "FuzzFolder.h"
#include "Platform/Clock.h"

namespace {

using namespace Vantorel::Stratova;

constexpr uint32_t kTask = 1;
constexpr uint32_t kRoom = 1 << 20;

/// Accepts each command, and answers each fetch with free space, `version`, and a task that neither runs nor is
/// disabled.
class AcceptingLink final : public Vantorel::Fuzzing::FuzzLink {
public:
    void Expect(uint32_t version) { version_ = version; }

    Reply Exchange(const Request& request) override {
        Reply reply;
        reply.words[0] = request.ExpectedReply();
        if (request.code == RequestCode::Fetch) {
            reply.words[1] = kResultReady;
            reply.words[3] = kRoom;
            reply.words[4] = kRoom;
            reply.words[5] = version_;
        } else {
            reply.words[1] = kCommandAccepted;
        }
        return reply;
    }

private:
    uint32_t version_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The process's share of the state that downloads lock, with the settings at their defaults.
    static const Vantorel::Fuzzing::FuzzFolder folder;
    ::setenv("STRATOVA_REGISTRY", folder.PathOf("registry.ini").c_str(), 1);
    static const ProcessState state;
    Vantorel::Platform::ReplaceSleep([](std::chrono::milliseconds) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AcceptingLink& link = Vantorel::Fuzzing::ConnectController0(std::make_unique<AcceptingLink>());
    uint32_t version = 0;
    std::memcpy(&version, data, std::min(size, sizeof version));
    link.Expect(version);
    UseTaskSlot(0, kTask).loaded = true;
    try {
        LoadApplicationMemory(0, kTask, {reinterpret_cast<const char*>(data), size});
    } catch (const ErrorRecord&) {
    }
    return 0;
}
