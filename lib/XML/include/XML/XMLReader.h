// XMLReader: the XML reader's scanner, parser and parse-stack element on the parsing engine.
#pragma once

#include "XML/XMLLite.h"
#include "parser/SSLex.h"
#include "parser/SSYacc.h"
#include "parser/SSYaccStackElement.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace xml {

// Registers the built-in XML tables ("XMLLITELEX", "XMLLITEYACC") with the resource registry; later
// calls change nothing. The reader does it before its first parse; code that loads the tables by
// their resource names calls it first.
void RegisterXmlTables();

// The scanner of the XML tables ("XMLLITELEX"); it adds the token names.
class xmlliteLexClass : public parser::SSLex {
public:
  using parser::SSLex::SSLex;
  // The names of the XML tokens, "eof" for -1, "%error" for -2, otherwise "Token Not Found".
  std::string TokenName(std::int32_t token) const override;
};

// One grammar symbol on the XML parse stack. It may carry one each of a text, a node, a node
// list, an attribute and an attribute list; taking one out empties the slot, so every object has
// exactly one owner. Whatever is still carried when the element is freed goes with it.
//
// A text is either a string of its own or a part of a lexeme's characters; the element then keeps
// the lexeme, so a name or a value travels up the productions without being copied until it
// lands in the tree.
class TMyStackElement : public parser::SSYaccStackElement {
public:
  void PutText(std::string text);
  // Carries `part`, which lies inside the characters of `lexeme`.
  void PutLexemeText(parser::SSLexLexeme* lexeme, std::string_view part);
  // The carried text ("" when there is none), valid while this element carries it.
  std::string_view TextView() const;
  void ClearText();
  void PutNode(std::unique_ptr<TXMLNode> node) { node_ = std::move(node); }
  std::unique_ptr<TXMLNode> TakeNode() { return std::move(node_); }
  void PutNodeList(std::unique_ptr<TXMLNodeList> list) { nodeList_ = std::move(list); }
  std::unique_ptr<TXMLNodeList> TakeNodeList() { return std::move(nodeList_); }
  TXMLNodeList* NodeList() const { return nodeList_.get(); }
  void PutAttribute(std::unique_ptr<TXMLAttribute> attribute) { attribute_ = std::move(attribute); }
  std::unique_ptr<TXMLAttribute> TakeAttribute() { return std::move(attribute_); }
  void PutAttributeList(std::unique_ptr<TXMLAttributeList> list) { attributeList_ = std::move(list); }
  std::unique_ptr<TXMLAttributeList> TakeAttributeList() { return std::move(attributeList_); }
  TXMLAttributeList* AttributeList() const { return attributeList_.get(); }

  std::string Text() const override { return std::string(TextView()); }

private:
  parser::SSRef<parser::SSLexLexeme> textLexeme_;  // set: the text is lexemeText_
  std::string_view lexemeText_;
  std::string ownText_;  // the text when there is no lexeme
  std::unique_ptr<TXMLNode> node_;
  std::unique_ptr<TXMLNodeList> nodeList_;
  std::unique_ptr<TXMLAttribute> attribute_;
  std::unique_ptr<TXMLAttributeList> attributeList_;
};

// The parser of the XML tables ("XMLLITEYACC"): builds the tree of `document` production by
// production and records the look-ahead lexeme of a syntax error. Create it with
// parser::SSYacc::Create<xmlliteYaccClass>(lexer, table, document).
class xmlliteYaccClass : public parser::SSYacc {
public:
  TXMLDoc& Document() const { return document_; }
  // The look-ahead lexeme of the last syntax error (0, 0 and "" until one occurs).
  std::int32_t ErrorLine() const { return errorLine_; }
  std::int32_t ErrorOffset() const { return errorOffset_; }
  const std::string& ErrorText() const { return errorText_; }
  bool Failed() const { return failed_; }
  void MarkFailed() { failed_ = true; }

  // The i-th right-side element of the production being reduced.
  TMyStackElement& Rhs(std::int32_t index) const { return static_cast<TMyStackElement&>(*ElementFromRhs(index)); }
  // The lexeme of the token shifted as the i-th right-side symbol (null for a nonterminal).
  parser::SSLexLexeme* RhsLexeme(std::int32_t index) const;
  // The text of the token shifted as the i-th right-side symbol.
  std::string_view RhsLexemeText(std::int32_t index) const;
  // The arena of the document, where the tree is built.
  TXMLArena& Arena() const { return arena_; }
  // A new, empty element for the left side of the production being reduced.
  TMyStackElement* NewLeftSide();

  // Hands the element children of the root's first child named `listName` to `readEntry` as they
  // complete, instead of putting them into the tree (see TXMLDoc::LoadFromFile).
  void HandOverEntries(std::string_view listName, const TXMLEntryReader& readEntry);
  // What the entry reader raised, if it failed.
  std::exception_ptr EntryFailure() const { return entryFailure_; }
  // The reduce actions report the tags here, so the reader knows how deep it is. An element
  // opened kMaxElementDepth deep fails the load ("elements nested too deeply (limit N)").
  void OpenedElement(std::string_view name);
  void EmptyElement(std::string_view name);
  void ClosedElement();
  // An element that completes here is an entry to hand over.
  bool AtEntry() const { return entries_ == TEntries::kInside && depth_ == kEntryDepth; }
  // Gives the entry to the entry reader, drops it and gives its memory back to the arena.
  void HandOver(std::unique_ptr<TXMLNode> entry);
  // Content of the list being handed over was gathered: what the arena holds so far stays.
  void KeepGathered() {
    if (AtEntry()) MarkEntryStart();
  }

protected:
  friend class parser::SSYacc;
  xmlliteYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table, TXMLDoc& document);

  parser::SSYaccStackElement* NewElement() override;
  parser::SSYaccStackElement* Reduce(std::int32_t production, std::int32_t length) override;

private:
  void RecordSyntaxError(parser::SSLexLexeme& lookahead);
  // The next entry's memory starts where the arena is now.
  void MarkEntryStart();
  // Whether an element of that name at that depth (counting itself) is the list to hand over.
  bool IsTheList(std::int32_t depth, std::string_view name) const;

  // The elements open at the root's children, whose entries are handed over: the list's own depth.
  static constexpr std::int32_t kEntryDepth = 2;
  // The deepest elements may nest. The tree's destruction and writing and every reader of a
  // document (model files, XSD, MIF, XMI) recurse once per level; documents of this system nest
  // a few levels per nested expression, so a compiled model of the deepest expression the
  // compiler accepts still loads.
  static constexpr std::int32_t kMaxElementDepth = 4000;
  [[noreturn]] void RaiseNestedTooDeeply();
  enum class TEntries { kNone, kBefore, kInside, kDone };

  TXMLDoc& document_;
  TXMLArena& arena_;
  std::int32_t depth_ = 0;  // elements open
  TEntries entries_ = TEntries::kNone;
  std::string_view entryListName_;
  const TXMLEntryReader* readEntry_ = nullptr;
  std::exception_ptr entryFailure_;
  TXMLArenaPosition entryStart_;
  std::int32_t errorLine_ = 0;
  std::int32_t errorOffset_ = 0;
  std::string errorText_;
  bool failed_ = false;
};

}  // namespace xml
