// cmd_xml: `gello xml FILE`, reads a file with the system's XML library and writes it back.
#include "Commands.h"
#include "Options.h"
#include "XML/XMLLite.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>

namespace gello::cli {

// The document as the library writes it, then a line break; a load or write failure prints its
// message on standard error (status 2), a path that is no readable file is a file error.
int RunXml(const Invocation& call) {
  std::string file;
  if (std::optional<int> done = ReadFileOperand(call, file)) return *done;
  std::string text;
  try {
    xml::TXMLDoc doc;
    doc.LoadFromFile(file);
    text = doc.AsXML();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return kExitSyntaxFailure;
  }
  std::cout.write(text.data(), std::streamsize(text.size()));
  std::cout << '\n';
  return kExitOk;
}

}  // namespace gello::cli
