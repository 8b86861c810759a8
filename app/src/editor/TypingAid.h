// TypingAid: the word replacements made while GELLO text is typed (let -> Let, ...).
#pragma once

#include <QObject>
#include <QPointer>

#include <string_view>

class QsciScintilla;

namespace ide {

// The replacement for a typed word (letter case matters), or null when the word stays.
const char* TypingReplacementFor(std::string_view word);

// Watches one editor: when a character that cannot be part of a word is typed, the word just
// before it is replaced by its TypingReplacementFor. The editor owns the aid (QObject parent).
class TypingAid : public QObject {
  Q_OBJECT

public:
  explicit TypingAid(QsciScintilla* editor);

private:
  void OnCharAdded(int ch);
  // End of the word that the character just typed closes.
  long WordEndBeforeTypedChar(int ch) const;

  QPointer<QsciScintilla> editor_;
};

}  // namespace ide
