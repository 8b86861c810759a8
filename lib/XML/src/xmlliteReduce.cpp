// xmlliteReduce: the reduce actions of the XML grammar, one small function per production.
//
// Each action moves the objects carried by the right-side elements into the new element of the
// left side, or into the document. The table at the end is indexed by production number.
#include "XML/XMLReader.h"
#include "parser/EngineErrors.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace xml {

namespace {

using Action = void (*)(xmlliteYaccClass& p, TMyStackElement& result);

// A run of character data is a text node only if it has a character above 32.
bool HasVisibleCharacter(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > 32) return true;
  return false;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of("\t\n\r ");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The tree is built in the document's arena.
template <class T, class... Args>
std::unique_ptr<T> MakeInArena(xmlliteYaccClass& p, Args&&... args) {
  return std::unique_ptr<T>(new (p.Arena()) T(std::forward<Args>(args)...));
}

std::unique_ptr<TXMLNodeList> NewNodeList(xmlliteYaccClass& p) { return MakeInArena<TXMLNodeList>(p, &p.Arena()); }

std::unique_ptr<TXMLAttributeList> NewAttributeList(xmlliteYaccClass& p) {
  return MakeInArena<TXMLAttributeList>(p, &p.Arena());
}

// A new element from a tag's name and attribute list (an empty one when the tag had none) and
// its children.
std::unique_ptr<TXMLNode> NewElementNode(xmlliteYaccClass& p, TMyStackElement& tag, std::unique_ptr<TXMLNodeList> children) {
  std::unique_ptr<TXMLAttributeList> attributes = tag.TakeAttributeList();
  if (!attributes) attributes = NewAttributeList(p);
  if (!children) children = NewNodeList(p);
  return MakeInArena<TXMLNode>(p, std::string(tag.TextView()), std::move(attributes), std::move(children));
}

// Appends the node carried by `item`, if any, to the list carried by `listElement` (a new list
// when it carries none), and passes the list on to `r`.
void AppendCarriedNode(xmlliteYaccClass& p, TMyStackElement& listElement, TMyStackElement& item, TMyStackElement& r) {
  std::unique_ptr<TXMLNodeList> list = listElement.TakeNodeList();
  if (!list) list = NewNodeList(p);
  if (auto node = item.TakeNode()) list->Add(std::move(node));
  r.PutNodeList(std::move(list));
}

void Nothing(xmlliteYaccClass&, TMyStackElement&) {}

// Passes on what the one right-side element carries.
void CarryText(xmlliteYaccClass& p, TMyStackElement& r) { p.Rhs(0).MoveTextTo(r); }
void CarryNode(xmlliteYaccClass& p, TMyStackElement& r) { r.PutNode(p.Rhs(0).TakeNode()); }
void CarryAttributeList(xmlliteYaccClass& p, TMyStackElement& r) { r.PutAttributeList(p.Rhs(0).TakeAttributeList()); }
void CarryLexemeText(xmlliteYaccClass& p, TMyStackElement& r) {
  if (parser::SSLexLexeme* lexeme = p.RhsLexeme(0)) r.PutLexemeText(lexeme, lexeme->Text());
}

// document -> prolog misc element misc
void Document(xmlliteYaccClass& p, TMyStackElement&) {
  TXMLDoc& doc = p.Document();
  doc.SetDeclarationAttributes(p.Rhs(0).TakeAttributeList());
  doc.SetRoot(p.Rhs(2).TakeNode());
  doc.SetLeading(p.Rhs(1).TakeNodeList());
  doc.SetTrailing(p.Rhs(3).TakeNodeList());
}

// element -> start-tag content end-tag
void ElementWithContent(xmlliteYaccClass& p, TMyStackElement& r) {
  r.PutNode(NewElementNode(p, p.Rhs(0), p.Rhs(1).TakeNodeList()));
}

// element -> empty-tag | start-tag end-tag
void ElementWithoutContent(xmlliteYaccClass& p, TMyStackElement& r) { r.PutNode(NewElementNode(p, p.Rhs(0), nullptr)); }

// start-tag -> "<" element-name attributes-opt ">"; empty-tag -> "<" element-name attributes-opt "/>"
void Tag(xmlliteYaccClass& p, TMyStackElement& r) {
  p.Rhs(1).MoveTextTo(r);
  r.PutAttributeList(p.Rhs(2).TakeAttributeList());
}

// content -> content content-item
void AppendContent(xmlliteYaccClass& p, TMyStackElement& r) { AppendCarriedNode(p, p.Rhs(0), p.Rhs(1), r); }

// content -> content-item
void StartContent(xmlliteYaccClass& p, TMyStackElement& r) {
  auto list = NewNodeList(p);
  if (auto node = p.Rhs(0).TakeNode()) list->Add(std::move(node));
  r.PutNodeList(std::move(list));
}

// content-item -> MARKUP: leading TAB, LF, CR and blanks go, trailing ones stay.
void CharacterData(xmlliteYaccClass& p, TMyStackElement& r) {
  std::string_view text = p.RhsLexemeText(0);
  if (HasVisibleCharacter(text)) r.PutNode(MakeInArena<TXMLTextNode>(p, std::string(WithoutLeadingBlanks(text))));
}

// qname -> prefix ":" local-name
void PrefixedName(xmlliteYaccClass& p, TMyStackElement& r) {
  std::string name(p.Rhs(0).TextView());
  name += ':';
  name += p.Rhs(2).TextView();
  r.PutText(std::move(name));
}

// attribute-list -> attribute-list attribute
void AppendAttribute(xmlliteYaccClass& p, TMyStackElement& r) {
  std::unique_ptr<TXMLAttributeList> list = p.Rhs(0).TakeAttributeList();
  if (!list) list = NewAttributeList(p);
  list->Add(p.Rhs(1).TakeAttribute());
  r.PutAttributeList(std::move(list));
}

// attribute-list -> attribute
void StartAttributes(xmlliteYaccClass& p, TMyStackElement& r) {
  auto list = NewAttributeList(p);
  list->Add(p.Rhs(0).TakeAttribute());
  r.PutAttributeList(std::move(list));
}

// attribute -> attribute-name "=" attribute-value
void Attribute(xmlliteYaccClass& p, TMyStackElement& r) {
  r.PutAttribute(MakeInArena<TXMLAttribute>(p, std::string(p.Rhs(0).TextView()), std::string(p.Rhs(2).TextView()),
                                            &p.Document()));
}

// attribute-value -> STR: the text between the quotes.
void QuotedValue(xmlliteYaccClass& p, TMyStackElement& r) {
  parser::SSLexLexeme* lexeme = p.RhsLexeme(0);
  if (!lexeme) return;
  std::string_view text = lexeme->Text();
  r.PutLexemeText(lexeme, text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view());
}

// prolog -> bom-opt pi-list [doctype]; pi-list -> pi-list pi (the later attributes are dropped)
void SecondAttributeList(xmlliteYaccClass& p, TMyStackElement& r) { r.PutAttributeList(p.Rhs(1).TakeAttributeList()); }

// doctype -> "<!DOCTYPE" DOCTYPE_CONTENT ">"
void DocType(xmlliteYaccClass& p, TMyStackElement&) { p.Document().SetDocType(std::string(p.RhsLexemeText(1))); }

// bom-opt -> UTFENC | (empty)
void ByteOrderMark(xmlliteYaccClass& p, TMyStackElement&) { p.Document().SetIsUTF8(true); }
void NoByteOrderMark(xmlliteYaccClass& p, TMyStackElement&) { p.Document().SetIsUTF8(false); }

// pi -> "<?" ID attributes-opt "?>": the target name is not kept.
void ProcessingInstruction(xmlliteYaccClass& p, TMyStackElement& r) { r.PutAttributeList(p.Rhs(2).TakeAttributeList()); }

// misc -> misc comment
void AppendMisc(xmlliteYaccClass& p, TMyStackElement& r) { AppendCarriedNode(p, p.Rhs(0), p.Rhs(1), r); }

// comment -> "<!--" COMMENT "-->": a comment of blanks only is dropped.
void Comment(xmlliteYaccClass& p, TMyStackElement& r) {
  std::string_view text = p.RhsLexemeText(1);
  if (HasVisibleCharacter(text)) r.PutNode(MakeInArena<TXMLCommentNode>(p, std::string(text)));
}

constexpr Action kActions[] = {
    Nothing,                // 0  $accept -> document eof (never reduced)
    Document,               // 1  document -> prolog misc element misc
    ElementWithContent,     // 2  element -> start-tag content end-tag
    ElementWithoutContent,  // 3  element -> empty-tag
    ElementWithoutContent,  // 4  element -> start-tag end-tag
    Tag,                    // 5  start-tag -> "<" element-name attributes-opt ">"
    Tag,                    // 6  empty-tag -> "<" element-name attributes-opt "/>"
    Nothing,                // 7  end-tag -> "</" element-name ">" (the name is not compared)
    AppendContent,          // 8  content -> content content-item
    StartContent,           // 9  content -> content-item
    CharacterData,          // 10 content-item -> MARKUP
    CarryNode,              // 11 content-item -> element
    CarryNode,              // 12 content-item -> comment
    Nothing,                // 13 content-item -> pi (dropped inside elements)
    CarryText,              // 14 element-name -> qname
    PrefixedName,           // 15 qname -> prefix ":" local-name
    CarryText,              // 16 qname -> local-name
    CarryLexemeText,        // 17 local-name -> ID
    CarryLexemeText,        // 18 prefix -> ID
    CarryAttributeList,     // 19 attributes-opt -> attribute-list
    Nothing,                // 20 attributes-opt -> (empty)
    AppendAttribute,        // 21 attribute-list -> attribute-list attribute
    StartAttributes,        // 22 attribute-list -> attribute
    Attribute,              // 23 attribute -> attribute-name "=" attribute-value
    CarryText,              // 24 attribute-name -> qname
    QuotedValue,            // 25 attribute-value -> STR
    SecondAttributeList,    // 26 prolog -> bom-opt pi-list doctype
    SecondAttributeList,    // 27 prolog -> bom-opt pi-list
    Nothing,                // 28 prolog -> bom-opt
    CarryAttributeList,     // 29 pi-list -> pi-list pi
    CarryAttributeList,     // 30 pi-list -> pi
    DocType,                // 31 doctype -> "<!DOCTYPE" DOCTYPE_CONTENT ">"
    ByteOrderMark,          // 32 bom-opt -> UTFENC
    NoByteOrderMark,        // 33 bom-opt -> (empty)
    ProcessingInstruction,  // 34 pi -> "<?" ID attributes-opt "?>"
    AppendMisc,             // 35 misc -> misc comment
    Nothing,                // 36 misc -> (empty)
    Nothing,                // 37 misc -> MARKUP
    Comment,                // 38 comment -> "<!--" COMMENT "-->"
    Nothing,                // 39 comment -> "<!--" "-->"
};
static_assert(std::size(kActions) == 40, "one action per production of the XML grammar");

}  // namespace

parser::SSYaccStackElement* xmlliteYaccClass::Reduce(std::int32_t production, std::int32_t) {
  if (production < 0 || static_cast<std::size_t>(production) >= std::size(kActions))
    parser::Raise(parser::errors::kYaccInvalidTable);
  parser::SSRef<parser::SSYaccStackElement> element(NewElement());
  kActions[production](*this, static_cast<TMyStackElement&>(*element));
  return element.Detach();
}

}  // namespace xml
