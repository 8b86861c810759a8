// OutputSink: the text device through which the engine's standard output reaches the Output tab.
#pragma once

#include <QPointer>

#include <array>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace ide {

// Collects written text in a 128-character buffer; each flush appends the buffered characters
// to the accumulated text and to the memo, so the memo always shows the accumulated text. Write() and writes through
// Stream() end with a flush, like a text-file write statement does. Text is 8-bit (Latin-1).
// The sink observes the memo (QPointer) and does nothing once the memo is gone.
class OutputSink : private std::streambuf {
public:
  explicit OutputSink(QPlainTextEdit* memo);
  ~OutputSink() override;
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  void Write(std::string_view text);
  void Flush();
  // Empties the buffer, the accumulated text and the memo.
  void Reset();
  const std::string& Text() const { return accumulated_; }
  // A stream over the sink for code that writes to a std::ostream; std::flush or std::endl
  // shows the text.
  std::ostream& Stream() { return stream_; }

private:
  int_type overflow(int_type ch) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

  static constexpr std::size_t kBufferSize = 128;
  std::array<char, kBufferSize> buffer_{};
  std::string accumulated_;
  QPointer<QPlainTextEdit> memo_;
  std::ostream stream_;
};

}  // namespace ide
