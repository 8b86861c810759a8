// HighlighterTest: the GELLO display token classes, and the lexer's styles in a live editor.
#include "editor/GelloLexer.h"
#include "editor/HighlightScanner.h"
#include "editor/MemoTabSheet.h"
#include "util/Files.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QtTest>

using ide::HighlightClass;

namespace {

// kNames is indexed by the enum's integer value, so its order must follow the order of
// HighlightClass's values; the short labels are what the expected token strings use.
const char* ClassName(HighlightClass cls) {
  static const char* const kNames[] = {"Default", "Identifier", "Reserved", "String",
                                       "Comment", "Symbol",     "Number",   "StdOp"};
  return kNames[static_cast<int>(cls)];
}

// "Class:text" for each token, separated by " | ".
QString Describe(const std::vector<ide::HighlightToken>& tokens) {
  // For example "LET x" yields "Reserved:LET | Identifier:x".
  QStringList parts;
  for (const auto& token : tokens)
    parts << QString::fromLatin1(ClassName(token.cls)) + ":" + QString::fromStdString(token.text);
  return parts.join(" | ");
}

// Reads the Scintilla style number at a byte position; the tests compare it with HighlightClass
// values, so the lexer's style numbers are those class numbers.
int StyleAt(QsciScintilla& editor, long position) {
  return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
}

// Styles the text from where the editor's styling stopped (after an edit: the edited line), as
// painting does.
void Colourise(QsciScintilla& editor) {
  const long endStyled = editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  // An end position of -1 means up to the end of the document.
  editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(endStyled), -1L);
}

}  // namespace

class HighlighterTest : public QObject {
  Q_OBJECT

private slots:
  void tokenClasses_data();
  void tokenClasses();
  void editorStylesTheSample_data();
  void editorStylesTheSample();
  void openingAndClosingABlockCommentRestylesLaterLines();
  void highlighterChosenByExtension_data();
  void highlighterChosenByExtension();
};

void HighlighterTest::tokenClasses_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("tokens");
  QTest::newRow("reserved words in any case") << "LET x Endpackage self"
                                              << "Reserved:LET | Identifier:x | Reserved:Endpackage | Reserved:self";
  // FORALL and isEmpty are standard operations in any case; the "|" gives no token, and adjacent
  // symbol characters such as "())" form a single Symbol token.
  QTest::newRow("standard operations in any case")
      << "c->FORALL(x | x.isEmpty())"
      << "Identifier:c | Symbol:-> | StdOp:FORALL | Symbol:( | Identifier:x | Identifier:x | Symbol:. | "
         "StdOp:isEmpty | Symbol:())";
  QTest::newRow("identifiers with underscores and digits") << "_x1 x_y letter"
                                                           << "Identifier:_x1 | Identifier:x_y | Identifier:letter";
  QTest::newRow("strings of both quotes") << "\"a 'b'\" 'c\"d'"
                                          << "String:\"a 'b'\" | String:'c\"d'";
  // An open string stops at the line end, and the line break belongs to neither token.
  QTest::newRow("unclosed string ends with the line") << "\"abc\nx"
                                                      << "String:\"abc | Identifier:x";
  // "7." splits into the number 7 and a full stop, so a fraction needs a digit after the point; an
  // exponent may carry a sign.
  QTest::newRow("numbers") << "12 3.5 1e5 2.5E-3 7."
                           << "Number:12 | Number:3.5 | Number:1e5 | Number:2.5E-3 | "
                              "Number:7 | Symbol:.";
  // A line comment, begun by "--" or "//", runs up to and includes the line break.
  QTest::newRow("line comments") << "a -- b ( c\nd // e\nf"
                                 << "Identifier:a | Comment:-- b ( c\n | Identifier:d | Comment:// e\n | Identifier:f";
  // A run of symbols ends where a comment begins: "=--c" gives "=" and then the comment "--c".
  QTest::newRow("symbol run stops before a comment") << "a=--c"
                                                     << "Identifier:a | Symbol:= | Comment:--c";
  // A block comment yields one token per line, the first keeping its line break.
  QTest::newRow("block comment across lines") << "/* a\nb */ c"
                                              << "Comment:/* a\n | Comment:b */ | Identifier:c";
  QTest::newRow("block comment within a line") << "a/*b*/c"
                                               << "Identifier:a | Comment:/*b*/ | Identifier:c";
  QTest::newRow("unclosed block comment runs on") << "/* a\nlet b"
                                                  << "Comment:/* a\n | Comment:let b";
  // Characters that no rule covers, here "*", "|" and "#", produce no token at all, not even
  // Default ones.
  QTest::newRow("characters outside every rule are plain") << "a * b | c # d"
                                                           << "Identifier:a | Identifier:b | Identifier:c | "
                                                              "Identifier:d";
}

void HighlighterTest::tokenClasses() {
  QFETCH(QString, text);
  QFETCH(QString, tokens);
  // HighlightTokens works on a std::string, so the row text is converted first.
  QCOMPARE(Describe(ide::HighlightTokens(text.toStdString())), tokens);
}

void HighlighterTest::editorStylesTheSample_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<int>("occurrence");
  QTest::addColumn<int>("style");
  // occurrence is the 0-based count of the word in the sample file; "Block" sits on the second
  // line of a block comment, so the comment state must carry across lines in the live editor.
  QTest::newRow("second line of the block comment") << "Block" << 0 << int(HighlightClass::Comment);
  QTest::newRow("package") << "package" << 0 << int(HighlightClass::ReservedWord);
  QTest::newRow("package name") << "Checks" << 0 << int(HighlightClass::Identifier);
  QTest::newRow("Boolean") << "Boolean" << 0 << int(HighlightClass::ReservedWord);
  QTest::newRow("concat") << "concat" << 0 << int(HighlightClass::StandardOperation);
  QTest::newRow("single-quoted string") << "' '" << 0 << int(HighlightClass::String);
  QTest::newRow("line comment") << "the script part" << 0 << int(HighlightClass::Comment);
  QTest::newRow("real with exponent") << "37.5e0" << 0 << int(HighlightClass::Number);
  QTest::newRow("arrow") << "->" << 0 << int(HighlightClass::Symbol);
  QTest::newRow("select") << "select" << 0 << int(HighlightClass::StandardOperation);
  QTest::newRow("double-quoted string") << "check patient" << 0 << int(HighlightClass::String);
  QTest::newRow("endif") << "endif" << 0 << int(HighlightClass::ReservedWord);
}

void HighlighterTest::editorStylesTheSample() {
  QFETCH(QString, word);
  QFETCH(int, occurrence);
  QFETCH(int, style);
  // GELLO_IDE_TEST_DATA is a string literal joined at compile time to the file name.
  const std::string text = util::ReadWholeFile(GELLO_IDE_TEST_DATA "/sample.gello").value();
  // The .gello name picks the GELLO lexer for the sheet's editor.
  ide::TMemoTabSheet document(QStringLiteral("sample.gello"));
  document.LoadText(text);
  QsciScintilla& editor = *document.Editor();
  Colourise(editor);
  long at = -1;
  // Each pass searches from one past the previous hit, starting at 0; a miss turns npos into -1
  // for the check below. The offsets are bytes of the file text, compared directly with Scintilla
  // positions.
  for (int i = 0; i <= occurrence; ++i) at = static_cast<long>(text.find(word.toStdString(), std::size_t(at + 1)));
  QVERIFY(at >= 0);
  // Every byte of the word, not only its first, must carry the expected style.
  for (long p = at; p < at + word.size(); ++p) QCOMPARE(StyleAt(editor, p), style);
}

void HighlighterTest::openingAndClosingABlockCommentRestylesLaterLines() {
  QsciScintilla editor;
  editor.setLexer(new ide::GelloLexer(&editor));
  editor.setText("let a : Integer = 1\nlet b : Integer = 2\nlet c : Integer = 3\n");
  Colourise(editor);
  const long lastLet = editor.text().lastIndexOf("let");
  QCOMPARE(StyleAt(editor, lastLet), int(HighlightClass::ReservedWord));

  editor.insertAt("/* ", 1, 0);
  Colourise(editor);
  QCOMPARE(StyleAt(editor, editor.text().lastIndexOf("let")), int(HighlightClass::Comment));
  QCOMPARE(StyleAt(editor, 0), int(HighlightClass::ReservedWord));

  // An edit on a later line restyles from that line: it must know it is inside the comment.
  editor.insertAt("x", 2, 0);
  Colourise(editor);
  QCOMPARE(StyleAt(editor, editor.text().lastIndexOf("xlet")), int(HighlightClass::Comment));

  editor.insertAt(" */", 1, 10);
  Colourise(editor);
  QCOMPARE(StyleAt(editor, editor.text().lastIndexOf("xlet")), int(HighlightClass::Identifier));
}

void HighlighterTest::highlighterChosenByExtension_data() {
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QString>("language");
  // Both a .gello name and an empty one, as for a new document, get the GELLO lexer; .pas gets
  // Pascal in either letter case.
  QTest::newRow("gello") << "/x/a.gello"
                         << "GELLO";
  QTest::newRow("new document") << ""
                                << "GELLO";
  QTest::newRow("pascal unit") << "/x/PackImpl.pas"
                               << "Pascal";
  QTest::newRow("pascal, upper case") << "/x/UNIT.PAS"
                                      << "Pascal";
}

void HighlighterTest::highlighterChosenByExtension() {
  QFETCH(QString, fileName);
  QFETCH(QString, language);
  ide::TMemoTabSheet document(fileName);
  QVERIFY(document.Editor()->lexer());
  // language() names the lexer the sheet attached.
  QCOMPARE(QString::fromLatin1(document.Editor()->lexer()->language()), language);
}

QTEST_MAIN(HighlighterTest)
#include "HighlighterTest.moc"
