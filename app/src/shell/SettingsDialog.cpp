// SettingsDialog: layout and the list editing of the "Compiler Settings" dialog.
#include "shell/SettingsDialog.h"

#include "gello/session/Session.h"
#include "shell/LocalPath.h"
#include "shell/UserDialogs.h"
#include "util/DelimitedText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ide {

namespace {

// Every dialog button is made with auto-default off, so Enter does not press whichever button has
// focus; only OK is made the default below.
QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TCompilerSettingsDialog::TCompilerSettingsDialog(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      lbPathList_(new QListWidget(this)),
      btnMoveUp_(MakeButton(this, "Move &up", "btnMoveUp")),
      btnMoveDown_(MakeButton(this, "Move &down", "btnMoveDown")),
      btnAddPath_(MakeButton(this, "&Add Path...", "btnAddPath")),
      btnRemovePath_(MakeButton(this, "&Remove Path", "btnRemovePath")),
      edToday_(new QLineEdit(this)),
      btnCancel_(MakeButton(this, "&Cancel", "btnCancel")),
      btnOK_(MakeButton(this, "&OK", "btnOK")) {
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(QStringLiteral("Compiler Settings"));
  setMinimumSize(360, 310);
  lbPathList_->setObjectName(QStringLiteral("lbPathList"));
  lbPathList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Being the default button, OK is what Enter presses, and it is skipped while UpdateButtons
  // keeps it disabled for an invalid date.
  btnOK_->setDefault(true);  // Enter; Escape rejects every QDialog
  edToday_->setObjectName(QStringLiteral("edToday"));
  edToday_->setPlaceholderText(QStringLiteral("the local date"));
  // Eight characters is exactly the length of a YYYYMMDD date; whether the digits form a real date
  // is checked in TodayIsValid.
  edToday_->setMaxLength(8);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnMoveUp_, btnMoveDown_, btnAddPath_, btnRemovePath_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(btnCancel_);
  buttons->addWidget(btnOK_);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Model Search Path list"), this), 0, 0);
  grid->addWidget(lbPathList_, 1, 0);
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Date today() answers in runs (YYYYMMDD)"), this), 2, 0);
  grid->addWidget(edToday_, 3, 0);
  grid->setColumnStretch(0, 1);

  // Both move buttons share MoveSelected; the step is -1 for up and +1 for down.
  connect(btnMoveUp_, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(btnMoveDown_, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
  connect(btnAddPath_, &QPushButton::clicked, this, &TCompilerSettingsDialog::AddPath);
  connect(btnRemovePath_, &QPushButton::clicked, this, &TCompilerSettingsDialog::RemovePath);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  // Any change of selection or of the date text recomputes the enabled states, so the buttons
  // never lag behind the list or the date field.
  connect(lbPathList_, &QListWidget::itemSelectionChanged, this, &TCompilerSettingsDialog::UpdateButtons);
  connect(edToday_, &QLineEdit::textChanged, this, &TCompilerSettingsDialog::UpdateButtons);
  // Sets the starting states while the list is still empty: nothing is selected, so Remove and
  // both Move buttons begin disabled.
  UpdateButtons();
}

std::optional<Settings> TCompilerSettingsDialog::Edit(const Settings& settings) {
  // The dialog is created once and reused, so each Edit reloads the list and the date from the
  // given settings, dropping edits left over from a cancelled run.
  Load(settings.searchPath);
  edToday_->setText(QString::fromStdString(settings.today));
  if (exec() != QDialog::Accepted) return std::nullopt;
  // The copy carries every other field, such as defaultModel, through unchanged; only the search
  // path and the date are replaced.
  Settings edited = settings;
  edited.searchPath = SearchPathText();
  // Trimmed the same way as in TodayIsValid, so the stored text is the one that was validated.
  edited.today = edToday_->text().trimmed().toStdString();
  return edited;
}

bool TCompilerSettingsDialog::TodayIsValid() const {
  const std::string today = edToday_->text().trimmed().toStdString();
  // An empty field is accepted and stands for the local date.
  return today.empty() || gello::IsCalendarDate(today);
}

void TCompilerSettingsDialog::Load(const std::string& searchPath) {
  lbPathList_->clear();
  // Each folder of the delimited text becomes one list row, in order; an empty search path gives
  // an empty list.
  for (const std::string& folder : util::SplitDelimitedText(searchPath)) lbPathList_->addItem(FromLocalPath(folder));
  UpdateButtons();
}

std::string TCompilerSettingsDialog::SearchPathText() const {
  std::vector<std::string> folders;
  // Rows are read top to bottom, so the order the user arranged with the move buttons is the order
  // of the joined search path.
  for (int i = 0; i < lbPathList_->count(); ++i) folders.push_back(LocalPath(lbPathList_->item(i)->text()));
  return util::JoinDelimitedText(folders);
}

int TCompilerSettingsDialog::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = lbPathList_->selectedItems();
  // The list allows single selection only, so the first selected item is the only one; -1 means
  // nothing is selected.
  return selected.isEmpty() ? -1 : lbPathList_->row(selected.constFirst());
}

void TCompilerSettingsDialog::UpdateButtons() {
  const int index = SelectedIndex();
  btnRemovePath_->setEnabled(index >= 0);
  btnMoveUp_->setEnabled(index > 0);
  // With three rows and row 2 selected, 2 < 3 - 1 fails, so Move down is disabled on the last row.
  btnMoveDown_->setEnabled(index >= 0 && index < lbPathList_->count() - 1);
  btnOK_->setEnabled(TodayIsValid());
}

void TCompilerSettingsDialog::MoveSelected(int step) {
  const int from = SelectedIndex();
  const int to = from + step;
  // Guards calls made while a button is disabled or nothing is selected: for example, with three
  // rows, row 2 selected and step +1, to is 3, which is not below the count, so nothing moves.
  if (from < 0 || to < 0 || to >= lbPathList_->count()) return;
  QListWidgetItem* item = lbPathList_->takeItem(from);
  lbPathList_->insertItem(to, item);
  // takeItem drops the selection, so the moved item is reselected; that lets repeated clicks keep
  // moving the same row.
  lbPathList_->setCurrentItem(item);
  UpdateButtons();
}

void TCompilerSettingsDialog::AddPath() {
  const int index = SelectedIndex();
  // The picker starts in the selected row's folder, or in its own default when nothing is
  // selected.
  const QString start = index >= 0 ? lbPathList_->item(index)->text() : QString();
  const QString folder = dialogs_.ExistingFolder(this, start);
  // An empty answer means the picker was cancelled, and the list stays as it was.
  if (folder.isEmpty()) return;
  // The new folder is always appended at the end, whatever row is selected.
  lbPathList_->addItem(folder);
  UpdateButtons();
}

void TCompilerSettingsDialog::RemovePath() {
  const int index = SelectedIndex();
  if (index < 0) return;
  // takeItem hands ownership of the item to the caller, so it must be deleted here.
  delete lbPathList_->takeItem(index);
  UpdateButtons();
}

}  // namespace ide
