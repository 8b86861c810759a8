// BufferStream: the file stream on POSIX descriptors and the one-buffer read/write cache over it.
#include "XML/BufferStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace xml {

// --- TFileStream --------------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& fileName, Mode mode, const std::string& displayName) {
  // Create opens read-write, creating a missing file and emptying an existing one; any other mode
  // opens read-only.
  bool create = mode == Mode::Create;
  fd_ = create ? ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
               : ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  // The message names displayName when given, otherwise the path, followed by the system's text
  // for errno.
  if (fd_ < 0)
    throw util::Exception(std::string(create ? "Cannot create file \"" : "Cannot open file \"") +
                          (displayName.empty() ? fileName : displayName) + "\". " +
                          std::strerror(errno));
}

TFileStream::~TFileStream() { Close(); }

// fd_ becomes -1 even when close fails, so later calls, including the destructor's, return true
// without closing again.
bool TFileStream::Close() {
  if (fd_ < 0) return true;
  bool ok = ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

// Continues after short reads and retries EINTR; end of file or another error ends the loop, so a
// result below count means one of those.
std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  return done;
}

std::int64_t TFileStream::SeekTo(std::int64_t position) { return ::lseek(fd_, position, SEEK_SET); }

std::int64_t TFileStream::Position() { return ::lseek(fd_, 0, SEEK_CUR); }

std::int64_t TFileStream::Size() {
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? st.st_size : -1;
}

// --- TS_BufferStream ----------------------------------------------------------------------------

TS_BufferStream::TS_BufferStream(TStream& stream) : stream_(stream) {}

TS_BufferStream::~TS_BufferStream() { Flush(); }

void TS_BufferStream::DropBuffer() {
  mode_ = Mode::Idle;
  pos_ = end_ = 0;
}

// While reading, the underlying stream is ahead by the unread bytes; while writing, it is behind
// by the pending ones. E.g. 100 bytes filled and 30 consumed: under is 100, the result 30.
std::int64_t TS_BufferStream::Position() {
  std::int64_t under = stream_.Position();
  if (mode_ == Mode::Reading) return under - std::int64_t(end_ - pos_);
  if (mode_ == Mode::Writing) return under + std::int64_t(pos_);
  return under;
}

std::int64_t TS_BufferStream::LogicalSize() {
  std::int64_t size = stream_.Size();
  return mode_ == Mode::Writing ? std::max(size, Position()) : size;
}

// The buffer is dropped whether or not the write completed; false reports a short write.
bool TS_BufferStream::Flush() {
  if (mode_ != Mode::Writing) return true;
  std::size_t pending = pos_;
  std::size_t written = pending ? stream_.Write(buffer_, pending) : 0;
  DropBuffer();
  return written == pending;
}

// Pending writes go out first because the one buffer is shared; when nothing is read the mode
// stays Idle, so the next Read asks the stream again.
std::size_t TS_BufferStream::Fill() {
  Flush();
  DropBuffer();
  end_ = stream_.Read(buffer_, kBufferSize);
  if (end_ > 0) mode_ = Mode::Reading;
  return end_;
}

std::size_t TS_BufferStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    if (mode_ != Mode::Reading || pos_ == end_) {
      if (Fill() == 0) break;
    }
    std::size_t n = std::min(count - done, end_ - pos_);
    std::memcpy(out + done, buffer_ + pos_, n);
    pos_ += n;
    done += n;
  }
  return done;
}

// The underlying stream sits past the unread bytes, so it is moved back to the logical position
// before anything is buffered for writing.
std::size_t TS_BufferStream::Write(const void* buffer, std::size_t count) {
  if (mode_ == Mode::Reading) {
    stream_.SeekTo(Position());
    DropBuffer();
  }
  mode_ = Mode::Writing;
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    std::size_t n = std::min(count - done, kBufferSize - pos_);
    std::memcpy(buffer_ + pos_, in + done, n);
    pos_ += n;
    done += n;
    // Flush leaves the mode Idle; Writing is restored to keep filling the emptied buffer.
    if (pos_ == kBufferSize) {
      if (!Flush()) break;
      mode_ = Mode::Writing;
    }
  }
  return done;
}

// Origin 2 counts backward from the logical end: size 1000 and offset 10 give 990. Seeking to the
// current position keeps the buffer; otherwise pending writes go out first.
std::int64_t TS_BufferStream::Seek(std::int64_t offset, int origin) {
  std::int64_t target;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = Position() + offset; break;
    case 2: target = LogicalSize() - offset; break;
    default: throw util::Exception("S_InvalidOrigin");
  }
  if (target == Position()) return target;
  if (!Flush()) throw util::Exception("S_SeekError");
  DropBuffer();
  return stream_.SeekTo(target);
}

// Only bytes already consumed from the current read buffer can be put back; c overwrites the byte
// before pos_, so the next Read returns it.
void TS_BufferStream::PutBack(char c) {
  if (mode_ != Mode::Reading || pos_ == 0) throw EPutBackOverFlow("S_PutBackOverflow");
  buffer_[--pos_] = c;
}

}  // namespace xml

