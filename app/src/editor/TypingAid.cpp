// TypingAid: the replacement table and the editor hook that applies it.
#include "editor/TypingAid.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace ide {

namespace {

// Each entry pairs a word as it must be typed, letter case included, with the text that replaces
// it.
struct Replacement {
  std::string_view typed;
  const char* replacement;
};

// Lookup is a linear scan, and the first equal entry wins. The longest typed word, endpackage, has
// 10 letters, which the 11-byte window in OnCharAdded relies on. Each replacement has the same
// length as its typed word, and the length passed in OnCharAdded relies on that too.
constexpr Replacement kReplacements[] = {
    {"let", "Let"},         {"if", "If"},         {"package", "Package"},   {"endpackage", "EndPackage"},
    {"context", "Context"}, {"def", "Def"},       {"integer", "Integer"},   {"real", "Real"},
    {"boolean", "Boolean"}, {"string", "String"}, {"true", "True"},         {"false", "False"},
    {"set", "Set"},         {"bag", "Bag"},       {"sequence", "Sequence"}, {"tuple", "Tuple"},
};

// Only ASCII letters, digits and underscore count. Any other byte, including one above 127, ends a
// word.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// An already replaced word such as Let finds no entry, so typing after it never replaces it again.
const char* TypingReplacementFor(std::string_view word) {
  auto it = std::find_if(std::begin(kReplacements), std::end(kReplacements),
                         [word](const Replacement& r) { return r.typed == word; });
  return it == std::end(kReplacements) ? nullptr : it->replacement;
}

// The editor becomes the QObject parent, so the aid is deleted with it. Every character the editor
// adds reaches OnCharAdded.
TypingAid::TypingAid(QsciScintilla* editor) : QObject(editor), editor_(editor) {
  connect(editor, &QsciScintilla::SCN_CHARADDED, this, &TypingAid::OnCharAdded);
}

long TypingAid::WordEndBeforeTypedChar(int ch) const {
  long caret = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  // After an ordinary character the caret sits just past it. For example, typing a space after let
  // at the start of the document leaves the caret at 4, so the word ends at 3.
  if (ch != '\n' && ch != '\r') return caret - 1;
  // A line break (and any indentation added after it) ends the word at the previous line's end.
  long line = editor_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  // A line break on the first line has no previous line, and -1 makes OnCharAdded stop.
  if (line == 0) return -1;
  // The previous line's end lies before its line-end characters, so neither \r\n nor auto-indent
  // shifts the word end.
  return editor_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line - 1);
}

void TypingAid::OnCharAdded(int ch) {
  // A word character only extends the word, and a code outside 0..255 is never looked at.
  if (!editor_ || ch < 0 || ch > 255 || IsWordChar(static_cast<char>(ch))) return;
  const long wordEnd = WordEndBeforeTypedChar(ch);
  // 0 means nothing precedes the typed character, and -1 is the first-line break.
  if (wordEnd <= 0) return;
  // The longest replaced word has 10 letters; one more shows that the word is longer.
  const long from = std::max(0L, wordEnd - 11);
  const QByteArray before = editor_->bytes(static_cast<int>(from), static_cast<int>(wordEnd));
  long wordStart = wordEnd;
  while (wordStart > from && IsWordChar(before[static_cast<int>(wordStart - from - 1)])) --wordStart;
  // The scan reached the window start without the document start, so the word has at least 11
  // letters. An example is xendpackage, which matches no entry.
  if (wordStart == from && from > 0) return;
  // The word is empty when the byte before the typed character is not a word character, as with
  // two spaces; the lookup then returns null.
  const std::string word(before.constData() + (wordStart - from), static_cast<std::size_t>(wordEnd - wordStart));
  const char* replacement = TypingReplacementFor(word);
  if (!replacement) return;
  // The target covers only the word, so the typed character after it and the caret stay in place.
  editor_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, wordStart, wordEnd);
  editor_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(word.size()), replacement);
}

}  // namespace ide
