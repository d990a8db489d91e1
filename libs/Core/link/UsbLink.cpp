#include "Core/link/UsbLink.h"

#include <cerrno>

#include "Core/state/Progress.h"
#include "Platform/Clock.h"

namespace Vantorel::Stratova {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kReadTimeoutControl = 0x220038;
/// A transfer that the driver takes or gives in pieces gets so many further calls; from the eleventh on each that
/// still leaves a remainder is followed by a pause.
constexpr int kFurtherCalls = 20;
constexpr int kCallsWithoutPause = 10;

}  // namespace

ErrorRecord UsbLink::DeviceError(int error) const {
    return Stratova::DeviceError(address_, error);
}

void UsbLink::Write(std::string_view packet, Mode mode, bool block) const {
    const PipeNumber pipe = node_.product->output;
    if (!block) {
        const Platform::Device::Outcome written = node_.device.Write(pipe, packet);
        if (written.error != 0 || written.count != packet.size()) {
            throw ErrorRecord(mode == Mode::Setup ? ErrorCode::UsbSetupFailed : ErrorCode::SendTimeout, address_);
        }
        return;
    }
    for (int call = 0; call <= kFurtherCalls; ++call) {
        const Platform::Device::Outcome written = node_.device.Write(pipe, packet);
        if (written.error != 0) {
            throw DeviceError(written.error);
        }
        packet.remove_prefix(written.count);
        if (packet.empty()) {
            return;
        }
        if (call > kCallsWithoutPause) {
            Platform::Sleep(50ms);
        }
    }
    throw ErrorRecord(ErrorCode::SendTimeout, address_);
}

UsbLink::ReadOutcome UsbLink::Read(size_t length, Mode mode, bool waiting, std::string& reply) const {
    const auto failed = [&](int error) {
        return mode == Mode::Setup ? ErrorRecord(ErrorCode::UsbSetupFailed, address_) : DeviceError(error);
    };
    reply.clear();
    for (int call = 0; call <= kFurtherCalls; ++call) {
        const Platform::Device::Outcome read =
            node_.device.Read(node_.product->input, static_cast<uint32_t>(length - reply.size()));
        if (read.error == ETIMEDOUT && waiting && call == 0) {
            return ReadOutcome::TimedOut;
        }
        if (read.error != 0) {
            throw failed(read.error);
        }
        reply += read.bytes;
        if (reply.size() == length) {
            return ReadOutcome::Done;
        }
        if (call > kCallsWithoutPause) {
            Platform::Sleep(50ms);
        }
    }
    throw ErrorRecord(mode == Mode::Setup ? ErrorCode::UsbSetupFailed : ErrorCode::ResponseTimeout, address_);
}

void UsbLink::SetReadTimeout(uint32_t value) const {
    const char input[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    const Platform::Device::Outcome set = node_.device.Control(kReadTimeoutControl, {input, sizeof input}, 0);
    if (set.error != 0) {
        throw DeviceError(set.error);
    }
}

Reply UsbLink::Exchange(const Request& request) {
    const bool setup = request.code == RequestCode::Identity || request.code == RequestCode::LinkQuery ||
                       request.code == RequestCode::UsbSetup;
    const Mode mode = setup ? Mode::Setup : Mode::Transfer;
    Write(PackRequest(request, 0), mode, request.blockSize != 0);
    std::string reply;
    Read(request.replyLength == kBigReplySize ? kBigReplySize : kUsbReplySize, mode, false, reply);
    return UnpackReply(reply);
}

Reply UsbLink::FetchLongResult(const Request& fetch, int32_t polls) {
    Write(PackRequest(fetch, 0), Mode::Transfer, false);
    SetReadTimeout(kLongReadTimeout);
    std::string reply;
    try {
        bool done = false;
        for (int32_t round = 0; round < polls && !done; ++round) {
            done = Read(kUsbReplySize, Mode::Transfer, true, reply) == ReadOutcome::Done;
            if (!done) {
                AdvanceWaitingProgress();
            }
        }
        if (!done) {
            throw ErrorRecord(ErrorCode::ResponseTimeout, address_);
        }
    } catch (const ErrorRecord&) {
        try {
            SetReadTimeout(kNormalReadTimeout);
        } catch (const ErrorRecord&) {
            // the failure that ended the wait is the one to report
        }
        throw;
    }
    SetReadTimeout(kNormalReadTimeout);
    return UnpackReply(reply);
}

}  // namespace Vantorel::Stratova
