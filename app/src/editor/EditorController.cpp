// EditorController: the edit actions' handlers and the find and replace requests on the active document.
#include "editor/EditorController.h"

#include "editor/EditorSearch.h"
#include "editor/FindDialogs.h"
#include "editor/MemoTabSheet.h"
#include "shell/MainWindow.h"
#include "shell/UserDialogs.h"

#include <Qsci/qsciscintilla.h>

#include <utility>

namespace ide {

// The window parents both dialogs, so it owns them; each is made once and reused. Each request a
// dialog emits is handled inside window_.Guarded and acts on the document that is active when the
// button is pressed, not when the dialog was opened.
EditorController::EditorController(TGELLO_IDE& window)
    : window_(window), findDialog_(new FindDialog(&window)), replaceDialog_(new ReplaceDialog(&window)) {
  connect(findDialog_, &FindDialog::FindRequested, this,
          [this](const SearchRequest& r) { window_.Guarded([&] { FindInActiveDocument(r); }); });
  connect(replaceDialog_, &ReplaceDialog::ReplaceRequested, this,
          [this](const ReplaceRequest& r) { window_.Guarded([&] { ReplaceInActiveDocument(r); }); });
  InstallActionHandlers();
}

FindDialog* EditorController::FindTextDialog() const { return findDialog_; }

ReplaceDialog* EditorController::ReplaceTextDialog() const { return replaceDialog_; }

void EditorController::InstallActionHandlers() {
  using A = ActionId;
  // Find and Replace prefill the dialog with the active editor's selection or caret word before
  // showing it; the dialogs do the searching later, through their request signals.
  window_.SetActionHandler(A::Find, [this] { findDialog_->Start(SearchStartText()); });
  window_.SetActionHandler(A::Replace, [this] { replaceDialog_->Start(SearchStartText()); });

  using EditorCommand = void (QsciScintilla::*)();
  // Pointers to QsciScintilla member functions, so one loop can install the six plain edit actions
  // instead of six nearly identical lambdas.
  const std::pair<ActionId, EditorCommand> editorCommands[] = {
      {A::Undo, &QsciScintilla::undo},   {A::Redo, &QsciScintilla::redo},
      {A::Cut, &QsciScintilla::cut},     {A::Copy, &QsciScintilla::copy},
      {A::Paste, &QsciScintilla::paste}, {A::Delete, &QsciScintilla::removeSelectedText},
  };
  for (auto [id, command] : editorCommands) {
    window_.SetActionHandler(id, [this, command] {
      // These act on the editor that has the focus, not on the active document, and do nothing
      // when no editor has it.
      if (QsciScintilla* editor = window_.FocusedEditor()) (editor->*command)();
    });
  }
}

QString EditorController::SearchStartText() const {
  TMemoTabSheet* document = window_.ActiveDocument();
  // An empty result leaves the dialog's text field as it was, because StartWith only overwrites it
  // with non-empty text.
  if (!document) return QString();
  QsciScintilla* editor = document->Editor();
  if (editor->hasSelectedText()) return editor->selectedText();
  int line = 0, index = 0;
  editor->getCursorPosition(&line, &index);
  // When the caret is not on a word this is empty, with the same effect as no document.
  return editor->wordAtLineIndex(line, index);
}

void EditorController::FindInActiveDocument(const SearchRequest& request) {
  TMemoTabSheet* document = window_.ActiveDocument();
  // An empty search text is ignored without any message.
  if (!document || request.text.isEmpty()) return;
  if (!FindNext(*document->Editor(), request))
    window_.Dialogs().Inform(findDialog_, QStringLiteral("Find"), NotFoundMessage(request.text));
}

void EditorController::ReplaceInActiveDocument(const ReplaceRequest& request) {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document || request.text.isEmpty()) return;
  // The request is captured by reference; this is safe because Replace calls confirm only while
  // this function is still running.
  const auto confirm = [this, &request] {
    return window_.Dialogs().Ask(replaceDialog_, QStringLiteral("Replace"), ReplacePromptMessage(request.text),
                                 {Answer::Yes, Answer::No, Answer::All, Answer::Cancel});
  };
  // The message appears only when no occurrence was met at all. Answering Cancel or No to a shown
  // match still counts as found, so no message follows.
  if (!Replace(*document->Editor(), request, confirm).found)
    window_.Dialogs().Inform(replaceDialog_, QStringLiteral("Replace"), NotFoundMessage(request.text));
}

}  // namespace ide
