// cmd_xml: `gello xml FILE`, reads a file with the system's XML library and writes it back.
#include "Commands.h"
#include "XML/XMLLite.h"

#include <exception>
#include <iostream>
#include <string>

namespace gello::cli {

// The document as the library writes it, then a line break; a load or write failure prints its
// message on standard error.
int RunXml(const Invocation& call) {
  if (call.args.size() != 1) return UsageError(call);
  std::string text;
  try {
    xml::TXMLDoc doc;
    doc.LoadFromFile(call.args[0]);
    text = doc.AsXML();
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return kExitSyntaxFailure;
  }
  std::cout.write(text.data(), std::streamsize(text.size()));
  std::cout << '\n';
  return kExitOk;
}

}  // namespace gello::cli
