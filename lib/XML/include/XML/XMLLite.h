// XMLLite: the XML document model, typed element values, and the writers of compact XML text.
//
// The tree holds a document, elements, attributes, text and comments.
//
// Ownership: a document owns its root, declaration attributes and leading and trailing lists; an
// element owns its attribute list and child list; lists own their items. Raw texts (attribute
// values, text and comment nodes) are kept entity-escaped exactly as they stand in the file or as
// the setters escaped them; the getters decode.
//
// Memory: tree objects made with `new` (make_unique) live on the heap. The reader places the tree
// it builds, and the lists' item arrays, in its document's arena (TXMLArena), whose chunks the
// document gives back when it goes; deleting an arena object runs its destructor but frees
// nothing. An arena object must not outlive its document.
#pragma once

#include "XML/BufferStream.h"
#include "XML/XMLError.h"
#include "util/DateTime.h"
#include "util/StringBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace xml {

class TXMLArena;
class TXMLDoc;
class TXMLNode;
class TXMLTextNode;

// Where a document's arena would place its next allocation.
struct TXMLArenaPosition {
  std::size_t chunksInUse = 0;
  unsigned char* next = nullptr;
};

// Reads one entry of a list while its document is read (TXMLDoc::LoadFromFile).
using TXMLEntryReader = std::function<void(TXMLNode& entry)>;

namespace detail {

// Memory from `arena`, or from the heap when it is null (16-byte aligned).
void* ArenaAllocate(TXMLArena* arena, std::size_t bytes);
// Gives heap memory back; arena memory stays with its arena.
void ArenaFree(TXMLArena* arena, void* p, std::size_t bytes);

// The allocator of the lists' item arrays: those of a list made for an arena grow inside it.
template <class T>
class ArenaAllocator {
public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  ArenaAllocator() = default;
  explicit ArenaAllocator(TXMLArena* arena) : arena_(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.Arena()) {}

  T* allocate(std::size_t n) { return static_cast<T*>(ArenaAllocate(arena_, n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { ArenaFree(arena_, p, n * sizeof(T)); }
  TXMLArena* Arena() const { return arena_; }

  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const { return arena_ == other.Arena(); }

private:
  TXMLArena* arena_ = nullptr;
};

}  // namespace detail

// --- writers ------------------------------------------------------------------------------------

class TXMLWriter {
public:
  virtual ~TXMLWriter() = default;
  virtual void WriteChar(char c) = 0;
  virtual void WriteText(std::string_view text) = 0;
  // CR LF; the XML output itself never calls it.
  virtual void WriteLineBreak() { WriteText("\r\n"); }
};

// Collects the text in a string buffer (64 KB capacity, 64 KB growth step).
class TXMLStringWriter : public TXMLWriter {
public:
  TXMLStringWriter();
  void WriteChar(char c) override { buffer_.AppendChar(c); }
  void WriteText(std::string_view text) override { buffer_.Append(text); }
  std::string GetText() { return buffer_.GetText(); }

private:
  util::TStringBuffer buffer_;
};

// Writes the bytes to a buffered stream (not owned).
class TXMLStreamWriter : public TXMLWriter {
public:
  explicit TXMLStreamWriter(TS_BufferStream& stream) : stream_(stream) {}
  void WriteChar(char c) override { stream_.Write(&c, 1); }
  void WriteText(std::string_view text) override {
    if (!text.empty()) stream_.Write(text.data(), text.size());
  }

private:
  TS_BufferStream& stream_;
};

// --- tree ---------------------------------------------------------------------------------------

class TXMLObj {
public:
  // `new T(...)` puts the object on the heap, `new (arena) T(...)` in a document's arena; delete
  // gives heap memory back and leaves arena memory to the arena.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, TXMLArena& arena);
  static void operator delete(void* p, std::size_t size);
  static void operator delete(void* p, TXMLArena& arena);

  virtual ~TXMLObj() = default;
  virtual void WriteTo(TXMLWriter& writer) = 0;
  // The object's XML text (WriteTo into a string writer).
  virtual std::string AsXML();
};

class TXMLAttribute : public TXMLObj {
public:
  // `rawValue` is kept as given (still entity-escaped); `document` only for attributes read from a file.
  TXMLAttribute(std::string name, std::string rawValue, TXMLDoc* document = nullptr)
      : document_(document), name_(std::move(name)), value_(std::move(rawValue)) {}

  TXMLDoc* Document() const { return document_; }
  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }  // raw
  void SetRawValue(std::string rawValue) { value_ = std::move(rawValue); }
  // Decoded: from UTF-8 first when the document was read as UTF-8, then entities.
  std::string GetValue() const;
  // Escaped, then encoded to UTF-8 when the document was read as UTF-8.
  void SetValue(std::string_view value);

  void WriteTo(TXMLWriter& writer) override;

private:
  TXMLDoc* document_;
  std::string name_;
  std::string value_;
};

// Attributes in order; duplicate names are allowed and lookups find the first.
class TXMLAttributeList : public TXMLObj {
public:
  TXMLAttributeList() = default;
  // A list whose item array grows in `arena` (null: on the heap).
  explicit TXMLAttributeList(TXMLArena* arena) : items_(detail::ArenaAllocator<std::unique_ptr<TXMLAttribute>>(arena)) {}

  TXMLAttribute* Add(std::unique_ptr<TXMLAttribute> attribute);
  int Count() const { return static_cast<int>(items_.size()); }
  TXMLAttribute* Items(int index) const;
  TXMLAttribute* Find(std::string_view name) const;
  // The decoded value of the first attribute of that name, or "".
  std::string GetValue(std::string_view name) const;
  // Replaces the value of the first attribute of that name, or appends a new attribute (escaped).
  void SetValue(std::string_view name, std::string_view value);

  void WriteTo(TXMLWriter& writer) override;

private:
  std::vector<std::unique_ptr<TXMLAttribute>, detail::ArenaAllocator<std::unique_ptr<TXMLAttribute>>> items_;
};

// All child nodes in document order (owned), and a second view on the element children only.
class TXMLNodeList : public TXMLObj {
public:
  TXMLNodeList() = default;
  // A list whose item arrays grow in `arena` (null: on the heap).
  explicit TXMLNodeList(TXMLArena* arena)
      : nodes_(detail::ArenaAllocator<std::unique_ptr<TXMLNode>>(arena)),
        elements_(detail::ArenaAllocator<TXMLNode*>(arena)) {}

  // "Adding nil node" for null. Text and comment nodes stay out of the element view.
  TXMLNode* Add(std::unique_ptr<TXMLNode> node);
  int Count() const { return static_cast<int>(nodes_.size()); }
  TXMLNode* Items(int index) const;
  int ElementCount() const { return static_cast<int>(elements_.size()); }
  TXMLNode* Elements(int index) const;
  // The last text node, or null.
  TXMLTextNode* FindTextNode() const;
  // The last text node, appending an empty one when there is none.
  TXMLTextNode* TextNode();
  // An element child, or a child whose raw text is not empty.
  bool HasContent() const;

  void WriteTo(TXMLWriter& writer) override;

private:
  std::vector<std::unique_ptr<TXMLNode>, detail::ArenaAllocator<std::unique_ptr<TXMLNode>>> nodes_;
  std::vector<TXMLNode*, detail::ArenaAllocator<TXMLNode*>> elements_;
};

enum class TXMLNodeKind { Element, Text, Comment };

// An element. Its value is the text of its last text child; the value operations read and write it.
class TXMLNode : public TXMLObj {
public:
  // A non-null raw value becomes a text child.
  explicit TXMLNode(std::string name = {}, std::optional<std::string> rawValue = std::nullopt);
  // An element made of parts (the reader's start tag and content); null parts become empty lists.
  TXMLNode(std::string name, std::unique_ptr<TXMLAttributeList> attributes, std::unique_ptr<TXMLNodeList> nodes);

  virtual TXMLNodeKind Kind() const { return TXMLNodeKind::Element; }
  const std::string& Name() const { return name_; }
  // The attribute and child lists; null for text and comment nodes.
  TXMLAttributeList* Attributes() const { return attributes_.get(); }
  TXMLNodeList* Nodes() const { return nodes_.get(); }

  // A new element child with that name, appended to Nodes.
  TXMLNode* AddChild(std::string name);
  // Appends an attribute with the escaped value (an existing one of that name is not looked for).
  TXMLAttribute* AddAttribute(std::string name, std::string_view value);
  // The decoded value of the first attribute of that name, or "".
  std::string GetAttribute(std::string_view name) const;
  int AttributeCount() const;
  // The first element child of exactly that name, or null.
  TXMLNode* FindChild(std::string_view name) const;
  // The element-view index of the first element child of that name at or after `start`, or -1.
  int IndexOfChild(std::string_view name, int start = 0) const;
  TXMLNode* Elements(int index) const;

  // Value operations. On an element they work on its value text node: the typed getters fail
  // with "No value present" when there is none, the text getters answer ""; the setters write
  // into the last text child, appending an empty one when there is none.
  virtual std::string GetBinary();
  virtual int ElementCount();
  virtual bool GetBoolean();
  virtual util::TDateTime GetDateTime();
  virtual double GetFloat();
  virtual std::int64_t GetInt64();
  virtual std::int32_t GetInteger();
  virtual std::string GetString();
  virtual std::u16string GetWideString();
  virtual std::string GetRawText();
  virtual void SetBinary(std::string_view bytes);
  virtual void SetName(std::string name);
  virtual void SetBoolean(bool value);
  virtual void SetDateTime(util::TDateTime value);
  virtual void SetFloat(double value);
  virtual void SetInt64(std::int64_t value);
  virtual void SetInteger(std::int32_t value);
  virtual void SetString(std::string_view value);
  virtual void SetWideString(std::u16string_view value);
  virtual void SetRawText(std::string rawText);

  void WriteTo(TXMLWriter& writer) override;

protected:
  // For text and comment nodes: a name, no attribute list, no child list.
  struct CharacterDataTag {};
  TXMLNode(CharacterDataTag, std::string name) : name_(std::move(name)) {}

  std::string name_;

private:
  // The value text node, or "No value present".
  TXMLTextNode& RequireValueNode() const;

  std::unique_ptr<TXMLAttributeList> attributes_;
  std::unique_ptr<TXMLNodeList> nodes_;
};

// The part text and comment nodes share: a raw text and the value operations on it.
class TXMLCharacterNode : public TXMLNode {
public:
  const std::string& Text() const { return text_; }

  std::string GetBinary() override;
  int ElementCount() override { return 0; }
  bool GetBoolean() override;
  util::TDateTime GetDateTime() override;
  double GetFloat() override;
  std::int64_t GetInt64() override;
  std::int32_t GetInteger() override;
  std::string GetString() override;
  std::u16string GetWideString() override;
  std::string GetRawText() override { return text_; }
  void SetBinary(std::string_view bytes) override;
  void SetBoolean(bool value) override;
  void SetDateTime(util::TDateTime value) override;
  void SetFloat(double value) override;
  void SetInt64(std::int64_t value) override;
  void SetInteger(std::int32_t value) override;
  void SetString(std::string_view value) override;
  void SetWideString(std::u16string_view value) override;
  void SetRawText(std::string rawText) override { text_ = std::move(rawText); }

protected:
  TXMLCharacterNode(std::string name, std::string rawText)
      : TXMLNode(CharacterDataTag{}, std::move(name)), text_(std::move(rawText)) {}

private:
  std::string text_;
};

// A run of character data; its name is always "#text".
class TXMLTextNode : public TXMLCharacterNode {
public:
  explicit TXMLTextNode(std::string rawText = {}) : TXMLCharacterNode("#text", std::move(rawText)) {}
  TXMLNodeKind Kind() const override { return TXMLNodeKind::Text; }
  void SetName(std::string) override { name_ = "#text"; }
  void WriteTo(TXMLWriter& writer) override;
};

// A comment; its name is always "#comment" and its typed getters fail with "Not Supported".
class TXMLCommentNode : public TXMLCharacterNode {
public:
  explicit TXMLCommentNode(std::string rawText = {}) : TXMLCharacterNode("#comment", std::move(rawText)) {}
  TXMLNodeKind Kind() const override { return TXMLNodeKind::Comment; }
  bool GetBoolean() override;
  util::TDateTime GetDateTime() override;
  double GetFloat() override;
  std::int64_t GetInt64() override;
  std::int32_t GetInteger() override;
  void SetName(std::string) override { name_ = "#comment"; }
  void WriteTo(TXMLWriter& writer) override;
};

// --- document -----------------------------------------------------------------------------------

// The parser tables a document loads on its first parse and keeps (defined by the reader).
struct XMLReaderTables;
struct XMLReaderTablesDeleter {
  void operator()(XMLReaderTables* tables) const;
};

class TXMLDoc : public TXMLObj {
public:
  // Declaration attributes [version="1.0"], no root yet.
  TXMLDoc();
  // As above, with a root of that name.
  explicit TXMLDoc(std::string rootName);
  ~TXMLDoc() override;
  TXMLDoc(const TXMLDoc&) = delete;
  TXMLDoc& operator=(const TXMLDoc&) = delete;

  // Parses the file into this document. A file that cannot be opened fails with the scanner's
  // "SSLex0101e: Error opening file, ..."; any parse failure with EXMLError
  // "XML error at line: L offset: O token: T state: S msg: M". On failure the root and the node
  // lists stay as they were (IsUTF8 and DocType may already be set).
  void LoadFromFile(const std::string& fileName);
  // As above, except that each element child of the root's first child named `listName` goes to
  // `readEntry` as soon as it is complete, and is then dropped: that child stays in the tree
  // without its elements, and a long list never has to be held whole. When `readEntry` raises,
  // the later entries are dropped unread and the exception is raised once the file has been read
  // (the document then holds what was read), unless the file turned out malformed, which raises
  // the XML error instead.
  void LoadFromFile(const std::string& fileName, std::string_view listName, const TXMLEntryReader& readEntry);
  // Writes the XML text to a temporary file beside `fileName` and renames it over the target,
  // so a failed save leaves an existing file as it was.
  void SaveToFile(const std::string& fileName);

  // The root element, created with an empty name on first access.
  TXMLNode* Root();
  void SetRoot(std::unique_ptr<TXMLNode> root) { root_ = std::move(root); }
  // Frees the root; the next Root() creates a fresh one.
  virtual void ClearRoot() { root_.reset(); }

  TXMLAttributeList* DeclarationAttributes() const { return declaration_.get(); }
  void SetDeclarationAttributes(std::unique_ptr<TXMLAttributeList> list) { declaration_ = std::move(list); }
  // Comments before and after the root element (null when there are none).
  TXMLNodeList* Leading() const { return leading_.get(); }
  void SetLeading(std::unique_ptr<TXMLNodeList> list) { leading_ = std::move(list); }
  TXMLNodeList* Trailing() const { return trailing_.get(); }
  void SetTrailing(std::unique_ptr<TXMLNodeList> list) { trailing_ = std::move(list); }
  // The text between "<!DOCTYPE" and ">" (leading blank included), or "".
  const std::string& DocType() const { return docType_; }
  void SetDocType(std::string docType) { docType_ = std::move(docType); }
  // The file read began with the UTF-8 byte-order mark.
  bool IsUTF8() const { return isUTF8_; }
  void SetIsUTF8(bool isUTF8) { isUTF8_ = isUTF8; }

  // "Parser error , no attributes" when the document has no declaration attribute list.
  void WriteTo(TXMLWriter& writer) override;

  // The memory the reader builds this document's tree in; made on first use, given back with the
  // document.
  TXMLArena& Arena();

private:
  // First member, so it goes last: the tree's destructors still run in its memory.
  std::unique_ptr<TXMLArena> arena_;
  std::unique_ptr<TXMLAttributeList> declaration_;
  std::unique_ptr<TXMLNodeList> leading_;
  std::unique_ptr<TXMLNodeList> trailing_;
  std::unique_ptr<TXMLNode> root_;
  std::string docType_;
  bool isUTF8_ = false;
  std::unique_ptr<XMLReaderTables, XMLReaderTablesDeleter> tables_;
};

}  // namespace xml
