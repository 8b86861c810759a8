// SSLexConsumer: character delivery, token marks, and the string and file consumers.
#include "parser/SSLexConsumer.h"

#include "parser/EngineErrors.h"
#include "util/Exception.h"

#include <algorithm>
#include <cstring>

namespace parser {
namespace {

constexpr std::int32_t kMaxBufferSize = 0x7FFFFFFF;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEndOfFileChar = 26;

bool IsStripped(unsigned char c) { return c == kCarriageReturn || c == kEndOfFileChar; }

// Removes the stripped characters from data[0..count) in place; answers the count kept.
std::size_t StripInPlace(unsigned char* data, std::size_t count) {
  return std::size_t(std::remove_if(data, data + count, IsStripped) - data);
}

std::int32_t CheckedLength(std::size_t size) {
  util::Assert(size <= std::size_t(kMaxBufferSize), "Assertion failure");
  return std::int32_t(size);
}

}  // namespace

// ---- SSLexConsumer ----

SSLexConsumer::SSLexConsumer(std::int32_t growth, std::uint8_t strip) : growth_(growth), strip_(strip) {}

SSLexConsumer::~SSLexConsumer() = default;

bool SSLexConsumer::NextChar() { return NextBufferedChar(); }

bool SSLexConsumer::NextCharSlow() {
  if (pending_ != 0) {
    currentChar_ = pending_;
    pending_ = 0;
    return true;
  }
  // At the end only the characters already in the buffer can still be delivered: a token
  // accepted short of the end is followed by a rescan of the rest.
  if (atEnd_) return false;
  std::int32_t added = Refill();
  if (added == 0) {
    atEnd_ = 1;
    return false;
  }
  endIndex_ += added;
  return NextBufferedChar();
}

std::int32_t SSLexConsumer::Refill() { return 0; }

void SSLexConsumer::SkipLeadingBreak() {
  ++startIndex_;
  ++startLine_;
  --acceptLineDelta_;
  --lookaheadLineDelta_;
  startColumn_ = 1;
}

SSLexLexeme* SSLexConsumer::LexemeOf(std::int32_t end, SSBlockPool* pool) const {
  std::int32_t begin = std::clamp(startIndex_, 0, endIndex_);
  end = std::clamp(end, begin, endIndex_);
  std::string_view text(reinterpret_cast<const char*>(buffer_) + begin, std::size_t(end - begin));
  return pool ? SSLexLexeme::Create(*pool, text, startLine_, startColumn_)
              : SSLexLexeme::Create(text, startLine_, startColumn_);
}

SSLexLexeme* SSLexConsumer::LexemeToMark(SSBlockPool* pool) {
  SSLexLexeme* lexeme = LexemeOf(acceptIndex_, pool);
  Accept();
  return lexeme;
}

SSLexLexeme* SSLexConsumer::LexemeToCurrent() {
  SSLexLexeme* lexeme = LexemeOf(readIndex_);
  Discard();
  return lexeme;
}

// ---- SSLexStringConsumer ----

SSLexStringConsumer::SSLexStringConsumer(std::string_view text, std::uint8_t strip)
    : SSLexConsumer(0, strip) {
  if (strip) {
    copy_.reserve(text.size());
    for (char c : text)
      if (!IsStripped(static_cast<unsigned char>(c))) copy_ += c;
    text = copy_;
  }
  buffer_ = reinterpret_cast<const unsigned char*>(text.data());
  bufferSize_ = endIndex_ = CheckedLength(text.size());
}

// ---- SSLexFileConsumer ----

SSLexFileConsumer::SSLexFileConsumer(const std::string& fileName, std::uint8_t strip,
                                     std::int32_t growth, std::int32_t bufferSize)
    : SSLexConsumer(growth, strip) {
  file_ = std::fopen(fileName.c_str(), "rb");
  if (!file_) Raise(errors::kLexOpenFile, fileName);
  try {
    if (std::fseek(file_, 0, SEEK_END) == 0) {
      long fileSize = std::ftell(file_);
      if (fileSize >= 0 && fileSize < bufferSize) bufferSize = std::int32_t(fileSize);
      std::fseek(file_, 0, SEEK_SET);
    }
    bufferSize_ = std::max<std::int32_t>(bufferSize, 0);
    storage_ = std::make_unique<unsigned char[]>(std::size_t(bufferSize_));
    buffer_ = storage_.get();
    endIndex_ = bufferSize_ > 0 ? ReadChunk(0, bufferSize_) : 0;
    if (endIndex_ == 0) CloseFile();
  } catch (...) {
    CloseFile();
    throw;
  }
}

SSLexFileConsumer::~SSLexFileConsumer() { CloseFile(); }

void SSLexFileConsumer::CloseFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::int32_t SSLexFileConsumer::ReadChunk(std::int32_t target, std::int32_t room) {
  unsigned char* into = storage_.get() + target;
  for (;;) {
    std::size_t got = std::fread(into, 1, std::size_t(room), file_);
    if (got == 0) return 0;
    std::size_t kept = strip_ ? StripInPlace(into, got) : got;
    // A chunk made only of stripped characters is not the end of the file: read on.
    if (kept > 0) return std::int32_t(kept);
  }
}

std::int32_t SSLexFileConsumer::MoveTokenToFront() {
  std::int32_t kept = endIndex_ - startIndex_;
  std::memmove(storage_.get(), storage_.get() + startIndex_, std::size_t(kept));
  readIndex_ -= startIndex_;
  acceptIndex_ -= startIndex_;
  lookaheadIndex_ -= startIndex_;
  endIndex_ -= startIndex_;
  startIndex_ = 0;
  return kept;
}

bool SSLexFileConsumer::GrowBuffer() {
  if (growth_ <= 0 || bufferSize_ == kMaxBufferSize) return false;
  // At least the growth step, and at least doubling: a token of n bytes (a 50 MB comment or
  // string) then costs O(n) copying, not O(n²/step).
  std::int64_t wanted = std::int64_t(bufferSize_) + std::max<std::int64_t>(growth_, bufferSize_);
  auto newSize = std::int32_t(std::min<std::int64_t>(wanted, kMaxBufferSize));
  auto grown = std::make_unique<unsigned char[]>(std::size_t(newSize));
  if (endIndex_ > 0) std::memcpy(grown.get(), storage_.get(), std::size_t(endIndex_));
  storage_ = std::move(grown);
  buffer_ = storage_.get();
  bufferSize_ = newSize;
  return true;
}

std::int32_t SSLexFileConsumer::Refill() {
  if (!file_) return 0;
  std::int32_t target = 0;
  std::int32_t room = 0;
  if (startIndex_ == 0 && endIndex_ == 0 && bufferSize_ > 0) {
    room = bufferSize_;  // the whole buffer is free
  } else if (startIndex_ > 0) {
    target = MoveTokenToFront();
    room = bufferSize_ - target;
  } else if (GrowBuffer()) {
    target = endIndex_;  // the current token fills the buffer from its front
    room = bufferSize_ - endIndex_;
  }
  if (room <= 0) {
    unsigned char probe;
    if (std::fread(&probe, 1, 1, file_) == 1) Raise(errors::kLexemeTooLong, long(bufferSize_));
    CloseFile();
    return 0;
  }
  std::int32_t added = ReadChunk(target, room);
  if (added == 0) CloseFile();
  return added;
}

}  // namespace parser
