// ActionSupport: parse-tree helpers of the semantic actions (the first token of a construct, its source line).
#pragma once

#include "gello/model/Interfaces.h"
#include "parser/SSLexLexeme.h"
#include "parser/SSYaccStackElement.h"

namespace gello {

// The first token of a construct: down the first children until an element has a lexeme; null
// when there is none (a construct of plain elements, or one that begins with an empty symbol).
parser::SSLexLexeme* FirstLexeme(parser::SSYaccStackElement* element);
// A line record of the first token's line, or null without a token.
util::Ref<IRTTILineInfo> LineInfoOf(parser::SSYaccStackElement* element);

}  // namespace gello
