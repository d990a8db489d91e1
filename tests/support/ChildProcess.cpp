/*
 * Runs a program with its standard input and output on two pipes and talks to it in lines. The
 * constructor spawns the child, Ask sends one line and blocks for one line back, and Finish closes
 * the input before it collects the child. Kill ends in Finish too, and a zero id_ tells it that no
 * child is left to collect.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

#include "Platform/Descriptor.h"

namespace Vantorel::Testing {

ChildProcess::ChildProcess(std::vector<std::string> commandLine) {
    int input[2];
    int output[2];
    // Close-on-exec keeps the parent's pipe ends out of the child, which would never see its input
    // end if it held the writing end itself.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        Platform::ThrowLastSystemError();
    }
    const Platform::Descriptor childInput(input[0]);
    const Platform::Descriptor childOutput(output[1]);
    input_ = ::fdopen(input[1], "w");
    output_ = ::fdopen(output[0], "r");

    std::vector<char*> arguments;
    for (std::string& argument : commandLine) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, childInput.Number(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, childOutput.Number(), STDOUT_FILENO);
    const int error = ::posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + commandLine[0]);
    }
}

void ChildProcess::WriteLine(std::string_view line) {
    std::fputs((std::string(line) + '\n').c_str(), input_);
    // Without the flush the line could stay in the stdio buffer, and Ask would wait for an answer
    // to a question never sent.
    std::fflush(input_);
}

std::string ChildProcess::ReadLine() {
    std::string line;
    for (int c = 0; (c = std::fgetc(output_)) != EOF && c != '\n';) {
        line += static_cast<char>(c);
    }
    return line;
}

std::string ChildProcess::Ask(std::string_view line) {
    WriteLine(line);
    return ReadLine();
}

int ChildProcess::Finish() {
    int status = 0;
    std::fclose(input_);
    ::waitpid(std::exchange(id_, 0), &status, 0);
    std::fclose(output_);
    return status;
}

void ChildProcess::Kill() {
    if (id_ != 0) {
        ::kill(id_, SIGKILL);
        Finish();
    }
}

}  // namespace Vantorel::Testing
