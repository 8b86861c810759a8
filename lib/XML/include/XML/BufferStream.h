// BufferStream: TS_BufferStream, a buffered stream over a file stream, and the file stream it uses.
#pragma once

#include "util/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace xml {

// The stream TS_BufferStream sits on: unbuffered reads and writes at a position.
class TStream {
public:
  virtual ~TStream() = default;
  // Answer the number of bytes transferred (fewer at the end of the data or on failure).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves to an absolute position and answers it (-1 on failure).
  virtual std::int64_t SeekTo(std::int64_t position) = 0;
  virtual std::int64_t Position() = 0;
  virtual std::int64_t Size() = 0;
};

// A file opened for reading, or created (truncated) for reading and writing. A file that cannot
// be opened fails with util::Exception "Cannot open file \"name\". reason" or
// "Cannot create file \"name\". reason", naming `displayName` when one is given.
class TFileStream : public TStream {
public:
  enum class Mode { OpenRead, Create };
  TFileStream(const std::string& fileName, Mode mode, const std::string& displayName = {});
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t SeekTo(std::int64_t position) override;
  std::int64_t Position() override;
  std::int64_t Size() override;
  // Closes the file; answers false when the data could not be written out.
  bool Close();

private:
  int fd_ = -1;
};

// A put-back with no byte before it in the buffer: "S_PutBackOverflow".
class EPutBackOverFlow : public util::Exception {
public:
  using util::Exception::Exception;
  const char* ClassName() const noexcept override { return "EPutBackOverFlow"; }
};

// One 8 192-byte buffer over a stream (not owned), holding either data read ahead or data not
// yet written. The logical position is where the next Read or Write of the caller happens.
class TS_BufferStream {
public:
  static constexpr std::size_t kBufferSize = 8192;

  explicit TS_BufferStream(TStream& stream);
  // Flushes pending written data.
  ~TS_BufferStream();
  TS_BufferStream(const TS_BufferStream&) = delete;
  TS_BufferStream& operator=(const TS_BufferStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count);
  // Stops early when a flush writes fewer bytes than it should.
  std::size_t Write(const void* buffer, std::size_t count);
  // Origin 0: from the start, 1: from the logical position, 2: the size minus the offset; any
  // other "S_InvalidOrigin". A failing flush on the way raises "S_SeekError". Answers the new position.
  std::int64_t Seek(std::int64_t offset, int origin);
  // Steps back one byte in the read buffer and stores `c` there.
  void PutBack(char c);
  // Flushes pending writes and reads the next buffer full; answers the bytes read.
  std::size_t Fill();
  // Writes out pending data; false when fewer bytes than pending were written.
  bool Flush();
  std::int64_t Position();

private:
  enum class Mode { Idle, Reading, Writing };

  void DropBuffer();
  // The stream's size counting data not yet written.
  std::int64_t LogicalSize();

  TStream& stream_;
  Mode mode_ = Mode::Idle;
  char buffer_[kBufferSize];
  std::size_t pos_ = 0;  // next byte to read or to write in buffer_
  std::size_t end_ = 0;  // bytes read ahead (reading)
};

}  // namespace xml
