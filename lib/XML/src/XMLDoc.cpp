// XMLDoc: the document (declaration, leading and trailing comments, root), its writer and save.
#include "XML/XMLLite.h"

#include "XMLArena.h"

#include <cstdio>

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

void TXMLDoc::SaveToFile(const std::string& fileName) {
  std::string temp = fileName + ".tmp~";
  bool written = false;
  {
    TFileStream file(temp, TFileStream::Mode::Create, fileName);
    try {
      TS_BufferStream buffer(file);
      TXMLStreamWriter writer(buffer);
      WriteTo(writer);
      written = buffer.Flush();
    } catch (...) {
      file.Close();
      std::remove(temp.c_str());
      throw;
    }
    written = file.Close() && written;
  }
  if (!written || std::rename(temp.c_str(), fileName.c_str()) != 0) {
    std::remove(temp.c_str());
    throw util::Exception("Cannot create file \"" + fileName + "\". The file could not be written");
  }
}

}  // namespace xml
