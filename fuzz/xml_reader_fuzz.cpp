// xml_reader_fuzz: libFuzzer target for the XML reader (load, then write what loaded).
//
// Any input must load or fail with the wrapped XML error, and a loaded document must write or
// fail for want of a declaration. Loaded again handing over the entries of the root's first
// child named "a", it must fail with the same message, or hand over exactly that child's
// elements. Anything else aborts.
#include "FuzzInput.h"
#include "XML/XMLLite.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The message of the load's XML error, or "" when the file loaded.
std::string LoadError(xml::TXMLDoc& doc, const std::string& path, const xml::TXMLEntryReader& readEntry) {
  try {
    if (readEntry)
      doc.LoadFromFile(path, "a", readEntry);
    else
      doc.LoadFromFile(path);
  } catch (const xml::EXMLError& e) {
    if (!StartsWith(e.Message(), "XML error at line: ")) std::abort();
    return e.Message();
  }
  return {};
}

// The elements of the root's first child named "a", as text.
std::vector<std::string> ListedElements(xml::TXMLDoc& doc) {
  std::vector<std::string> elements;
  if (xml::TXMLNode* list = doc.Root()->FindChild("a"))
    for (int i = 0; i < list->ElementCount(); ++i) elements.push_back(list->Elements(i)->AsXML());
  return elements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile scratch("gello-xml-fuzz");
  const std::string& path = scratch.Write(data, size);
  xml::TXMLDoc doc;
  std::string error = LoadError(doc, path, nullptr);
  xml::TXMLDoc handingOver;
  std::vector<std::string> entries;
  if (LoadError(handingOver, path, [&](xml::TXMLNode& entry) { entries.push_back(entry.AsXML()); }) != error)
    std::abort();
  if (!error.empty()) return 0;
  if (entries != ListedElements(doc)) std::abort();
  try {
    doc.AsXML();
  } catch (const xml::EXMLError& e) {
    if (e.Message() != "Parser error , no attributes") std::abort();
  }
  return 0;
}
