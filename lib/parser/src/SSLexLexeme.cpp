// SSLexLexeme: creation in one block and the use count.
#include "parser/SSLexLexeme.h"

#include "util/Exception.h"

#include <cstring>
#include <new>

namespace parser {

// Allocates one block outside any pool, big enough for the lexeme header, the text and a closing
// NUL; "abc" needs sizeof(SSLexLexeme) + 4 bytes.
SSLexLexeme* SSLexLexeme::Create(std::string_view text, std::int32_t line, std::int32_t column,
                                 std::int32_t token) {
  return Construct(SSBlockPool::AllocateUnpooled(sizeof(SSLexLexeme) + text.size() + 1), text, line, column, token);
}

// Same layout as the unpooled overload, but the block comes from the given pool.
SSLexLexeme* SSLexLexeme::Create(SSBlockPool& pool, std::string_view text, std::int32_t line,
                                 std::int32_t column, std::int32_t token) {
  return Construct(pool.Allocate(sizeof(SSLexLexeme) + text.size() + 1), text, line, column, token);
}

SSLexLexeme* SSLexLexeme::Construct(void* block, std::string_view text, std::int32_t line, std::int32_t column,
                                    std::int32_t token) {
  // The header is built in place in the block, and the characters go right after it.
  auto* lexeme = ::new (block) SSLexLexeme(std::int32_t(text.size()), line, column, token);
  char* chars = lexeme->Chars();
  // Empty text skips the copy, because its data pointer may be null; the NUL is still written, so
  // the text reads as "".
  if (!text.empty()) std::memcpy(chars, text.data(), text.size());
  chars[text.size()] = '\0';
  return lexeme;
}

// Always throws util::Exception and never returns.
void SSLexLexeme::RaiseUnused() { throw util::Exception("SSLexLexeme.RefDec, Use = 0!!!"); }

}  // namespace parser
