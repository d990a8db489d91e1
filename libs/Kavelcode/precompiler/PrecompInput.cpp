/*
 * Serves put-back text from a stack before it goes on with the source, and keeps the depth and
 * size counts for DEFINE values that the lexer holds against its limits.
 */
#include "Kavelcode/precompiler/PrecompInput.h"

#include "Common/Text.h"

namespace Vantorel::Kavelcode::Precompiler {

PrecompInput::PrecompInput(std::string_view source) : source_(ReplaceAll(source, "\r\n", "\n")) {}

int PrecompInput::Read() {
    // A value whose every character has been read is done once the next character is read.
    while (!expansionBottoms_.empty() && expansionBottoms_.back() >= pushedBack_.size()) {
        // A bottom is the stack's size before its value went on: with 3 characters below it, the
        // value is used up once the size is 3 again.
        expansionBottoms_.pop_back();
    }
    if (!pushedBack_.empty()) {
        const char c = pushedBack_.back();
        pushedBack_.pop_back();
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
        // An empty source gets this line feed too, since the flag starts out false.
        lastWasLineEnd_ = true;
        return '\n';
    }
    expandedSinceSource_ = 0;
    const char c = source_[next_++];
    lastWasLineEnd_ = c == '\n';
    return static_cast<unsigned char>(c);
}

void PrecompInput::PushBackExpansion(std::string_view text) {
    expansionBottoms_.push_back(pushedBack_.size());
    expandedSinceSource_ += text.size();
    PushBack(text);
}

void PrecompInput::PushBack(std::string_view text) {
    pushedBack_.append(text.rbegin(), text.rend());
}

}  // namespace Vantorel::Kavelcode::Precompiler
