#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantorel::Kavelcode::Precompiler {

/// The characters of one source file, with text put back in front of them.
///
/// Line ends arrive as a single line feed, whether the file wrote LF or CR LF. A file that does not end with a line
/// end gets one, and every read after the end gives -1. Bytes from 128 up are characters like any other.
class PrecompInput {
public:
    static constexpr int kEnd = -1;

    explicit PrecompInput(std::string_view source);

    int Read();
    /// Puts text in front of what is left, so that it is read next; text put back after the end is still read.
    void PushBack(std::string_view text);
    void PushBack(char c) { pushedBack_.push_back(c); }
    /// How many characters have been read so far.
    uint64_t Delivered() const { return delivered_; }

private:
    std::string source_;
    size_t next_ = 0;
    std::string pushedBack_;  ///< in reverse, so that the next character is the last
    bool endReached_ = false;
    bool lastWasLineEnd_ = false;
    uint64_t delivered_ = 0;
};

}  // namespace Vantorel::Kavelcode::Precompiler
