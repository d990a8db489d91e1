#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    /// Puts a DEFINE's value in front, to be read in place of its name. It is being read until the character after
    /// its last one is read; a value that ends in a name that expands again therefore holds the nested one.
    void PushBackExpansion(std::string_view text);
    /// How many DEFINE values are being read, one inside the other.
    size_t OpenExpansions() const { return expansionBottoms_.size(); }
    /// How many characters of DEFINE values were put in front since a character last came from the file: what one
    /// name at the file's level has expanded into so far.
    size_t ExpandedSinceSource() const { return expandedSinceSource_; }

private:
    std::string source_;
    size_t next_ = 0;
    std::string pushedBack_;  ///< in reverse, so that the next character is the last
    bool endReached_ = false;
    bool lastWasLineEnd_ = false;
    /// For each DEFINE value being read, how much was put back below it.
    std::vector<size_t> expansionBottoms_;
    size_t expandedSinceSource_ = 0;
};

}  // namespace Vantorel::Kavelcode::Precompiler
