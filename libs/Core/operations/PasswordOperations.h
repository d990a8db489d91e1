#pragma once

#include <cstdint>
#include <string_view>

namespace Vantorel::Stratova {

/// Replaces the program password that the controller keeps, as the digest of its upper-cased text in the parameters
/// NLPW0 to NLPW3, once the old one matches (PasswordMismatch). Letter case does not matter, and the texts never
/// leave this computer. A write that fails leaves the words written before it.
void SetPassword(uint32_t controller, std::string_view oldPassword, std::string_view newPassword);

}  // namespace Vantorel::Stratova
