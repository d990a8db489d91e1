#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Vantorel::Testing {

/// A running program that a test talks to line by line. It is killed when the object goes.
class ChildProcess {
public:
    /// The program is searched on the PATH.
    explicit ChildProcess(std::vector<std::string> commandLine);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    void WriteLine(std::string_view line);
    /// Without its line feed; empty at the end of the output.
    std::string ReadLine();
    std::string Ask(std::string_view line);

    /// Ends the program's input, waits for it to end, and returns its wait status, 0 for success.
    int Finish();
    void Kill();

private:
    pid_t id_ = 0;
    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
};

}  // namespace Vantorel::Testing
