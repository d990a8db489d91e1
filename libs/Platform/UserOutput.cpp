#include "Platform/UserOutput.h"

#include <cstdio>

namespace Vantorel::Platform {
namespace {

void WriteTo(std::FILE* stream, std::string_view text) {
    if (!text.empty()) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    }
}

}  // namespace

void Print(std::string_view text) {
    WriteTo(stdout, text);
}

void ShowMessageBox(std::string_view text) {
    WriteTo(stderr, text);
}

}  // namespace Vantorel::Platform
