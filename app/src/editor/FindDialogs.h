// FindDialogs: the modeless Find and Replace dialogs; they ask the main window to do the work.
#pragma once

#include "editor/EditorSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ide {

// "Find": the text to find and the whole-word option; "Find Next" may be pressed repeatedly.
class FindDialog : public QDialog {
  Q_OBJECT

public:
  explicit FindDialog(QWidget* parent);
  // Shows the dialog with `text` (e.g. the editor's selection) as the text to find.
  void Start(const QString& text);
  SearchRequest Request() const;

signals:
  void FindRequested(const ide::SearchRequest& request);

private:
  QLineEdit* edFindText_;  // owned by the dialog (Qt parent)
  QCheckBox* cbWholeWord_;
  QPushButton* btnFindNext_;
};

// "Replace": text, replacement, whole-word and prompt options; "Replace" does the next
// occurrence from the caret, "Replace All" every occurrence of the text.
class ReplaceDialog : public QDialog {
  Q_OBJECT

public:
  explicit ReplaceDialog(QWidget* parent);
  void Start(const QString& text);
  ReplaceRequest Request(bool all) const;

signals:
  void ReplaceRequested(const ide::ReplaceRequest& request);

private:
  QLineEdit* edFindText_;  // owned by the dialog (Qt parent)
  QLineEdit* edReplaceText_;
  QCheckBox* cbWholeWord_;
  QCheckBox* cbPrompt_;
  QPushButton* btnReplace_;
  QPushButton* btnReplaceAll_;
};

}  // namespace ide
