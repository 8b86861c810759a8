// ModelEditorWindow: the model editor's grids and edits bound to its tables, and its Load, Save and New.
#include "modeleditor/ModelEditorWindow.h"

#include "gello/modeledit/ModelEditor.h"
#include "modeleditor/ModelTableModel.h"
#include "shell/ActionGuard.h"
#include "shell/LocalPath.h"
#include "shell/UserDialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace ide {

namespace me = gello::modeledit;
using me::TTableId;

namespace {

// Each grid: its table, the fields it shows, the fields that link it to its master, its name
// and the caption above it.
struct GridDescription {
  TTableId table;
  // These fields are the grid's visible columns, in order.
  std::vector<int> columns;
  // These fields are matched against the key that the master grid's current row sets through
  // SetKey, in the same order. Params take class first, then member name, as OnMemberChanged
  // builds it.
  std::vector<int> keyFields;
  const char* objectName;
  const char* caption;
};

// CreateLayout reads the captions by array position, while grids_ and models_ are indexed by table
// id.
const GridDescription kGrids[] = {
    {TTableId::Imports, {me::kModule}, {}, "grImports", "Imports"},
    {TTableId::Classes, {me::kClassId}, {}, "grClasses", "Classes"},
    {TTableId::Members, {me::kMemberName, me::kMemberDataType, me::kProperty}, {me::kMemberClass}, "grMembers",
     "Attributes and Methods"},
    {TTableId::Params, {me::kParamName, me::kParamDataType, me::kPosition}, {me::kParamClass, me::kParamMember},
     "grParams", "Params"},
};

int Index(TTableId table) { return static_cast<int>(table); }

// Characters that Latin-1 cannot hold become '?'.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// The box has no parent here; adding it to a splitter reparents it.
QWidget* Captioned(const char* caption, QWidget* content) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QString::fromLatin1(caption)));
  layout->addWidget(content);
  return box;
}

}  // namespace

// CreateGrids must run before CreateLayout, which fetches the grids, and ShowTables must run last
// because it fills the line edits that CreateLayout makes.
TfrmGelloModel::TfrmGelloModel(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), session_({.noOutput = true}) {
  setObjectName(QStringLiteral("frmGelloModel"));
  setWindowTitle(QString::fromLatin1(kCaption));
  resize(900, 620);
  CreateGrids();

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("tbModel"));
  // Load and Save run through Guarded, while New runs directly.
  actLoad_ = toolBar_->addAction(QStringLiteral("&Load"), this, [this] { Guarded([this] { OnLoad(); }); });
  actLoad_->setObjectName(QStringLiteral("actLoad"));
  actSave_ = toolBar_->addAction(QStringLiteral("&Save"), this, [this] { Guarded([this] { OnSave(); }); });
  actSave_->setObjectName(QStringLiteral("actSave"));
  acNew_ = toolBar_->addAction(QStringLiteral("&New"), this, [this] { New(); });
  acNew_->setObjectName(QStringLiteral("acNew"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lbStatus_ = new QLabel(this);
  lbStatus_->setObjectName(QStringLiteral("lbStatus"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolBar_);
  layout->addWidget(CreateLayout(), 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lbStatus_, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  ShowTables();
}

TfrmGelloModel::~TfrmGelloModel() = default;

void TfrmGelloModel::CreateGrids() {
  for (const GridDescription& description : kGrids) {
    auto* grid = new QTableView(this);
    grid->setObjectName(QString::fromLatin1(description.objectName));
    // The model reports each cell edit through Guarded and learns whether it went through. The
    // grid owns the model as Qt parent.
    auto* model = new ModelTableModel(tables_, description.table, description.columns, description.keyFields,
                                      [this](const std::function<void()>& edit) { return Guarded(edit); }, grid);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* add = new QAction(QStringLiteral("Add Row"), grid);
    add->setShortcut(QKeySequence(Qt::Key_Insert));
    add->setShortcutContext(Qt::WidgetShortcut);
    connect(add, &QAction::triggered, this, [grid, model] {
      // A negative row means nothing was added; otherwise the new row becomes current.
      const int row = model->AddRow();
      if (row >= 0) grid->setCurrentIndex(model->index(row, 0));
    });
    auto* remove = new QAction(QStringLiteral("Delete Row"), grid);
    remove->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));
    remove->setShortcutContext(Qt::WidgetShortcut);
    // With no current row, -1 is passed to RemoveRow.
    connect(remove, &QAction::triggered, this, [grid, model] { model->RemoveRow(grid->currentIndex().row()); });
    grid->addActions({add, remove});
    // After an edit in one grid, every other grid is reloaded and the details are filtered again.
    connect(model, &ModelTableModel::Edited, this, [this, model] { RefreshOthers(model); });
    grids_[static_cast<std::size_t>(Index(description.table))] = grid;
    models_[static_cast<std::size_t>(Index(description.table))] = model;
  }
  // This forms a master-detail chain: the current class filters the members, and the current
  // member filters the params.
  connect(Grid(TTableId::Classes)->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { OnClassChanged(); });
  connect(Grid(TTableId::Members)->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { OnMemberChanged(); });
}

QWidget* TfrmGelloModel::CreateLayout() {
  auto* left = new QSplitter(Qt::Vertical);
  left->addWidget(Captioned(kGrids[0].caption, Grid(TTableId::Imports)));
  left->addWidget(Captioned(kGrids[1].caption, Grid(TTableId::Classes)));
  left->setStretchFactor(1, 3);

  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout;
  edLibraryName_ = new QLineEdit;
  edLibraryName_->setObjectName(QStringLiteral("edLibraryName"));
  edAncestor_ = new QLineEdit;
  edAncestor_->setObjectName(QStringLiteral("edAncestor"));
  edElementType_ = new QLineEdit;
  edElementType_->setObjectName(QStringLiteral("edElementType"));
  form->addRow(QStringLiteral("Library Name:"), edLibraryName_);
  form->addRow(QStringLiteral("Ancestor"), edAncestor_);
  form->addRow(QStringLiteral("Element Type"), edElementType_);
  rightLayout->addLayout(form);
  auto* details = new QSplitter(Qt::Vertical);
  details->addWidget(Captioned(kGrids[2].caption, Grid(TTableId::Members)));
  details->addWidget(Captioned(kGrids[3].caption, Grid(TTableId::Params)));
  details->setStretchFactor(0, 2);
  rightLayout->addWidget(details, 1);

  connect(edLibraryName_, &QLineEdit::textEdited, this,
          [this](const QString& text) { tables_.libraryName = Latin1(text); });
  connect(edAncestor_, &QLineEdit::editingFinished, this, [this] { SetClassCell(me::kAncestor, edAncestor_); });
  connect(edElementType_, &QLineEdit::editingFinished, this,
          [this] { SetClassCell(me::kElementType, edElementType_); });

  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(left);
  split->addWidget(right);
  split->setStretchFactor(1, 2);
  return split;
}

// The result is false when the step was refused, and SetClassCell then puts the old text back.
bool TfrmGelloModel::Guarded(const std::function<void()>& step) { return RunGuarded(dialogs_, this, step); }

QTableView* TfrmGelloModel::Grid(TTableId table) const { return grids_[static_cast<std::size_t>(Index(table))]; }

ModelTableModel* TfrmGelloModel::GridModel(TTableId table) const {
  return models_[static_cast<std::size_t>(Index(table))];
}

int TfrmGelloModel::CurrentTableRow(TTableId table) const {
  // The grid shows a filtered subset, so its row is mapped back to the table row. Callers treat a
  // negative result as no row.
  return GridModel(table)->TableRow(Grid(table)->currentIndex().row());
}

// ---- showing the tables -----------------------------------------------------------------------

void TfrmGelloModel::ShowTables() {
  // All models are refreshed first, then the first class becomes current, and OnClassChanged then
  // filters members and params for it.
  edLibraryName_->setText(QString::fromLatin1(tables_.libraryName));
  for (ModelTableModel* model : models_) model->Refresh();
  QTableView* classes = Grid(TTableId::Classes);
  // With no classes, no row is current, and OnClassChanged disables the class fields.
  if (classes->model()->rowCount() > 0) classes->setCurrentIndex(classes->model()->index(0, 0));
  OnClassChanged();
}

void TfrmGelloModel::RefreshOthers(ModelTableModel* edited) {
  // Rows may have moved: remember the current rows by position and show them again.
  std::array<int, me::kTableCount> current{};
  // Current rows are remembered by position for every grid before any refresh.
  for (std::size_t i = 0; i < grids_.size(); ++i) current[i] = grids_[i]->currentIndex().row();
  // The edited model already shows its change and is skipped. For example, a Members grid at row 3
  // that now has 2 rows keeps no current row.
  for (std::size_t i = 0; i < models_.size(); ++i) {
    if (models_[i] == edited) continue;
    models_[i]->Refresh();
    if (current[i] >= 0 && current[i] < models_[i]->rowCount())
      grids_[i]->setCurrentIndex(models_[i]->index(current[i], 0));
  }
  // The refreshed class table may hold different values, so members and params are filtered again.
  OnClassChanged();
}

void TfrmGelloModel::OnClassChanged() {
  const int row = CurrentTableRow(TTableId::Classes);
  const bool has = row >= 0;
  // With no class row, every field reads as empty text.
  const auto cell = [&](int field) { return has ? tables_.Classes().Cell(row, field) : std::string(); };
  edAncestor_->setText(QString::fromLatin1(cell(me::kAncestor)));
  edElementType_->setText(QString::fromLatin1(cell(me::kElementType)));
  edAncestor_->setEnabled(has);
  edElementType_->setEnabled(has);
  ModelTableModel* members = GridModel(TTableId::Members);
  // The members' current position is read before SetKey so it can be restored if the new filter
  // still has that many rows.
  const int memberShown = Grid(TTableId::Members)->currentIndex().row();
  // An empty key is passed when no class is current.
  members->SetKey(has ? std::vector<std::string>{cell(me::kClassId)} : std::vector<std::string>{});
  if (memberShown >= 0 && memberShown < members->rowCount())
    Grid(TTableId::Members)->setCurrentIndex(members->index(memberShown, 0));
  Grid(TTableId::Members)->resizeColumnsToContents();
  // The member row may have changed, so the params follow.
  OnMemberChanged();
}

void TfrmGelloModel::OnMemberChanged() {
  const int row = CurrentTableRow(TTableId::Members);
  std::vector<std::string> key;
  // The key holds the member's class, then its name, matching the Params grid's key fields.
  if (row >= 0) key = {tables_.Members().Cell(row, me::kMemberClass), tables_.Members().Cell(row, me::kMemberName)};
  GridModel(TTableId::Params)->SetKey(key);
  Grid(TTableId::Params)->resizeColumnsToContents();
}

void TfrmGelloModel::SetClassCell(int field, QLineEdit* edit) {
  const int row = CurrentTableRow(TTableId::Classes);
  if (row < 0) return;
  const std::string text = Latin1(edit->text());
  // editingFinished also fires when focus merely leaves the field, so unchanged text makes no
  // edit.
  if (tables_.Classes().Cell(row, field) == text) return;
  if (!Guarded([&] { tables_.SetCell(TTableId::Classes, row, field, text); }))
    edit->setText(QString::fromLatin1(tables_.Classes().Cell(row, field)));  // refused: as it was
}

// ---- load, save, new --------------------------------------------------------------------------

void TfrmGelloModel::SetSearchPath(std::optional<std::string> searchPath) {
  // LoadModelTables reads this search path through session_.
  session_.Settings().searchPath = std::move(searchPath);
}

void TfrmGelloModel::Load(gello::IRTTIPackage& package) {
  // The tables are built into a local first, so if building throws, tables_ and the grids stay as
  // they were.
  me::TModelTables loaded = me::TablesFromPackage(package);
  tables_ = std::move(loaded);
  ShowTables();
}

void TfrmGelloModel::LoadFile(const QString& file) {
  // As in Load, a failed load leaves the current tables untouched; OnLoad runs this through
  // Guarded.
  me::TModelTables loaded = me::LoadModelTables(LocalPath(file), session_);
  tables_ = std::move(loaded);
  ShowTables();
  lbStatus_->setText(QStringLiteral("Loaded ") + file);
}

void TfrmGelloModel::SaveFile(const QString& file) {
  // The status changes only after SaveModelTables returns normally.
  me::SaveModelTables(tables_, LocalPath(file));
  lbStatus_->setText(QStringLiteral("Saved ") + file);
}

void TfrmGelloModel::New() {
  // This resets the editor to empty tables, empty grids and an empty status.
  tables_ = me::TModelTables();
  ShowTables();
  lbStatus_->clear();
}

void TfrmGelloModel::SetOpenedFromMainWindow(bool fromMainWindow) {
  // When opened from the main window, only Load and New are hidden; Save stays.
  actLoad_->setVisible(!fromMainWindow);
  acNew_->setVisible(!fromMainWindow);
}

void TfrmGelloModel::OnLoad() {
  const QString file = dialogs_.OpenFileName(
      this, {QStringLiteral("Load"), QString::fromLatin1(me::kLoadFilter),
             QString::fromLatin1(me::kDefaultExtension + 1), QString::fromLatin1(me::kLoadInitialName)});
  // A cancelled dialog gives an empty name and loads nothing.
  if (!file.isEmpty()) LoadFile(file);
}

void TfrmGelloModel::OnSave() {
  const QString file = dialogs_.SaveFileName(
      this, {QStringLiteral("Save"), QString::fromLatin1(me::kSaveFilter),
             QString::fromLatin1(me::kDefaultExtension + 1), QString::fromLatin1(me::ProposedSaveName(tables_))});
  if (!file.isEmpty()) SaveFile(file);
}

}  // namespace ide
