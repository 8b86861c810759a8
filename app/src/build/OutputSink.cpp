// OutputSink: buffering written text and showing it in the Output memo.
#include "build/OutputSink.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

namespace ide {

// The put area covers the whole buffer, and the stream writes through this streambuf's overrides.
OutputSink::OutputSink(QPlainTextEdit* memo) : memo_(memo), stream_(this) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputSink::~OutputSink() = default;

void OutputSink::Write(std::string_view text) {
  xsputn(text.data(), static_cast<std::streamsize>(text.size()));
  // Each Write ends with a flush, so text appears in the memo at once.
  Flush();
}

void OutputSink::Flush() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  if (pending == 0) return;
  // Text is accumulated before the memo check, so Text() stays complete even after the memo is
  // gone.
  accumulated_.append(pbase(), pending);
  const QString chunk = QString::fromLatin1(pbase(), static_cast<qsizetype>(pending));
  // The buffer is emptied before touching the memo.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (!memo_) return;
  // Appending the new piece leaves the memo holding the accumulated text, without setting the
  // whole text again on every flush.
  QTextCursor end(memo_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(chunk);
  memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

void OutputSink::Reset() {
  // Pending buffered text is dropped without being shown.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  accumulated_.clear();
  if (memo_) memo_->clear();
}

OutputSink::int_type OutputSink::overflow(int_type ch) {
  // Called when the buffer is full: flushing makes room for `ch`. For EOF, not_eof signals
  // success.
  Flush();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int OutputSink::sync() {
  Flush();
  // std::flush and std::endl arrive here through pubsync.
  return 0;
}

std::streamsize OutputSink::xsputn(const char* s, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    // Copies in buffer-sized pieces: 300 characters go as 128, flush, 128, flush, then 44 left
    // pending.
    if (pptr() == epptr()) Flush();
    const std::streamsize room = epptr() - pptr();
    const std::streamsize chunk = std::min(room, n - done);
    std::copy_n(s + done, chunk, pptr());
    pbump(static_cast<int>(chunk));
    done += chunk;
  }
  return n;
}

}  // namespace ide
