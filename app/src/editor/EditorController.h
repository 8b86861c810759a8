// EditorController: the editing feature: the edit actions on the focused document, Find and Replace.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace ide {

class FindDialog;
class ReplaceDialog;
class TGELLO_IDE;
struct ReplaceRequest;
struct SearchRequest;

// Attaches the handlers of Undo, Redo, Cut, Copy, Paste and Delete (on the document editor that
// has the focus) and of Find and Replace, whose modeless dialogs work on whichever document is
// active when they are used. The window owns the controller and outlives it; the dialogs are
// Qt children of the window, created once and reused.
class EditorController : public QObject {
  Q_OBJECT

public:
  explicit EditorController(TGELLO_IDE& window);

  FindDialog* FindTextDialog() const;
  ReplaceDialog* ReplaceTextDialog() const;

private:
  void InstallActionHandlers();
  // The active editor's selection, else the word at its caret: what Find and Replace start with.
  QString SearchStartText() const;
  void FindInActiveDocument(const SearchRequest& request);
  void ReplaceInActiveDocument(const ReplaceRequest& request);

  TGELLO_IDE& window_;
  QPointer<FindDialog> findDialog_;  // owned by the window (Qt parent), as is the Replace dialog
  QPointer<ReplaceDialog> replaceDialog_;
};

}  // namespace ide
