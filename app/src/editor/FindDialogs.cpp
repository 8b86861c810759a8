// FindDialogs: layout and requests of the Find and Replace dialogs.
#include "editor/FindDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ide {

namespace {

// The options column on the left, the buttons on the right.
void LayOut(QDialog* dialog, QFormLayout* fields, QDialogButtonBox* buttons) {
  auto* row = new QHBoxLayout(dialog);
  // The fields column gets stretch 1, so it takes any extra width and the button column keeps its
  // size.
  row->addLayout(fields, 1);
  row->addWidget(buttons);
  dialog->setSizeGripEnabled(false);
}

QDialogButtonBox* VerticalButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(Qt::Vertical, dialog);
  // Cancel only hides the dialog. The object and its fields stay alive, so the next Start shows
  // the last text and options again.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
  return buttons;
}

void StartWith(QDialog* dialog, QLineEdit* edit, const QString& text) {
  // An empty text keeps the previous search text, so reopening the dialog with nothing selected
  // repeats the last search.
  if (!text.isEmpty()) edit->setText(text);
  // The whole text is selected so that typing replaces it at once.
  edit->selectAll();
  edit->setFocus();
  // show alone would not bring forward a modeless dialog that is already open behind the window;
  // raise and activateWindow bring it to the front and give it the keyboard.
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      edFindText_(new QLineEdit(this)),
      cbWholeWord_(new QCheckBox(QStringLiteral("&Whole words only"), this)) {
  setObjectName(QStringLiteral("FindDialog"));
  setWindowTitle(QStringLiteral("Find"));
  edFindText_->setObjectName(QStringLiteral("edFindText"));
  cbWholeWord_->setObjectName(QStringLiteral("cbWholeWord"));
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Text to find:"), edFindText_);
  fields->addRow(cbWholeWord_);
  QDialogButtonBox* buttons = VerticalButtons(this);
  btnFindNext_ = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
  btnFindNext_->setObjectName(QStringLiteral("btnFindNext"));
  // As the default button, Find Next is pressed when Enter is hit in the text field.
  btnFindNext_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  // Each click reads the fields afresh and emits a request; the dialog itself never touches an
  // editor, so Find Next can be pressed repeatedly.
  connect(btnFindNext_, &QPushButton::clicked, this, [this] { emit FindRequested(Request()); });
  LayOut(this, fields, buttons);
}

void FindDialog::Start(const QString& text) { StartWith(this, edFindText_, text); }

// The values are listed in SearchRequest's field order: text, then wholeWord.
SearchRequest FindDialog::Request() const { return {edFindText_->text(), cbWholeWord_->isChecked()}; }

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent),
      edFindText_(new QLineEdit(this)),
      edReplaceText_(new QLineEdit(this)),
      cbWholeWord_(new QCheckBox(QStringLiteral("&Whole words only"), this)),
      cbPrompt_(new QCheckBox(QStringLiteral("&Prompt on replace"), this)) {
  setObjectName(QStringLiteral("ReplaceDialog"));
  setWindowTitle(QStringLiteral("Replace"));
  edFindText_->setObjectName(QStringLiteral("edFindText"));
  edReplaceText_->setObjectName(QStringLiteral("edReplaceText"));
  cbWholeWord_->setObjectName(QStringLiteral("cbWholeWord"));
  cbPrompt_->setObjectName(QStringLiteral("cbPrompt"));
  // Prompting starts on, matching the default of ReplaceRequest::prompt.
  cbPrompt_->setChecked(true);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Text to find:"), edFindText_);
  fields->addRow(QStringLiteral("Replace &with:"), edReplaceText_);
  fields->addRow(cbWholeWord_);
  fields->addRow(cbPrompt_);
  QDialogButtonBox* buttons = VerticalButtons(this);
  btnReplace_ = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::ActionRole);
  btnReplace_->setObjectName(QStringLiteral("btnReplace"));
  btnReplace_->setDefault(true);
  btnReplaceAll_ = buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole);
  btnReplaceAll_->setObjectName(QStringLiteral("btnReplaceAll"));
  buttons->addButton(QDialogButtonBox::Cancel);
  // The two buttons differ only in the all flag. Replace (false) works from the caret and stops
  // after one replacement; Replace All (true) works from the start of the text.
  connect(btnReplace_, &QPushButton::clicked, this, [this] { emit ReplaceRequested(Request(false)); });
  connect(btnReplaceAll_, &QPushButton::clicked, this, [this] { emit ReplaceRequested(Request(true)); });
  LayOut(this, fields, buttons);
}

void ReplaceDialog::Start(const QString& text) { StartWith(this, edFindText_, text); }

ReplaceRequest ReplaceDialog::Request(bool all) const {
  // The aggregate order must follow ReplaceRequest's fields: text, replacement, wholeWord, prompt,
  // all.
  return {edFindText_->text(), edReplaceText_->text(), cbWholeWord_->isChecked(), cbPrompt_->isChecked(), all};
}

}  // namespace ide
