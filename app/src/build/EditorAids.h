// EditorAids: the completion list after "." and "->" and the token hints on mouse dwell, asked of a document's session.
#pragma once

#include "gello/session/Session.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QsciScintilla;

namespace ide {

// Watches one document editor. Typing "." or "->" shows the completion list of the text up to the
// caret (sorted by display text); choosing an entry replaces what was typed after the trigger by
// the entry's insert text. Resting the mouse on a token shows its hint as a call tip. The editor
// owns the aid (QObject parent); the session belongs to the document that owns the editor.
class EditorAids : public QObject {
  Q_OBJECT

public:
  static constexpr int kCompletionListId = 1;

  EditorAids(QsciScintilla* editor, gello::TGelloSession& session);

  // Shows the completion list for the text before the caret; answers the number of entries.
  int ShowCompletions();
  // Inserts the entry whose display text is `display` in place of the text typed after the trigger.
  void Choose(const QString& display);
  // The hint for the token at a text position ("" for none).
  QString HintAt(int position) const;
  const std::vector<gello::TCompletionItem>& Items() const { return items_; }

private:
  void OnCharAdded(int ch);
  void OnDwellStart(int position, int x, int y);

  QPointer<QsciScintilla> editor_;
  gello::TGelloSession& session_;
  std::vector<gello::TCompletionItem> items_;  // of the list shown last
  int triggerEnd_ = 0;                         // the position just after "." or "->"
};

}  // namespace ide
