// The soak: processes that share two simulated controllers through lossy UDP, while some of them are killed at random
// and started again and one stays attached throughout. Run it inside scripts/sandbox; scripts/soak runs both forms.
//
//     soak [--late] [--commands N] [--processes N] [--threads N] [--loss P] [--timeout MS] [--kill-every MS]
//          [--watchdog S] [--seed N]
//
// Every client process reads controller memory at addresses that no other read asks for, and the simulated
// controllers answer each address with a word made from it, so that an answer that belongs to another read is seen.
// The controllers count how often they ran each read. At the end the soak checks that no read ran twice, that every
// read that succeeded ran once and brought its own answer, and that no thread of any process went without an answer
// for the watchdog's time, its ending included. The process that stays attached runs as many threads as the others,
// so that a thread that hangs beside busy ones is seen, although the others are killed long before the watchdog.
// --late adds repeated and late replies: as replies carry no sequence number, a call may then end in UnexpectedReply
// or SendTimeout and take an answer that is not its own, so answers are counted and not checked. The exit status is 0
// when every check holds.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Simulator.h"
#include "support/TemporarySettings.h"

#ifndef SOAK_CLIENT
#error "SOAK_CLIENT names the client program"
#endif

namespace {

using namespace Vantorel;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint16_t kReadDspWord = 69;
constexpr uint32_t kUnexpectedReply = 162;
constexpr uint32_t kSendTimeout = 165;
/// Each process reads at most 2^20 addresses, and its first is its start's number times that; each of its threads
/// reads a quarter of them, as soak_client does.
constexpr uint32_t kAddressesPerProcess = 1U << 20;
constexpr uint32_t kAddressesPerThread = kAddressesPerProcess / 4;
constexpr uint32_t kMostStarts = 0xFFFFFFFFU / kAddressesPerProcess;

struct Options {
    bool late = false;
    uint64_t commands = 100000;
    int processes = 4;
    int threads = 4;
    double loss = 0.01;
    uint32_t timeout = 50;
    uint32_t killEvery = 300;  ///< on average, in milliseconds
    uint32_t watchdog = 60;    ///< seconds
    uint32_t seed = 1;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--late") {
            options.late = true;
            continue;
        }
        if (i + 1 == argc) {
            throw std::invalid_argument(std::string(option) + " needs a value");
        }
        const char* value = argv[++i];
        if (option == "--commands") {
            options.commands = std::stoull(value);
        } else if (option == "--processes") {
            options.processes = std::stoi(value);
        } else if (option == "--threads") {
            options.threads = std::stoi(value);
        } else if (option == "--loss") {
            options.loss = std::stod(value);
        } else if (option == "--timeout") {
            options.timeout = static_cast<uint32_t>(std::stoul(value));
        } else if (option == "--kill-every") {
            options.killEvery = static_cast<uint32_t>(std::stoul(value));
        } else if (option == "--watchdog") {
            options.watchdog = static_cast<uint32_t>(std::stoul(value));
        } else if (option == "--seed") {
            options.seed = static_cast<uint32_t>(std::stoul(value));
        } else {
            throw std::invalid_argument("unknown option " + std::string(option));
        }
    }
    if (options.processes < 1 || options.threads < 1 || options.threads > 4 || options.killEvery == 0) {
        throw std::invalid_argument("1 or more processes, 1 to 4 threads and a kill interval above 0");
    }
    return options;
}

/// The word that the controller answers for an address: a bijection of it, so that no two reads get the same answer,
/// and one of its own for each controller.
uint32_t AnswerFor(uint32_t controller, uint32_t address) {
    return (address * 2654435761U) ^ (controller == 0 ? 0x3C3C3C3CU : 0xA5A5A5A5U);
}

/// How often a controller ran the read of each address.
using Runs = std::map<uint32_t, uint32_t>;

void CountReads(Simulator::Simulator& simulator, size_t controller, const std::shared_ptr<Runs>& runs) {
    simulator.With(controller, [&](Simulator::ControllerModel& model) {
        model.commands[kReadDspWord] = [runs, controller](auto&, const Simulator::Call& call) {
            ++(*runs)[call.arguments[0]];
            return Simulator::Result{{AnswerFor(static_cast<uint32_t>(controller), call.arguments[0])}};
        };
    });
}

/// One read as a client reported it.
struct Outcome {
    uint32_t controller;
    uint32_t address;
    uint32_t code;
    uint32_t value;
};

/// A client process, its pipes and what it said so far.
class Client {
public:
    Client(uint32_t start, int threads, uint32_t timeout) : start_(start) {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        std::vector<std::string> words = {SOAK_CLIENT, std::to_string(start * kAddressesPerProcess),
                                          std::to_string(threads), std::to_string(timeout)};
        std::vector<char*> arguments;
        for (std::string& word : words) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int error = ::posix_spawn(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = output[0];
        if (error != 0) {
            throw std::runtime_error("cannot start " + words[0]);
        }
        lastHeard_.assign(static_cast<size_t>(threads), Clock::now());
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() {
        if (id_ != 0) {
            ::kill(id_, SIGKILL);
            Reap();
        }
        CloseInput();
        ::close(output_);
    }

    uint32_t Start() const { return start_; }
    int Output() const { return output_; }
    /// When the thread that has been quiet longest last brought an answer.
    Clock::time_point LastHeard() const { return *std::min_element(lastHeard_.begin(), lastHeard_.end()); }
    bool Ended() const { return ended_; }
    /// The code of a failed open, once its line has come.
    uint32_t OpenFailure() const { return openFailure_; }

    /// Takes what has come, and gives false at the end of the output.
    bool Take(std::vector<Outcome>& outcomes, std::string& unreadable) {
        char room[4096];
        const ssize_t length = ::read(output_, room, sizeof room);
        if (length <= 0) {
            ended_ = length == 0 || errno != EINTR;
            return !ended_;
        }
        pending_.append(room, static_cast<size_t>(length));
        size_t start = 0;
        for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = pending_.substr(start, end - start);
            Outcome outcome{};
            int32_t value = 0;
            if (std::sscanf(line.c_str(), "%u %u %u %d", &outcome.controller, &outcome.address, &outcome.code,
                            &value) == 4) {
                outcome.value = static_cast<uint32_t>(value);
                outcomes.push_back(outcome);
                const size_t thread = outcome.address % kAddressesPerProcess / kAddressesPerThread;
                if (thread < lastHeard_.size()) {
                    lastHeard_[thread] = Clock::now();
                }
            } else if (std::sscanf(line.c_str(), "open %u", &openFailure_) != 1) {
                unreadable = line;
            }
        }
        pending_.erase(0, start);  // what is left is the start of a line still to come
        return true;
    }

    /// Reads what is left once the process is gone.
    void TakeRest(std::vector<Outcome>& outcomes, std::string& unreadable) {
        while (Take(outcomes, unreadable)) {
        }
    }

    void Kill() { ::kill(id_, SIGKILL); }
    void CloseInput() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
    }

    /// Waits for the process to end, and gives its wait status.
    int Reap() {
        int status = 0;
        ::waitpid(id_, &status, 0);
        id_ = 0;
        return status;
    }

private:
    uint32_t start_;
    pid_t id_ = 0;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    std::vector<Clock::time_point> lastHeard_;  ///< by thread
    bool ended_ = false;
    uint32_t openFailure_ = 0;
};

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), chance_(options.seed) {
        settings_.Write("appdata/Vantorel/Stratova/addressProfile.ipa",
                        "DNAME Alpha COMMTYPE ETHERNET ADDRESS 127.0.0.2\n"
                        "DNAME Beta COMMTYPE ETHERNET ADDRESS 127.0.0.3\n");
        for (size_t controller = 0; controller < 2; ++controller) {
            Simulator::Faults faults{
                .lose = options.loss, .tagged = true, .seed = options.seed * 2 + static_cast<uint32_t>(controller)};
            if (options.late) {
                faults.repeat = options.loss;
                faults.delay = options.loss;
                faults.delayBy = milliseconds(options.timeout * 3 / 2);
            }
            simulator_.SetFaults(controller, faults);
            CountReads(simulator_, controller, runs_[controller]);
        }
    }

    /// Runs until the clients have made the reads asked for, and gives the exit status.
    int Run() {
        const auto began = Clock::now();
        // The one that stays attached reads too.
        for (int i = 0; i <= options_.processes; ++i) {
            clients_.push_back(std::make_unique<Client>(NextStart(), options_.threads, options_.timeout));
        }
        auto nextKill = Clock::now() + NextKillWait();
        while (outcomes_.size() < options_.commands && Healthy()) {
            Listen(milliseconds(20));
            if (Clock::now() >= nextKill) {
                KillOne();
                nextKill = Clock::now() + NextKillWait();
            }
        }
        if (Healthy()) {
            StopAll();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        return Report(seconds);
    }

private:
    uint32_t NextStart() {
        if (starts_ == kMostStarts) {
            throw std::runtime_error("more process starts than the addresses allow");
        }
        return ++starts_;
    }

    milliseconds NextKillWait() {
        return milliseconds(std::uniform_int_distribution<uint32_t>(1, 2 * options_.killEvery)(chance_));
    }

    bool Healthy() const { return failure_.empty(); }

    void Fail(std::string what) {
        if (failure_.empty()) {
            failure_ = std::move(what);
        }
    }

    /// Takes the clients' lines for a while, and notices a client that ended or went quiet.
    void Listen(milliseconds wait) {
        std::vector<pollfd> watched;
        for (const auto& client : clients_) {
            watched.push_back({client->Output(), POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR) {
            Fail("poll failed");
            return;
        }
        for (size_t i = 0; i < clients_.size(); ++i) {
            Client& client = *clients_[i];
            if ((watched[i].revents & (POLLIN | POLLHUP)) != 0 && !client.Take(outcomes_, unreadable_)) {
                Ended(i);
            } else if (Clock::now() - client.LastHeard() > std::chrono::seconds(options_.watchdog)) {
                Fail("a thread of process " + std::to_string(client.Start()) + " has had no answer for " +
                     std::to_string(options_.watchdog) + " s: it hangs");
            }
        }
        if (!unreadable_.empty()) {
            Fail("a client wrote \"" + unreadable_ + "\"");
        }
    }

    /// A client ended by itself. Only a failed open in the run with late replies, with a code that such replies
    /// explain, is no failure; then it starts again.
    void Ended(size_t index) {
        Client& client = *clients_[index];
        const int status = client.Reap();
        const uint32_t code = client.OpenFailure();
        if (options_.late && (code == kUnexpectedReply || code == kSendTimeout)) {
            ++failedOpens_;
            clients_[index] = std::make_unique<Client>(NextStart(), options_.threads, options_.timeout);
            return;
        }
        Fail("process " + std::to_string(client.Start()) + " ended by itself with status " + std::to_string(status) +
             (code != 0 ? ", its open failed with " + std::to_string(code) : std::string()));
    }

    /// Kills one client at random, though never the one that stays attached, and starts another in its place.
    void KillOne() {
        const size_t index = std::uniform_int_distribution<size_t>(1, clients_.size() - 1)(chance_);
        Client& client = *clients_[index];
        client.Kill();
        client.Reap();
        client.TakeRest(outcomes_, unreadable_);
        ++kills_;
        clients_[index] = std::make_unique<Client>(NextStart(), options_.threads, options_.timeout);
    }

    /// Ends every client's input, and waits for each to end in order within the watchdog's time.
    void StopAll() {
        for (const auto& client : clients_) {
            client->CloseInput();
        }
        const auto deadline = Clock::now() + std::chrono::seconds(options_.watchdog);
        for (const auto& client : clients_) {
            while (!client->Ended() && Clock::now() < deadline) {
                pollfd watched = {client->Output(), POLLIN, 0};
                if (::poll(&watched, 1, 100) > 0) {
                    client->Take(outcomes_, unreadable_);
                }
            }
            if (!client->Ended()) {
                Fail("process " + std::to_string(client->Start()) + " does not end: it hangs");
                return;
            }
            if (const int status = client->Reap(); status != 0) {
                Fail("process " + std::to_string(client->Start()) + " ended with status " + std::to_string(status));
            }
        }
        clients_.clear();
    }

    int Report(double seconds) {
        const Runs runs[2] = {simulator_.With(0, [&](auto&) { return *runs_[0]; }),
                              simulator_.With(1, [&](auto&) { return *runs_[1]; })};
        std::map<uint32_t, uint64_t> codes;
        uint64_t ranTwice = 0;
        uint64_t notRun = 0;
        uint64_t foreignAnswers = 0;
        for (const Runs& controller : runs) {
            for (const auto& [address, times] : controller) {
                ranTwice += times > 1 ? 1 : 0;
            }
        }
        for (const Outcome& outcome : outcomes_) {
            ++codes[outcome.code];
            if (outcome.code != 0 || outcome.controller > 1) {
                continue;
            }
            const auto run = runs[outcome.controller].find(outcome.address);
            notRun += run == runs[outcome.controller].end() ? 1 : 0;
            foreignAnswers += outcome.value != AnswerFor(outcome.controller, outcome.address) ? 1 : 0;
        }

        std::printf("soak%s: %zu reads in %.1f s by %u process starts, %llu of them killed at random\n",
                    options_.late ? " with repeated and late replies" : "", outcomes_.size(), seconds, starts_,
                    static_cast<unsigned long long>(kills_));
        for (const auto& [code, count] : codes) {
            std::printf("  code %u: %llu\n", code, static_cast<unsigned long long>(count));
        }
        if (failedOpens_ > 0) {
            std::printf("  opens that failed: %llu\n", static_cast<unsigned long long>(failedOpens_));
        }
        std::printf("  reads run on the controllers: %zu and %zu; run twice: %llu\n", runs[0].size(), runs[1].size(),
                    static_cast<unsigned long long>(ranTwice));
        std::printf("  successes that the controller never ran: %llu; with an answer not their own: %llu\n",
                    static_cast<unsigned long long>(notRun), static_cast<unsigned long long>(foreignAnswers));

        if (ranTwice > 0) {
            Fail("a read ran twice");
        }
        for (const auto& [code, count] : codes) {
            if (code != 0 && !(options_.late && (code == kUnexpectedReply || code == kSendTimeout))) {
                Fail("a read failed with " + std::to_string(code));
            }
        }
        if (!options_.late && (notRun > 0 || foreignAnswers > 0)) {
            Fail("a read that succeeded has no answer of its own");
        }
        if (!Healthy()) {
            std::printf("FAILED: %s\n", failure_.c_str());
            return 1;
        }
        std::printf("passed: no read ran twice, %s, and no process hung\n",
                    options_.late ? "every failure is one that late replies explain"
                                  : "every read succeeded, ran once and brought its own answer");
        return 0;
    }

    Options options_;
    std::mt19937 chance_;
    Testing::TemporarySettings settings_;
    Simulator::Simulator simulator_{{{"Alpha", Simulator::LoopbackAddress(2)}, {"Beta", Simulator::LoopbackAddress(3)}},
                                    false};
    std::shared_ptr<Runs> runs_[2] = {std::make_shared<Runs>(), std::make_shared<Runs>()};
    std::vector<std::unique_ptr<Client>> clients_;  ///< the one that stays attached first
    std::vector<Outcome> outcomes_;
    std::string unreadable_;
    std::string failure_;
    uint32_t starts_ = 0;
    uint64_t kills_ = 0;
    uint64_t failedOpens_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ReadOptions(argc, argv);
        std::signal(SIGPIPE, SIG_IGN);
        Soak soak(options);
        return soak.Run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "soak: %s\n", failure.what());
        return 2;
    }
}
