// SSLexLexeme: one token occurrence (token number, text, line, column) with its use count.
#pragma once

#include "parser/SSBlockPool.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace parser {

// The lexeme and its text are one block: the characters, followed by a zero byte, sit right
// after the object. Create it with Create and free it with delete once RefDec answers true (or
// hold it in an SSRef). Zero bytes inside the text are kept.
class SSLexLexeme final {
public:
  // A lexeme on the heap.
  static SSLexLexeme* Create(std::string_view text, std::int32_t line, std::int32_t column,
                             std::int32_t token = 0);
  // A lexeme from `pool` (the scanner's); it may outlive the pool's owner.
  static SSLexLexeme* Create(SSBlockPool& pool, std::string_view text, std::int32_t line,
                             std::int32_t column, std::int32_t token = 0);
  static void operator delete(void* p) { SSBlockPool::Free(p); }

  ~SSLexLexeme() = default;
  SSLexLexeme(const SSLexLexeme&) = delete;
  SSLexLexeme& operator=(const SSLexLexeme&) = delete;

  void RefInc() { ++useCount_; }
  // Answers true when the count reached 0 (the caller frees the lexeme); at 0 already it raises
  // util::Exception("SSLexLexeme.RefDec, Use = 0!!!").
  bool RefDec() {
    if (useCount_ == 0) RaiseUnused();
    return --useCount_ == 0;
  }

  std::string_view Text() const { return {Chars(), std::size_t(length_)}; }
  std::string TextString() const { return std::string(Text()); }
  // The text followed by a zero byte.
  const char* CText() const { return Chars(); }

  std::int32_t Token() const { return token_; }
  void SetToken(std::int32_t token) { token_ = token; }
  std::int32_t Line() const { return line_; }
  std::int32_t Column() const { return column_; }
  std::int32_t Length() const { return length_; }
  std::int32_t UseCount() const { return useCount_; }

private:
  [[noreturn]] static void RaiseUnused();
  // Builds the lexeme in `block`, which has room for the text and its zero byte.
  static SSLexLexeme* Construct(void* block, std::string_view text, std::int32_t line, std::int32_t column,
                                std::int32_t token);
  SSLexLexeme(std::int32_t length, std::int32_t line, std::int32_t column, std::int32_t token)
      : line_(line), column_(column), length_(length), token_(token) {}

  char* Chars() const { return reinterpret_cast<char*>(const_cast<SSLexLexeme*>(this) + 1); }

  std::int32_t useCount_ = 0;
  std::int32_t line_;
  std::int32_t column_;
  std::int32_t length_;
  std::int32_t token_;
};

}  // namespace parser
