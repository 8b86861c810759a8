// XMLDoc: the document (declaration, leading and trailing comments, root), its writer and save.
#include "XML/XMLLite.h"

#include "XMLArena.h"
#include "util/Files.h"

namespace xml {

namespace {

constexpr std::size_t kStringWriterCapacity = 65536;
constexpr std::size_t kStringWriterGrowth = 65536;

void WriteNodes(TXMLNodeList* list, TXMLWriter& writer) {
  if (list) list->WriteTo(writer);
}

}  // namespace

TXMLStringWriter::TXMLStringWriter() : buffer_(kStringWriterCapacity, kStringWriterGrowth) {}

TXMLDoc::TXMLDoc() : declaration_(std::make_unique<TXMLAttributeList>()) {
  declaration_->SetValue("version", "1.0");
}

TXMLDoc::TXMLDoc(std::string rootName) : TXMLDoc() { Root()->SetName(std::move(rootName)); }

TXMLDoc::~TXMLDoc() = default;

TXMLArena& TXMLDoc::Arena() {
  if (!arena_) arena_ = std::make_unique<TXMLArena>();
  return *arena_;
}

TXMLNode* TXMLDoc::Root() {
  if (!root_) root_ = std::make_unique<TXMLNode>();
  return root_.get();
}

// '<?xml attributes?>' LF ['<!DOCTYPE ' doctype '>' LF] leading root trailing
void TXMLDoc::WriteTo(TXMLWriter& writer) {
  if (!declaration_) throw EXMLError("Parser error , no attributes");
  writer.WriteText("<?xml");
  declaration_->WriteTo(writer);
  writer.WriteText("?>");
  writer.WriteChar('\n');
  if (!docType_.empty()) {
    writer.WriteText("<!DOCTYPE ");
    writer.WriteText(docType_);
    writer.WriteChar('>');
    writer.WriteChar('\n');
  }
  WriteNodes(leading_.get(), writer);
  Root()->WriteTo(writer);
  WriteNodes(trailing_.get(), writer);
}

// The whole text is rendered first, so a document that cannot be written leaves no file behind;
// the file helper then replaces the target whole or not at all.
void TXMLDoc::SaveToFile(const std::string& fileName) {
  std::string text = AsXML();
  std::string reason;
  if (!util::WriteFileAtomically(fileName, text, &reason))
    throw util::FileError("Cannot create file \"" + fileName + "\". " + reason);
}

}  // namespace xml
