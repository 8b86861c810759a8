// SSLexConsumer: the scanner's character sources (a string in memory, a file read in chunks).
#pragma once

#include "parser/SSLexLexeme.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace parser {

// Delivers characters one at a time (0..255, and -1 once before the first character: the
// beginning-of-input value) and keeps the positions the scanner needs: the start of the current
// token, the read position, the accept mark (end of the best match) and the look-ahead mark.
//
// Lines count from 1. The current column is 0 at creation, becomes 1 after a line feed and grows
// by one per other character, so a token's column (the column at the end of the previous token)
// is 0-based on line 1 and 1-based on later lines.
class SSLexConsumer {
public:
  // The base consumer has an empty buffer; all text is in the buffer from the start.
  explicit SSLexConsumer(std::int32_t growth = 0, std::uint8_t strip = 0);
  virtual ~SSLexConsumer();
  SSLexConsumer(const SSLexConsumer&) = delete;
  SSLexConsumer& operator=(const SSLexConsumer&) = delete;

  // Delivers the next value into CurrentChar; false once no more characters can be had. The
  // base delivers through NextBufferedChar.
  virtual bool NextChar();
  // Appends more characters to the buffer and answers how many; the base answers 0.
  virtual std::int32_t Refill();

  // The base consumer's character step, inline: a character already in the buffer costs no call.
  // The scanner's inner loop takes the same step on local copies of the positions.
  bool NextBufferedChar() {
    if (pending_ != 0 || readIndex_ >= endIndex_) return NextCharSlow();
    currentChar_ = buffer_[readIndex_++];
    AdvancePosition(currentChar_, lineDelta_, currentColumn_);
    return true;
  }
  // How a character read moves the line count and the column.
  static void AdvancePosition(std::int32_t c, std::int32_t& lineDelta, std::int32_t& column) {
    if (c == '\n') {
      ++lineDelta;
      column = 1;
    } else {
      ++column;
    }
  }

  // Marks and moves used by the scanner (each is one short step).
  void MarkAccept() {
    acceptIndex_ = readIndex_;
    acceptLineDelta_ = lineDelta_;
    acceptColumn_ = currentColumn_;
  }
  void MarkLookahead() {
    lookaheadIndex_ = readIndex_;
    lookaheadLineDelta_ = lineDelta_;
    lookaheadColumn_ = currentColumn_;
  }
  void RestoreLookahead() {
    acceptIndex_ = lookaheadIndex_;
    acceptLineDelta_ = lookaheadLineDelta_;
    acceptColumn_ = lookaheadColumn_;
  }
  void SkipLeadingBreak();
  // The token ends at the accept mark; the accept mark fields themselves are left as they are.
  void Accept() {
    startIndex_ = readIndex_ = acceptIndex_;
    startLine_ += acceptLineDelta_;
    startColumn_ = acceptColumn_;
    lineDelta_ = 0;
    currentColumn_ = acceptColumn_;
  }
  // Drops everything read.
  void Discard() {
    startIndex_ = readIndex_;
    startLine_ += lineDelta_;
    startColumn_ = currentColumn_;
    lineDelta_ = 0;
  }
  // A new (floating) lexeme with the characters from the token start to the accept mark, then
  // Accept; from `pool` when one is given, else from the heap.
  SSLexLexeme* LexemeToMark(SSBlockPool* pool = nullptr);
  // A new (floating) lexeme with the characters from the token start to the read position, then Discard.
  SSLexLexeme* LexemeToCurrent();

  std::int32_t CurrentChar() const { return currentChar_; }
  std::int32_t StartLine() const { return startLine_; }
  std::int32_t StartColumn() const { return startColumn_; }
  std::int32_t BufferSize() const { return bufferSize_; }
  std::int32_t Growth() const { return growth_; }
  std::uint8_t Strip() const { return strip_; }
  bool AtEnd() const { return atEnd_ != 0; }

protected:
  // The scanner's inner loop reads the buffer and moves the marks of the engine's own consumers
  // directly (SSLex::MatchBuffered).
  friend class SSLex;

  // NextBufferedChar when the buffer is used up or the beginning-of-input value is pending.
  bool NextCharSlow();
  // The characters from the token start up to buffer index `end` as a new lexeme at the token
  // start position (both ends kept inside the valid characters), from `pool` or the heap.
  SSLexLexeme* LexemeOf(std::int32_t end, SSBlockPool* pool = nullptr) const;

  const unsigned char* buffer_ = nullptr;  // the characters (owned or borrowed, see the subclass)
  std::int32_t pending_ = -1;              // beginning-of-input value still to deliver, then 0
  std::int32_t startLine_ = 1;
  std::int32_t startColumn_ = 1;
  std::int32_t bufferSize_ = 0;
  std::int32_t growth_ = 0;
  std::int32_t currentChar_ = 0;
  std::int32_t acceptLineDelta_ = 0;
  std::int32_t acceptColumn_ = 0;
  std::int32_t lineDelta_ = 0;
  std::int32_t currentColumn_ = 0;
  std::uint8_t atEnd_ = 0;
  std::int32_t startIndex_ = 0;
  std::int32_t readIndex_ = 0;
  std::int32_t endIndex_ = 0;
  std::int32_t acceptIndex_ = 0;
  std::int32_t lookaheadIndex_ = 0;
  std::int32_t lookaheadLineDelta_ = 0;
  std::int32_t lookaheadColumn_ = 0;
  std::uint8_t strip_ = 0;
};

// A string in memory. With strip 0 the buffer is the caller's text itself (not copied: the caller
// keeps it alive while scanning); with strip 1 a private copy without the characters 13 and 26.
class SSLexStringConsumer : public SSLexConsumer {
public:
  SSLexStringConsumer(std::string_view text, std::uint8_t strip);

private:
  std::string copy_;
};

// A file read in chunks of at most the buffer size. A token that straddles the end of the buffer
// is moved to the front; a token longer than the whole buffer makes the buffer grow by `growth`
// or by its own size, whichever is more (0: it cannot grow, and such a token fails with
// "SSLex0103e: Lexeme too long, %ld").
class SSLexFileConsumer : public SSLexConsumer {
public:
  // Opens the file ("SSLex0101e: Error opening file, %s" when it cannot) and reads the first chunk.
  SSLexFileConsumer(const std::string& fileName, std::uint8_t strip, std::int32_t growth,
                    std::int32_t bufferSize);
  ~SSLexFileConsumer() override;

  std::int32_t Refill() override;

private:
  // Reads up to `room` bytes to buffer offset `target`, without 13 and 26 when stripping; answers
  // the bytes kept (0 only at the end of the file).
  std::int32_t ReadChunk(std::int32_t target, std::int32_t room);
  // Moves the current token to the front of the buffer; answers the characters kept.
  std::int32_t MoveTokenToFront();
  // Enlarges the buffer by the growth step or doubles it; false when it cannot grow.
  bool GrowBuffer();
  void CloseFile();

  std::FILE* file_ = nullptr;
  std::unique_ptr<unsigned char[]> storage_;
};

}  // namespace parser
