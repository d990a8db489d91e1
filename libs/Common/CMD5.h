#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantorel {

/// The MD5 digest (RFC 1321) of a text. Controllers keep their program password in this form.
class CMD5 {
public:
    using Words = std::array<uint32_t, 4>;

    explicit CMD5(std::string_view text) { SetText(text); }

    void SetText(std::string_view text);

    /// The digest's bytes in fours, the first byte of each on top, so that the words spell the digest text.
    const Words& GetDigestWords() const { return digestWords_; }

    /// 32 lower-case hexadecimal digits.
    std::string GetDigestText() const;

private:
    Words digestWords_{};
};

}  // namespace Vantorel
