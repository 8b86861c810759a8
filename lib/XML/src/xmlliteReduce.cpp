// xmlliteReduce: the reduce actions of the XML grammar, one small function per production.
//
// Each action moves the objects carried by the right-side elements into the new element of the
// left side, or into the document. The table at the end is indexed by production number.
#include "XML/XMLReader.h"
#include "grammar/xmllite.h"
#include "parser/EngineErrors.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace xml {

namespace {

// An action answers the element of the left side: a new one, or one of the right-side elements
// when the left side carries just what that element carries (or what it gathers into it). Reusing
// a right-side element spares making one and moving its objects across; the driver pops the
// right side and pushes the answer, whichever it is.
using Action = TMyStackElement* (*)(xmlliteYaccClass& p);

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

// A new left side carrying the attribute list of the right-side element at `index`.
TMyStackElement* NewCarryingAttributeList(xmlliteYaccClass& p, std::int32_t index) {
  TMyStackElement* r = p.NewLeftSide();
  r->PutAttributeList(p.Rhs(index).TakeAttributeList());
  return r;
}

TMyStackElement* Nothing(xmlliteYaccClass& p) { return p.NewLeftSide(); }

// The left side carries what the one right-side element carries.
TMyStackElement* CarryOn(xmlliteYaccClass& p) { return &p.Rhs(0); }

// The left side carries the text of the token shifted as its one right-side symbol.
TMyStackElement* CarryLexemeText(xmlliteYaccClass& p) {
  TMyStackElement& r = p.Rhs(0);
  if (parser::SSLexLexeme* lexeme = r.Lexeme()) r.PutLexemeText(lexeme, lexeme->Text());
  return &r;
}

// document -> prolog misc element misc
TMyStackElement* Document(xmlliteYaccClass& p) {
  TXMLDoc& doc = p.Document();
  doc.SetDeclarationAttributes(p.Rhs(0).TakeAttributeList());
  doc.SetRoot(p.Rhs(2).TakeNode());
  doc.SetLeading(p.Rhs(1).TakeNodeList());
  doc.SetTrailing(p.Rhs(3).TakeNodeList());
  return p.NewLeftSide();
}

// The tag's element (the first on the right side) carries the new element node on, unless the
// node is an entry of the list being handed over.
TMyStackElement* TagBecomesElement(xmlliteYaccClass& p, std::unique_ptr<TXMLNodeList> children) {
  TMyStackElement& tag = p.Rhs(0);
  auto node = NewElementNode(p, tag, std::move(children));
  tag.ClearText();
  if (p.AtEntry())
    p.HandOver(std::move(node));
  else
    tag.PutNode(std::move(node));
  return &tag;
}

// element -> start-tag content end-tag
TMyStackElement* ElementWithContent(xmlliteYaccClass& p) { return TagBecomesElement(p, p.Rhs(1).TakeNodeList()); }

// element -> empty-tag | start-tag end-tag
TMyStackElement* ElementWithoutContent(xmlliteYaccClass& p) { return TagBecomesElement(p, nullptr); }

// start-tag -> "<" element-name attributes-opt ">"; empty-tag -> "<" element-name attributes-opt "/>":
// the name's element carries the name and the attribute list on.
TMyStackElement* Tag(xmlliteYaccClass& p) {
  TMyStackElement& name = p.Rhs(1);
  name.PutAttributeList(p.Rhs(2).TakeAttributeList());
  return &name;
}

TMyStackElement* StartTag(xmlliteYaccClass& p) {
  p.OpenedElement(p.Rhs(1).TextView());
  return Tag(p);
}

TMyStackElement* EmptyTag(xmlliteYaccClass& p) {
  p.EmptyElement(p.Rhs(1).TextView());
  return Tag(p);
}

// end-tag -> "</" element-name ">" (the name is not compared)
TMyStackElement* EndTag(xmlliteYaccClass& p) {
  p.ClosedElement();
  return p.NewLeftSide();
}

// content -> content content-item; misc -> misc comment: the node the item carries, if any, is
// gathered into the list the first element carries (a new list when it carries none).
TMyStackElement* AppendCarriedNode(xmlliteYaccClass& p) {
  TMyStackElement& listElement = p.Rhs(0);
  if (!listElement.NodeList()) listElement.PutNodeList(NewNodeList(p));
  if (auto node = p.Rhs(1).TakeNode()) listElement.NodeList()->Add(std::move(node));
  p.KeepGathered();
  return &listElement;
}

// content -> content-item
TMyStackElement* StartContent(xmlliteYaccClass& p) {
  TMyStackElement& item = p.Rhs(0);
  auto list = NewNodeList(p);
  if (auto node = item.TakeNode()) list->Add(std::move(node));
  item.PutNodeList(std::move(list));
  p.KeepGathered();
  return &item;
}

// content-item -> MARKUP: leading TAB, LF, CR and blanks go, trailing ones stay.
TMyStackElement* CharacterData(xmlliteYaccClass& p) {
  TMyStackElement& r = p.Rhs(0);
  std::string_view text = p.RhsLexemeText(0);
  if (HasVisibleCharacter(text)) r.PutNode(MakeInArena<TXMLTextNode>(p, std::string(WithoutLeadingBlanks(text))));
  return &r;
}

// qname -> prefix ":" local-name
TMyStackElement* PrefixedName(xmlliteYaccClass& p) {
  std::string name(p.Rhs(0).TextView());
  name += ':';
  name += p.Rhs(2).TextView();
  TMyStackElement& r = p.Rhs(0);
  r.PutText(std::move(name));
  return &r;
}

// attribute-list -> attribute-list attribute
TMyStackElement* AppendAttribute(xmlliteYaccClass& p) {
  TMyStackElement& r = p.Rhs(0);
  TXMLAttributeList* list = r.AttributeList();
  if (!list) {
    r.PutAttributeList(NewAttributeList(p));
    list = r.AttributeList();
  }
  list->Add(p.Rhs(1).TakeAttribute());
  return &r;
}

// attribute-list -> attribute
TMyStackElement* StartAttributes(xmlliteYaccClass& p) {
  TMyStackElement& r = p.Rhs(0);
  auto list = NewAttributeList(p);
  list->Add(r.TakeAttribute());
  r.PutAttributeList(std::move(list));
  return &r;
}

// attribute -> attribute-name "=" attribute-value: the name's element carries the attribute.
TMyStackElement* Attribute(xmlliteYaccClass& p) {
  TMyStackElement& r = p.Rhs(0);
  auto attribute = MakeInArena<TXMLAttribute>(p, std::string(r.TextView()), std::string(p.Rhs(2).TextView()), &p.Document());
  r.ClearText();
  r.PutAttribute(std::move(attribute));
  return &r;
}

// attribute-value -> STR: the text between the quotes.
TMyStackElement* QuotedValue(xmlliteYaccClass& p) {
  TMyStackElement& r = p.Rhs(0);
  if (parser::SSLexLexeme* lexeme = r.Lexeme()) {
    std::string_view text = lexeme->Text();
    r.PutLexemeText(lexeme, text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view());
  }
  return &r;
}

// prolog -> bom-opt pi-list [doctype] (of the processing instructions, the first one's attributes count)
TMyStackElement* SecondAttributeList(xmlliteYaccClass& p) { return NewCarryingAttributeList(p, 1); }

// doctype -> "<!DOCTYPE" DOCTYPE_CONTENT ">"
TMyStackElement* DocType(xmlliteYaccClass& p) {
  p.Document().SetDocType(std::string(p.RhsLexemeText(1)));
  return p.NewLeftSide();
}

// bom-opt -> UTFENC | (empty)
TMyStackElement* ByteOrderMark(xmlliteYaccClass& p) {
  p.Document().SetIsUTF8(true);
  return p.NewLeftSide();
}
TMyStackElement* NoByteOrderMark(xmlliteYaccClass& p) {
  p.Document().SetIsUTF8(false);
  return p.NewLeftSide();
}

// pi -> "<?" ID attributes-opt "?>": the target name is not kept.
TMyStackElement* ProcessingInstruction(xmlliteYaccClass& p) { return NewCarryingAttributeList(p, 2); }

// comment -> "<!--" COMMENT "-->": a comment of blanks only is dropped.
TMyStackElement* Comment(xmlliteYaccClass& p) {
  TMyStackElement* r = p.NewLeftSide();
  std::string_view text = p.RhsLexemeText(1);
  if (HasVisibleCharacter(text)) r->PutNode(MakeInArena<TXMLCommentNode>(p, std::string(text)));
  return r;
}

constexpr Action kActions[] = {
    Nothing,                // 0  $accept -> document eof (never reduced)
    Document,               // 1  document -> prolog misc element misc
    ElementWithContent,     // 2  element -> start-tag content end-tag
    ElementWithoutContent,  // 3  element -> empty-tag
    ElementWithoutContent,  // 4  element -> start-tag end-tag
    StartTag,               // 5  start-tag -> "<" element-name attributes-opt ">"
    EmptyTag,               // 6  empty-tag -> "<" element-name attributes-opt "/>"
    EndTag,                 // 7  end-tag -> "</" element-name ">"
    AppendCarriedNode,      // 8  content -> content content-item
    StartContent,           // 9  content -> content-item
    CharacterData,          // 10 content-item -> MARKUP
    CarryOn,                // 11 content-item -> element
    CarryOn,                // 12 content-item -> comment
    Nothing,                // 13 content-item -> pi (dropped inside elements)
    CarryOn,                // 14 element-name -> qname
    PrefixedName,           // 15 qname -> prefix ":" local-name
    CarryOn,                // 16 qname -> local-name
    CarryLexemeText,        // 17 local-name -> ID
    CarryLexemeText,        // 18 prefix -> ID
    CarryOn,                // 19 attributes-opt -> attribute-list
    Nothing,                // 20 attributes-opt -> (empty)
    AppendAttribute,        // 21 attribute-list -> attribute-list attribute
    StartAttributes,        // 22 attribute-list -> attribute
    Attribute,              // 23 attribute -> attribute-name "=" attribute-value
    CarryOn,                // 24 attribute-name -> qname
    QuotedValue,            // 25 attribute-value -> STR
    SecondAttributeList,    // 26 prolog -> bom-opt pi-list doctype
    SecondAttributeList,    // 27 prolog -> bom-opt pi-list
    Nothing,                // 28 prolog -> bom-opt
    CarryOn,                // 29 pi-list -> pi-list pi
    CarryOn,                // 30 pi-list -> pi
    DocType,                // 31 doctype -> "<!DOCTYPE" DOCTYPE_CONTENT ">"
    ByteOrderMark,          // 32 bom-opt -> UTFENC
    NoByteOrderMark,        // 33 bom-opt -> (empty)
    ProcessingInstruction,  // 34 pi -> "<?" ID attributes-opt "?>"
    AppendCarriedNode,      // 35 misc -> misc comment
    Nothing,                // 36 misc -> (empty)
    Nothing,                // 37 misc -> MARKUP
    Comment,                // 38 comment -> "<!--" COMMENT "-->"
    Nothing,                // 39 comment -> "<!--" "-->"
};
static_assert(std::size(kActions) == grammar::xmllite::kProductionCount, "one action per production of the XML grammar");

}  // namespace

TMyStackElement* xmlliteYaccClass::NewLeftSide() { return static_cast<TMyStackElement*>(NewElement()); }

parser::SSYaccStackElement* xmlliteYaccClass::Reduce(std::int32_t production, std::int32_t) {
  if (production < 0 || static_cast<std::size_t>(production) >= std::size(kActions))
    parser::Raise(parser::errors::kYaccInvalidTable);
  return kActions[production](*this);
}

}  // namespace xml
