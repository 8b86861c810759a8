// LibXMLIO: TXMLTextReader, a forward-only pull reader over libxml2's text reader that keeps the
// path of open elements, used to load instance data.
//
// The document is never held as a tree. Files are opened without network access, without
// loading external DTDs and without expanding external entities. The name and value of the
// current node are fetched from the library on first request and dropped before every move; the
// library's constant strings are used, which it owns and frees itself.
#pragma once

#include "util/Exception.h"
#include "util/RefCounted.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct _xmlTextReader;  // libxml2's reader, seen only by the implementation
struct _xmlDoc;

namespace gello {

// Parse failures while reading ("parse error on Read", "parse error on MoveToNextAttribute").
class EXMLTextReader : public util::Exception {
public:
  using util::Exception::Exception;
  const char* ClassName() const noexcept override { return "EXMLTextReader"; }
};

// Node types the reader reports (libxml2's numbering); others are not used by the loader.
enum : int {
  kXMLReaderElement = 1,
  kXMLReaderText = 3,
  kXMLReaderCData = 4,
  kXMLReaderEntityReference = 5,
  kXMLReaderEndElement = 15,
};

class TXMLTextReader : public util::RefCounted {
public:
  // Opens the file; a file that cannot be opened raises util::Exception("unable to open " + name).
  static util::Ref<TXMLTextReader> Create(const std::string& fileName);
  // Reads a document held in memory (tests and fuzzing); `name` stands for the file name in errors.
  static util::Ref<TXMLTextReader> CreateFromText(std::string text, const std::string& name = "memory");

  // Moves to the next node: 1 read a node, 0 end of document; a parse error raises EXMLTextReader.
  int Read();
  // 1 when the reader moved to the next attribute of the current element, 0 when there is none.
  int MoveToNextAttribute();
  int NodeType();
  // The qualified name of the current node, as the library's UTF-8 bytes.
  const std::string& Name();
  // The text of the current text node or attribute.
  const std::string& Value();
  // The same name and text without a copy: views of the library's strings, valid until the reader
  // moves. Names come from the reader's dictionary, so one name keeps one address for the life
  // of the reader (the loader caches lookups by it).
  std::string_view NameView();
  std::string_view ValueView();
  bool IsEmptyElement();
  int Depth();
  // The line of the current element in the document (the line its start tag ends on); on an
  // attribute or a text, that of the element it belongs to.
  int Line();
  // The names of the open elements, each preceded by "/" (for example /a/b).
  const std::string& Path() const { return path_; }
  // The text an entity reference at the current node stands for: an internal entity of the
  // document's type declaration, whose text may refer to further entities (replaced in turn).
  // nullopt when it is no internal entity, when its text holds markup, or when the entities of
  // the document have grown beyond kEntityTextBudget bytes in all (a declaration that multiplies
  // itself). Entities are never substituted by the library: external ones are never read.
  std::optional<std::string> EntityText();
  static constexpr std::size_t kEntityTextBudget = std::size_t(8) << 20;

  // The file name the reader was made with (the name given for a document in memory).
  const std::string& FileName() const { return fileName_; }

protected:
  ~TXMLTextReader() override;

private:
  TXMLTextReader(_xmlTextReader* handle, std::string text, std::string fileName);
  // Drops what was cached of the current node (before every move).
  void ReleaseCache();
  void PopPath();

  _xmlTextReader* handle_;  // owned
  std::string text_;  // the document of a reader made from text; the library reads it in place
  std::string fileName_;
  std::string path_;
  bool pendingPop_ = false;
  std::optional<std::string> name_;
  std::optional<std::string> value_;
  int nodeType_ = -1;  // -1: not asked yet
  int isEmpty_ = -1;
  std::size_t entityBytes_ = 0;  // entity text handed out so far
  // The reader's document once its entities were looked up: asking the reader for it makes it
  // ours to free (after the reader).
  _xmlDoc* heldDocument_ = nullptr;
};

}  // namespace gello
