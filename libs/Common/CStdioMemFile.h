#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantorel {

/// A file that lives in memory. It translates no line ends.
///
/// The host library hands such files to the compiler library, and each has its own hidden copy of this class. The
/// operations are virtual so that a file is only ever touched by the code of the library that made it.
class CStdioMemFile {
public:
    enum class Origin { Begin, Current, End };

    CStdioMemFile() = default;
    /// A file with this content, positioned at its start.
    explicit CStdioMemFile(std::string content) : data_(std::move(content)) {}
    virtual ~CStdioMemFile() = default;

    /// Returns the new position, which is never before the start. Writing beyond the end fills the gap with zeros.
    virtual size_t Seek(int64_t offset, Origin origin);
    virtual size_t GetLength() const;
    /// Returns how many bytes were read, which is fewer than `count` at the end of the data.
    virtual size_t Read(void* buffer, size_t count);
    virtual void Write(const void* buffer, size_t count);
    /// Releases the data. The file stays usable, and is empty.
    virtual void Close();
    virtual void WriteString(std::string_view text);
    /// Reads up to the next line feed, which is consumed and not stored. False when no byte is left.
    virtual bool ReadString(std::string& line);
    /// Hands the data over, and leaves the file empty.
    virtual std::string Detach();

private:
    std::string_view Unread() const;

    std::string data_;
    size_t position_ = 0;
};

/// The whole content, wherever the file was positioned. Afterwards it is positioned at its end.
std::string ReadFromStart(CStdioMemFile& file);

}  // namespace Vantorel
