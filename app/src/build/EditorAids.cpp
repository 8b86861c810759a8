// EditorAids: completion lists and token hints in a document editor.
#include "build/EditorAids.h"

#include <Qsci/qsciscintilla.h>

namespace ide {

namespace {

constexpr char kListSeparator = '\n';

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

long CurrentPosition(QsciScintilla& editor) { return editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }

// The editor's bytes from the start up to `end`.
std::string TextUpTo(QsciScintilla& editor, long end) {
  // GETTEXT with length end + 1 writes `end` characters plus a terminating NUL. For example, end
  // 10 needs an 11-byte buffer, and the resize keeps 10 characters.
  std::string text(static_cast<std::size_t>(end) + 1, '\0');
  editor.SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(end + 1), text.data());
  text.resize(static_cast<std::size_t>(end));
  return text;
}

}  // namespace

EditorAids::EditorAids(QsciScintilla* editor, gello::TGelloSession& session)
    : QObject(editor), editor_(editor), session_(session) {
  // The completion list is joined with this separator, so display texts containing a newline would
  // split into several entries.
  editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETSEPARATOR, static_cast<long>(kListSeparator));
  connect(editor, &QsciScintilla::SCN_CHARADDED, this, &EditorAids::OnCharAdded);
  connect(editor, &QsciScintilla::userListActivated, this, [this](int id, const QString& display) {
    // Only selections from the completion list are handled; other user lists carry other ids.
    if (id == kCompletionListId) Choose(display);
  });
  connect(editor, &QsciScintillaBase::SCN_DWELLSTART, this, &EditorAids::OnDwellStart);
  connect(editor, &QsciScintillaBase::SCN_DWELLEND, this,
          [this] { editor_->SendScintilla(QsciScintillaBase::SCI_CALLTIPCANCEL); });
}

void EditorAids::OnCharAdded(int ch) {
  const long position = CurrentPosition(*editor_);
  // SCN_CHARADDED arrives after insertion, so the caret is past the '>'. In "a->" the caret is at
  // 3 and position 1 holds the '-'.
  const bool arrow = ch == '>' && position >= 2 &&
                     editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, position - 2) == '-';
  if (ch == '.' || arrow) ShowCompletions();
}

int EditorAids::ShowCompletions() {
  triggerEnd_ = static_cast<int>(CurrentPosition(*editor_));
  try {
    // The session is given only the text before the caret.
    items_ = session_.Completions(TextUpTo(*editor_, triggerEnd_));
  } catch (const std::exception&) {
    // When completion fails, an empty list is kept instead of the error.
    items_.clear();  // typing goes on undisturbed; the next compile reports what is wrong
  }
  // An empty list is never shown, and 0 is returned.
  if (items_.empty()) return 0;
  std::string list;
  for (const gello::TCompletionItem& item : items_) {
    if (!list.empty()) list += kListSeparator;
    list += item.display;
  }
  editor_->SendScintilla(QsciScintillaBase::SCI_USERLISTSHOW, static_cast<unsigned long>(kCompletionListId),
                         list.c_str());
  return static_cast<int>(items_.size());
}

void EditorAids::Choose(const QString& display) {
  const std::string chosen = display.toLatin1().toStdString();
  for (const gello::TCompletionItem& item : items_) {
    if (item.display != chosen) continue;
    // The selection runs from just after the trigger to the caret, so any characters typed since
    // the trigger are replaced. When several entries share a display text, the first is used.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, triggerEnd_, CurrentPosition(*editor_));
    editor_->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, item.insert.c_str());
    return;
  }
}

QString EditorAids::HintAt(int position) const {
  int line = 0, index = 0;
  // Position is converted to a 0-based line and index for the session.
  editor_->lineIndexFromPosition(position, &line, &index);
  return Latin1(session_.TokenHint(line, index));
}

void EditorAids::OnDwellStart(int position, int, int) {
  // A negative position means the mouse rests outside the text.
  if (position < 0) return;
  const QString hint = HintAt(position);
  if (!hint.isEmpty())
    editor_->SendScintilla(QsciScintillaBase::SCI_CALLTIPSHOW, position, hint.toLatin1().constData());
}

}  // namespace ide
