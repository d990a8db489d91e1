#pragma once

#include <utility>

namespace Vantorel::Platform {

/// Owns one descriptor of the operating system, or none.
class Descriptor {
public:
    Descriptor() = default;
    /// A negative number, as a failed call returns it, gives an object that is not open.
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() { Close(); }

    bool IsOpen() const { return number_ >= 0; }
    int Number() const { return number_; }

    /// False when the system reports a failure, which for a file can be that of a delayed write.
    bool Close();

private:
    int number_ = -1;
};

/// Throws the calling thread's last system error as a std::system_error.
[[noreturn]] void ThrowLastSystemError();

}  // namespace Vantorel::Platform
