#include "Kavelcode/precompiler/PrecompInput.h"

#include "Common/Text.h"

namespace Vantorel::Kavelcode::Precompiler {

PrecompInput::PrecompInput(std::string_view source) : source_(ReplaceAll(source, "\r\n", "\n")) {}

int PrecompInput::Read() {
    if (!pushedBack_.empty()) {
        const char c = pushedBack_.back();
        pushedBack_.pop_back();
        ++delivered_;
        return static_cast<unsigned char>(c);
    }
    if (endReached_) {
        endReached_ = false;
        return kEnd;
    }
    if (next_ == source_.size()) {
        endReached_ = true;
        if (lastWasLineEnd_) {
            endReached_ = false;
            return kEnd;
        }
        lastWasLineEnd_ = true;
        ++delivered_;
        return '\n';
    }
    const char c = source_[next_++];
    lastWasLineEnd_ = c == '\n';
    ++delivered_;
    return static_cast<unsigned char>(c);
}

void PrecompInput::PushBack(std::string_view text) {
    pushedBack_.append(text.rbegin(), text.rend());
}

}  // namespace Vantorel::Kavelcode::Precompiler
