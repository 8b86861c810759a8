// ParseTree: element text, last leaf, leaf lookup by editor position and quote stripping.
#include "parser/ParseTree.h"

namespace parser {
namespace {

// True when the element's token covers the editor position. Token columns are 0-based on line 1
// and 1-based on later lines; editor columns are 0-based everywhere.
bool CoversPosition(const SSYaccStackElement& element, std::int32_t column, std::int32_t line) {
  const SSLexLexeme* lexeme = element.Lexeme();
  if (!lexeme || lexeme->Line() != line + 1) return false;
  std::int32_t start = lexeme->Line() == 1 ? lexeme->Column() : lexeme->Column() - 1;
  return column >= start && column < start + lexeme->Length();
}

}  // namespace

std::string ElementText(const SSYaccStackElement* element) {
  if (!element) return std::string();
  if (const SSLexLexeme* lexeme = element->Lexeme()) return lexeme->TextString();
  return element->Text();
}

SSYaccStackElement* LastLeaf(SSYaccStackElement* element) {
  while (element && element->ChildCount() > 0) {
    SSYaccStackElement* last = element->Child(element->ChildCount() - 1);
    if (!last) break;
    element = last;
  }
  return element;
}

SSYaccStackElement* FindLeafAt(SSYaccStackElement* element, std::int32_t column, std::int32_t line,
                               std::vector<SSYaccStackElement*>& path) {
  if (!element) return nullptr;
  // Depth-first, children in order, with an explicit stack of (element, next child) so that
  // deep trees need no recursion.
  struct Frame {
    SSYaccStackElement* element;
    std::int32_t nextChild;
  };
  std::vector<Frame> frames{{element, 0}};
  if (CoversPosition(*element, column, line)) {
    path.push_back(element);
    return element;
  }
  while (!frames.empty()) {
    Frame& top = frames.back();
    if (top.nextChild >= top.element->ChildCount()) {
      frames.pop_back();
      continue;
    }
    SSYaccStackElement* child = top.element->Child(top.nextChild++);
    if (!child) continue;
    if (CoversPosition(*child, column, line)) {
      path.push_back(child);
      for (auto it = frames.rbegin(); it != frames.rend(); ++it) path.push_back(it->element);
      return child;
    }
    frames.push_back({child, 0});
  }
  return nullptr;
}

std::string StripQuotes(std::string_view text) {
  if (text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\''))
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

}  // namespace parser
