// ActionSupport: first lexeme and line record of a construct.
#include "ActionSupport.h"

#include "gello/model/Element.h"

namespace gello {

parser::SSLexLexeme* FirstLexeme(parser::SSYaccStackElement* element) {
  for (; element; element = element->Child(0))
    if (parser::SSLexLexeme* lexeme = element->Lexeme()) return lexeme;
  return nullptr;
}

util::Ref<IRTTILineInfo> LineInfoOf(parser::SSYaccStackElement* element) {
  if (const parser::SSLexLexeme* lexeme = FirstLexeme(element)) return TRTTILineInfo::Create(lexeme->Line());
  return {};
}

}  // namespace gello
