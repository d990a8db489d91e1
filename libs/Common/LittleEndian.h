#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// Controllers and files are little-endian throughout. Bytes travel as std::string and std::string_view.

namespace Vantorel {

static_assert(std::endian::native == std::endian::little, "values are copied to and from bytes as they lie in memory");

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

constexpr uint32_t LowWord(uint64_t value) {
    return static_cast<uint32_t>(value);
}

constexpr uint32_t HighWord(uint64_t value) {
    return static_cast<uint32_t>(value >> 32);
}

constexpr uint64_t JoinWords(uint32_t high, uint32_t low) {
    return uint64_t{high} << 32 | low;
}

constexpr uint32_t SwapBytes(uint32_t word) {
    return (std::rotl(word, 8) & 0x00FF00FF) | (std::rotr(word, 8) & 0xFF00FF00);
}

/// The word at `offset`, which must not lie beyond the end. A word that the bytes end inside takes zeros for its
/// missing high bytes.
inline uint32_t PaddedWordAt(std::string_view bytes, size_t offset = 0) {
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, std::min<size_t>(sizeof word, bytes.size() - offset));
    return word;
}

/// Reads values off the front of some bytes, which must outlive the reader.
class ByteReader {
public:
    /// Thrown by a read beyond the end. A format's reader turns it into that format's own error.
    struct EndOfData : std::out_of_range {
        EndOfData() : std::out_of_range("data ends too early") {}
    };

    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    size_t Remaining() const { return rest_.size(); }
    bool AtEnd() const { return rest_.empty(); }

    std::string_view ReadBytes(size_t count) {
        if (count > rest_.size()) {
            throw EndOfData();
        }
        const std::string_view bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return bytes;
    }

    template <Scalar T>
    T Read() {
        T value;
        std::memcpy(&value, ReadBytes(sizeof value).data(), sizeof value);
        return value;
    }

private:
    std::string_view rest_;
};

class ByteWriter {
public:
    /// The type is always named, since it decides how many bytes are written.
    template <Scalar T>
    void Write(std::type_identity_t<T> value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }
    void WriteZeros(size_t count) { bytes_.append(count, '\0'); }

    const std::string& Bytes() const { return bytes_; }
    std::string Take() && { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace Vantorel
