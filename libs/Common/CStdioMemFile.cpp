#include "Common/CStdioMemFile.h"

#include <algorithm>
#include <utility>

#include "Common/Text.h"

namespace Vantorel {

size_t CStdioMemFile::Seek(int64_t offset, Origin origin) {
    const size_t base = origin == Origin::Begin ? 0 : origin == Origin::Current ? position_ : data_.size();
    position_ = static_cast<size_t>(std::max<int64_t>(static_cast<int64_t>(base) + offset, 0));
    return position_;
}

size_t CStdioMemFile::GetLength() const {
    return data_.size();
}

size_t CStdioMemFile::Read(void* buffer, size_t count) {
    const size_t copied = Unread().copy(static_cast<char*>(buffer), count);
    position_ += copied;
    return copied;
}

void CStdioMemFile::Write(const void* buffer, size_t count) {
    data_.resize(std::max(data_.size(), position_));
    data_.replace(position_, count, static_cast<const char*>(buffer), count);
    position_ += count;
}

void CStdioMemFile::Close() {
    Detach();
}

void CStdioMemFile::WriteString(std::string_view text) {
    Write(text.data(), text.size());
}

bool CStdioMemFile::ReadString(std::string& line) {
    std::string_view unread = Unread();
    if (unread.empty()) {
        line.clear();
        return false;
    }
    line = TakeUntil(unread, '\n');
    position_ = data_.size() - unread.size();
    return true;
}

std::string CStdioMemFile::Detach() {
    position_ = 0;
    return std::exchange(data_, {});
}

std::string_view CStdioMemFile::Unread() const {
    return std::string_view(data_).substr(std::min(position_, data_.size()));
}

std::string ReadFromStart(CStdioMemFile& file) {
    std::string content(file.GetLength(), '\0');
    file.Seek(0, CStdioMemFile::Origin::Begin);
    file.Read(content.data(), content.size());
    return content;
}

}  // namespace Vantorel
