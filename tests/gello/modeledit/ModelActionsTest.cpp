// ModelActionsTest: how the import actions choose a reader, refuse a model that would not compile, and where the actions write.
#include "gello/modeledit/ModelActions.h"

#include "gello/session/Session.h"
#include "MessageOf.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gello::modeledit {
namespace {

using test::MessageOf;
using test::TempFolder;

// The reader is chosen by the file's extension after lower-casing it, so "Lab.XSD" and "rim.MIF"
// pick ".xsd" and ".mif". An unknown extension such as ".txt", or no extension at all, falls back
// to ".model".
TEST(ModelActionsTest, ImportReadsByTheExtensionInLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"a/Lab.xsd", ".xsd"}, {"Lab.XSD", ".xsd"},   {"rim.coremif", ".coremif"}, {"rim.MIF", ".mif"},
      {"P.model", ".model"}, {"P.MODEL", ".model"}, {"notes.txt", ".model"},     {"noextension", ".model"},
  };
  for (const auto& [file, reader] : cases) EXPECT_EQ(ImportReaderExtension(file), reader) << file;
}

TEST(ModelActionsTest, TheActionsWriteBesideTheDocumentElseInTheCurrentFolder) {
  // The result is the document's folder with its trailing slash.
  EXPECT_EQ(ActionFolder("/data/models/a.gello"), "/data/models/");
  // With no document name, the current working folder is used, with a "/" appended.
  EXPECT_EQ(ActionFolder(""), std::filesystem::current_path().string() + "/");
}

// A model whose text would not compile is refused before anything is written.
TEST(ModelActionsTest, ImportsThatWouldNotCompileAreRefused) {
  // content is a std::string so that a case can carry text read from a file. An empty message
  // accepts any non-empty one, because the broken XML case fixes no exact text.
  const struct {
    const char* file;
    const char* readerExtension;
    std::string content;
    std::string message;
  } cases[] = {
      {"Lab.xsd", ".xsd",
       "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:complexType name=\"Sample\"><xs:sequence>"
       "<xs:element name=\"volume\" type=\"9Volume\"/></xs:sequence></xs:complexType></xs:schema>",
       "Lab.xsd gives names that GELLO cannot use: 9Volume"},
      {"hospital.xmi", ".xmi", test::ReadFile(std::string(GELLO_INTERCHANGE_DIR) + "/hospital.xmi"),
       "hospital.xmi names types that are found nowhere: Date"},
      {"Broken.model", ".model", "<GELLO kind=\"Package\"><members>", ""},
  };
  TGelloSession session;
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string file = folder.Write(c.file, c.content);
    // The output folder is the same temporary folder the input sits in, so any file the import
    // wrote would show up in the count below.
    const std::string message = MessageOf([&] { ImportModelAsSource(session, file, c.readerExtension, folder.Path("")); });
    if (c.message.empty())
      EXPECT_NE(message, "") << c.file;
    else
      EXPECT_EQ(message, c.message);
    // Only the input file written at the start of the iteration may remain; a second entry would
    // mean the refused import wrote something.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 1) << c.file;
  }
}

}  // namespace
}  // namespace gello::modeledit
