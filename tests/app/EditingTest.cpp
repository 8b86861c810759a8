// EditingTest: typing replacements, find and replace in an editor, and the output sink.
#include "build/OutputSink.h"
#include "editor/EditorSearch.h"
#include "editor/MemoTabSheet.h"
#include "editor/TypingAid.h"

#include <Qsci/qsciscintilla.h>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using ide::Answer;

namespace {

// Answers from letters: Y(es), N(o), A(ll), C(ancel).
QList<Answer> AnswersFrom(const QString& letters) {
  QList<Answer> answers;
  for (QChar c : letters) {
    // toLatin1 gives 0 for a character outside Latin-1, so such a character, like any letter other
    // than Y, N or A (lower case included), falls to the default branch and becomes Cancel; an
    // empty string gives an empty list.
    switch (c.toLatin1()) {
      case 'Y': answers << Answer::Yes; break;
      case 'N': answers << Answer::No; break;
      case 'A': answers << Answer::All; break;
      default: answers << Answer::Cancel; break;
    }
  }
  return answers;
}

// Types `text` key by key; a line feed is the Return key.
void TypeKeys(QWidget* widget, const QString& text) {
  // Real key presses are sent rather than setText, so code that reacts to typed characters runs as
  // it does for a user; every other character goes out as its Latin-1 key code.
  for (QChar c : text) {
    if (c == QLatin1Char('\n'))
      QTest::keyClick(widget, Qt::Key_Return);
    else
      QTest::keyClick(widget, c.toLatin1());
  }
}

}  // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, once per row.
class EditingTest : public QObject {
  Q_OBJECT

private slots:
  void typingReplacements_data();
  void typingReplacements();
  void findNext_data();
  void findNext();
  void replace_data();
  void replace();
  void promptTexts();
  void sinkShowsWhatIsWritten();
  void sinkBuffersThroughTheStream();
  void sinkOutlivesItsMemo();
};

// Each row pairs what is typed with the editor text expected afterwards: a lower-case table word
// gains its capitals once a character that cannot belong to a word follows it (blank, parenthesis,
// line break, brace), and nothing else changes.
void EditingTest::typingReplacements_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  QTest::newRow("let before a blank") << "let x"
                                      << "Let x";
  QTest::newRow("if before a parenthesis") << "if("
                                           << "If(";
  QTest::newRow("endpackage before a line break") << "endpackage\n"
                                                  << "EndPackage\n";
  QTest::newRow("after a full stop") << "a.set{"
                                     << "a.Set{";
  QTest::newRow("several in a row") << "tuple string true "
                                    << "Tuple String True ";
  // The next three rows show that the match is on the whole word: "letter", "xlet" and "x_let"
  // contain "let" but are left alone.
  QTest::newRow("longer word stays") << "letter "
                                     << "letter ";
  QTest::newRow("word with a prefix stays") << "xlet "
                                            << "xlet ";
  QTest::newRow("underscore is part of the word") << "x_let "
                                                  << "x_let ";
  QTest::newRow("other capitalisation stays") << "LET Let "
                                              << "LET Let ";
  // With no character after it the word has not ended yet, so it stays lower case.
  QTest::newRow("not replaced before the word ends") << "let"
                                                     << "let";
  // Both "self" and "context" end with a blank, yet only "context" changes, so the change depends
  // on the word being in the table.
  QTest::newRow("only table words change") << "self context "
                                           << "self Context ";
}

void EditingTest::typingReplacements() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  // An empty file name gives a new, unnamed document; keys go to the sheet's own editor, so
  // whatever the sheet attaches to that editor takes part.
  ide::TMemoTabSheet document(QString{});
  TypeKeys(document.Editor(), typed);
  QCOMPARE(document.Editor()->text(), text);
}

void EditingTest::findNext_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("needle");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<int>("foundAt");  // -1: not found
  // Case is ignored, so the first hit is "LET" at index 2, before the lower-case "let" at 6.
  QTest::newRow("ignores case") << "x LET let" << 0 << "let" << false << 2;
  QTest::newRow("starts at the caret") << "let x let" << 1 << "let" << false << 6;
  QTest::newRow("part of a word") << "letter let" << 0 << "let" << false << 0;
  QTest::newRow("whole word skips the longer word") << "letter let" << 0 << "let" << true << 7;
  // The only "let" starts at 0, before the caret at 2, and the search does not go back to the
  // start.
  QTest::newRow("does not wrap") << "let x" << 2 << "let" << false << -1;
  QTest::newRow("absent") << "abc" << 0 << "zz" << false << -1;
}

void EditingTest::findNext() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(QString, needle);
  QFETCH(bool, wholeWord);
  QFETCH(int, foundAt);
  QsciScintilla editor;
  editor.setText(text);
  editor.setCursorPosition(0, caret);
  const bool found = ide::FindNext(editor, {needle, wholeWord});
  QCOMPARE(found, foundAt >= 0);
  int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
  editor.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
  if (found) {
    QCOMPARE(indexFrom, foundAt);
    // The selection spans exactly the match: "let" found at 7 selects indexes 7 to 10.
    QCOMPARE(indexTo, foundAt + int(needle.size()));
  } else {
    QVERIFY(!editor.hasSelectedText());
  }
}

void EditingTest::replace_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<bool>("prompt");
  QTest::addColumn<bool>("all");
  QTest::addColumn<QString>("answers");
  QTest::addColumn<QString>("result");
  QTest::addColumn<int>("prompts");
  QTest::addColumn<bool>("found");
  // Every row replaces "a" by "x".
  QTest::newRow("all, no prompt, whole words") << "a b a ba" << 5 << true << false << true << ""
                                               << "x b x ba" << 0 << true;
  QTest::newRow("all, parts of words too") << "a ba" << 0 << false << false << true << ""
                                           << "x bx" << 0 << true;
  QTest::newRow("all, yes no yes") << "a a a" << 0 << true << true << true << "YNY"
                                   << "x a x" << 3 << true;
  // No skips the first "a"; All replaces the second and every later one without asking again, so
  // only two prompts are counted.
  QTest::newRow("answer All stops asking") << "a a a a" << 0 << true << true << true << "NA"
                                           << "a x x x" << 2 << true;
  QTest::newRow("cancel stops") << "a a a" << 0 << true << true << true << "YC"
                                << "x a a" << 2 << true;
  // A single replace starts at the caret: at 1 the "a" at 0 is skipped and the one at 2 becomes
  // "x".
  QTest::newRow("one from the caret") << "a a a" << 1 << true << false << false << ""
                                      << "a x a" << 0 << true;
  // Without All the run stops after the first Yes: No skips index 0, Yes replaces index 2, and the
  // last "a" is never offered.
  QTest::newRow("one: no, then yes") << "a a a" << 0 << true << true << false << "NY"
                                     << "a x a" << 2 << true;
  QTest::newRow("not found") << "b c" << 0 << true << true << true << ""
                             << "b c" << 0 << false;
}

void EditingTest::replace() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(bool, wholeWord);
  QFETCH(bool, prompt);
  QFETCH(bool, all);
  QFETCH(QString, answers);
  QFETCH(QString, result);
  QFETCH(int, prompts);
  QFETCH(bool, found);
  QsciScintilla editor;
  editor.setText(text);
  editor.setCursorPosition(0, caret);
  QList<Answer> script = AnswersFrom(answers);
  int asked = 0;
  // The callback runs once per prompt; it counts the calls and hands out the scripted answers in
  // order, answering Cancel once the script is used up, so an extra prompt stops the run and shows
  // in the count.
  const ide::ReplaceResult outcome = ide::Replace(editor, {"a", "x", wholeWord, prompt, all}, [&] {
    ++asked;
    return script.isEmpty() ? Answer::Cancel : script.takeFirst();
  });
  QCOMPARE(editor.text(), result);
  QCOMPARE(asked, prompts);
  QCOMPARE(outcome.found, found);
}

void EditingTest::promptTexts() {
  QCOMPARE(ide::NotFoundMessage("let"), QString("Search string 'let' not found."));
  QCOMPARE(ide::ReplacePromptMessage("let"), QString("Replace this occurence of 'let'?"));
  // A replacement that holds the searched text (letter case aside) must not be found again.
  QsciScintilla editor;
  editor.setText("let let");
  const auto outcome = ide::Replace(editor, {"let", "Let", false, false, true}, [] { return Answer::Yes; });
  QCOMPARE(editor.text(), QString("Let Let"));
  QCOMPARE(outcome.replaced, 2);
}

void EditingTest::sinkShowsWhatIsWritten() {
  QPlainTextEdit memo;
  ide::OutputSink sink(&memo);
  sink.Write("first\n");
  // A byte above 127 is shown in the memo as its Latin-1 character, while Text returns the bytes
  // exactly as written.
  sink.Write("caf\xE9 second");
  QCOMPARE(memo.toPlainText(), QString::fromLatin1("first\ncaf\xE9 second"));
  QCOMPARE(sink.Text(), std::string("first\ncaf\xE9 second"));
  sink.Reset();
  QCOMPARE(memo.toPlainText(), QString());
  sink.Write("again");
  QCOMPARE(memo.toPlainText(), QString("again"));
}

void EditingTest::sinkBuffersThroughTheStream() {
  QPlainTextEdit memo;
  ide::OutputSink sink(&memo);
  std::string expected;
  for (int i = 0; i < 60; ++i) expected += "line " + std::to_string(i) + "\n";
  sink.Stream() << expected.substr(0, 5);
  QCOMPARE(memo.toPlainText(), QString());  // still in the 128-character buffer
  // The rest goes through the stream; std::flush pushes out whatever is still buffered, and the
  // memo must then hold all 470 characters in order.
  sink.Stream() << expected.substr(5) << std::flush;
  QCOMPARE(memo.toPlainText().toStdString(), expected);
  QCOMPARE(sink.Text(), expected);
}

void EditingTest::sinkOutlivesItsMemo() {
  auto memo = std::make_unique<QPlainTextEdit>();
  ide::OutputSink sink(memo.get());
  // The memo is destroyed while the sink still holds its pointer; a later Write must still succeed
  // and be kept in Text.
  memo.reset();
  sink.Write("nobody listens");
  QCOMPARE(sink.Text(), std::string("nobody listens"));
}

// QTEST_MAIN supplies main, creating the application object and running the slots; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
