// BuildController: compiling and running the active document, showing where messages point, and the Messages and Output panes.
#include "build/BuildController.h"

#include "build/EditorAids.h"
#include "build/OutputSink.h"
#include "editor/MemoTabSheet.h"
#include "explorers/ExplorersController.h"
#include "gello/session/MessageNavigation.h"
#include "shell/LocalPath.h"
#include "shell/MainWindow.h"
#include "shell/SettingsController.h"
#include "shell/UserDialogs.h"

#include <Qsci/qsciscintilla.h>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace ide {

namespace {

constexpr const char* kReadTestDataTitle = "Read Test Data";
constexpr const char* kTestDataFilter = "XML Instance files (*.xml)|*.xml";
constexpr const char* kModelFilter = "Model packages (*.model)|*.model";
constexpr const char* kModelFileExtension = ".gello_model";
constexpr int kMarkerSize = 12;

QFont FixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

QListWidget* MakeMessagesList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QStringLiteral("lbMessages"));
  list->setFont(FixedFont());
  return list;
}

QPlainTextEdit* MakeOutputMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QStringLiteral("memoOutput"));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setFont(FixedFont());
  return memo;
}

// The gutter image of a line that produced code: a small green arrow.
QPixmap CodeLineImage() {
  QPixmap image(kMarkerSize, kMarkerSize);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x1B, 0x5E, 0x20));
  painter.setBrush(QColor(0x43, 0xA0, 0x47));
  const QPointF arrow[] = {{2, 2}, {kMarkerSize - 2.0, kMarkerSize / 2.0}, {2, kMarkerSize - 2.0}};
  painter.drawPolygon(arrow, 3);
  return image;
}

// The gutter band for the markers and the indicator for highlighted error ranges.
void PrepareEditorMarks(QsciScintilla& editor) {
  editor.markerDefine(CodeLineImage(), BuildController::kCodeLineMarker);
  editor.setMarginType(BuildController::kCodeLineMargin, QsciScintilla::SymbolMargin);
  editor.setMarginWidth(BuildController::kCodeLineMargin, kMarkerSize + 4);
  editor.setMarginMarkerMask(BuildController::kCodeLineMargin, 1 << BuildController::kCodeLineMarker);
  // Clicks in this margin are not reported as margin clicks.
  editor.setMarginSensitivity(BuildController::kCodeLineMargin, false);
  editor.indicatorDefine(QsciScintilla::StraightBoxIndicator, BuildController::kErrorIndicator);
  editor.setIndicatorForegroundColor(QColor(0xE0, 0x20, 0x20, 0x60), BuildController::kErrorIndicator);
  editor.setIndicatorOutlineColor(QColor(0xC0, 0x00, 0x00), BuildController::kErrorIndicator);
  // The error box is drawn beneath the text, so highlighted tokens stay readable.
  editor.setIndicatorDrawUnder(true, BuildController::kErrorIndicator);
}

int TextLength(QsciScintilla& editor) {
  return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

void ClearIndicator(QsciScintilla& editor, int indicator) {
  // INDICATORCLEARRANGE acts on the current indicator, so the indicator has to be chosen first or
  // another indicator's ranges would be cleared.
  editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
  editor.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, TextLength(editor));
}

// Selects or highlights the token a located message names; nothing when it lies beyond the text.
void ShowLocatedToken(QsciScintilla& editor, const gello::TMessageTarget& target, bool select) {
  // EditorPositionOf maps the message's line and offset to an editor line and column, or to the
  // end of the text. It gives nothing when the target lies beyond the editor's lines.
  const std::optional<gello::TEditorPosition> position = gello::EditorPositionOf(target.line, target.offset, editor.lines());
  if (!position) return;
  const int length = static_cast<int>(target.token.size());
  const int textLength = TextLength(editor);
  int start = 0;
  if (position->endOfText) {
    // A token at the end of the text is placed so that it ends there, clamped to 0. For example, a
    // 3-character token in a 100-character text gets start 97.
    start = std::max(textLength - length, 0);
  } else {
    const int lineStart = editor.positionFromLineIndex(position->line, 0);
    const int lineEnd = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, position->line));
    // The column is clamped to the line end so an offset past the line cannot reach into the next
    // line. For example, a line spanning 40 to 50 with column 15 gives start 50.
    start = std::min(lineStart + position->column, lineEnd);
  }
  // The end is clamped to the text length, so a token longer than the remaining text is cut short
  // rather than running past the document.
  const int end = std::min(start + length, textLength);
  if (select) {
    // Selecting also focuses the editor, so the selection is visible and typing replaces it at
    // once.
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, start, end);
    editor.setFocus();
  } else {
    // The current indicator is set before filling, since FILLRANGE uses it; the range is start and
    // length, not start and end.
    editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, BuildController::kErrorIndicator);
    editor.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, start, end - start);
  }
}

// Double-clicks in the Output memo navigate to the line under the caret.
class OutputDoubleClick : public QObject {
public:
  OutputDoubleClick(QPlainTextEdit* memo, BuildController* build) : QObject(memo), memo_(memo), build_(build) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter sits on the viewport and sees the double-click before the memo does. The caret
    // has already moved to the clicked line on the first press, so the line under it is the one
    // clicked.
    if (event->type() == QEvent::MouseButtonDblClick)
      build_->Navigate(memo_->textCursor().block().text(), true);
    // The base filter does not consume the event, so the memo still handles the double-click
    // itself.
    return QObject::eventFilter(watched, event);
  }

private:
  QPlainTextEdit* memo_;
  BuildController* build_;
};

}  // namespace

// Walks the text as runs of equal indicator value: INDICATOREND gives the end of the run
// containing `position`, and a nonzero value marks a highlighted run. For example, length 20 with
// 5..8 set gives runs [0,5), [5,8) and [8,20), yielding only (5,3).
QList<QPair<int, int>> IndicatorRanges(QsciScintilla& editor, int indicator) {
  QList<QPair<int, int>> ranges;
  const int length = TextLength(editor);
  int position = 0;
  while (position < length) {
    const int end = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, position));
    if (editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position) != 0)
      ranges.append({position, end - position});
    // Stops when the end does not advance, so a run reported as empty cannot loop forever.
    if (end <= position) break;
    position = end;
  }
  return ranges;
}

QList<int> MarkedLines(QsciScintilla& editor, int marker) {
  QList<int> lines;
  // markerFindNext answers -1 when no later line carries the marker, which ends the loop.
  // Searching from line + 1 avoids finding the same line again.
  for (int line = editor.markerFindNext(0, 1 << marker); line >= 0; line = editor.markerFindNext(line + 1, 1 << marker))
    lines.append(line);
  return lines;
}

BuildController::BuildController(TGELLO_IDE& window)
    : window_(window),
      lbMessages_(MakeMessagesList(&window)),
      memoOutput_(MakeOutputMemo(&window)),
      output_(std::make_unique<OutputSink>(memoOutput_)) {
  // The panes are created with the window as parent, then handed to the information area for
  // display.
  window.PlaceInfoPane(InfoTab::Messages, lbMessages_);
  window.PlaceInfoPane(InfoTab::Output, memoOutput_);
  connect(lbMessages_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { window_.Guarded([&] { Navigate(item->text(), true); }); });
  // The filter's QObject parent is the memo, so it is deleted together with it.
  memoOutput_->viewport()->installEventFilter(new OutputDoubleClick(memoOutput_, this));
  connect(&window, &TGELLO_IDE::DocumentCreated, this,
          [this](TMemoTabSheet* document) { PrepareSession(*document); });
  InstallActionHandlers();
}

BuildController::~BuildController() = default;

QListWidget* BuildController::MessagesList() const { return lbMessages_; }

QPlainTextEdit* BuildController::OutputMemo() const { return memoOutput_; }

void BuildController::InstallActionHandlers() {
  using A = ActionId;
  // The window runs each handler inside its exception handler, and an action stays disabled until
  // a handler is set here.
  window_.SetActionHandler(A::Compile, [this] { Compile(false); });
  window_.SetActionHandler(A::BuildAll, [this] { Compile(true); });
  window_.SetActionHandler(A::Execute, [this] { OnExecute(); });
  window_.SetActionHandler(A::ReadTestData, [this] { OnReadTestData(); });
  window_.SetActionHandler(A::SetModel, [this] { OnSetModel(); });
  window_.SetActionHandler(A::OpenFileAtCursor, [this] { OnOpenFileAtCursor(); });
}

// ---- the document's session ------------------------------------------------------------------

// The settings every compile starts from: the document's file, the models beside it and the
// window's search path, the window's default model.
static void ApplyWindowSettings(gello::TGelloSession& session, const TMemoTabSheet& document,
                                const SettingsController& settings) {
  const std::string file = LocalPath(document.FileName());
  session.Settings().fileName = file;
  // DocumentSearchPath combines the document's file with the window's search path, so models
  // beside the file are found.
  session.Settings().searchPath = gello::TGelloSession::DocumentSearchPath(file, settings.SearchPath());
  session.Settings().defaultModel = settings.DefaultModel();
}

void BuildController::PrepareSession(TMemoTabSheet& document) {
  PrepareEditorMarks(*document.Editor());
  // The EditorAids takes the editor as its QObject parent and is deleted with it, so no pointer is
  // kept here.
  new EditorAids(document.Editor(), document.Session());  // owned by the editor
  // A change in any document sets the one shared flag, which OnExecute reads to decide whether to
  // compile first.
  connect(document.Editor(), &QsciScintilla::textChanged, this, [this] { modifiedSinceCompile_ = true; });
  gello::TGelloSession& session = document.Session();
  // The parser callback holds only a QPointer to the window, so a status report arriving after the
  // window is gone does nothing.
  QPointer<TGELLO_IDE> window(&window_);
  session.Parser().OnStatus = [window](const std::string& text) {
    if (window) window->SetStatusText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  };
  ApplyWindowSettings(session, document, window_.SettingsControl());
  // A failing default-model load is reported through the exception handler and does not stop
  // preparation of the tab.
  window_.Guarded([&] { session.LoadDefaultModel(); });
}

// ---- compile ---------------------------------------------------------------------------------

bool BuildController::Compile(bool buildAll) {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document) return false;
  ExplorersController& explorers = window_.ExplorersControl();
  explorers.Refresh();
  output_->Reset();
  QsciScintilla& editor = *document->Editor();
  // Old code-line arrows and run data belong to the previous program, so they are dropped before
  // compiling.
  editor.markerDeleteAll(kCodeLineMarker);
  document->RunState().data = nullptr;

  gello::TGelloSession& session = document->Session();
  // Settings are applied again on each compile, so a changed file name, search path or default
  // model takes effect.
  ApplyWindowSettings(session, *document, window_.SettingsControl());
  session.Settings().buildAll = buildAll;
  const gello::TCompileResult result = session.Compile(document->TextBytes());
  const bool valid = result.outcome == gello::TCompileOutcome::Valid;
  // Only a valid compile clears the modified flag and marks code lines; an invalid one leaves the
  // flag set, so Execute will try again.
  if (valid) {
    modifiedSinceCompile_ = false;
    MarkCodeLines(*document);
  }
  // The explorers are refreshed both before and after the compile, so the explorer views match the
  // session's state on each side of it.
  explorers.Refresh();
  ShowCompileResults(*document, session.Parser().ErrorCount);
  return valid;
}

void BuildController::MarkCodeLines(TMemoTabSheet& document) {
  QsciScintilla& editor = *document.Editor();
  for (const std::int32_t line : document.Session().CodeLines())
    if (line >= 1) editor.markerAdd(line - 1, kCodeLineMarker);
}

void BuildController::ShowCompileResults(TMemoTabSheet& document, int errorCount) {
  lbMessages_->clear();
  for (const std::string& line : document.Session().Messages())
    lbMessages_->addItem(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  // A tab is shown only while it has content; the Output tab depends on the sink's accumulated
  // text, not on the memo.
  window_.SetInfoTabVisible(InfoTab::Messages, lbMessages_->count() > 0);
  window_.SetInfoTabVisible(InfoTab::Output, !output_->Text().empty());

  QsciScintilla& editor = *document.Editor();
  // Highlights from the previous compile are cleared before the new messages are marked.
  ClearIndicator(editor, kErrorIndicator);
  // The first line naming a token is selected, the tokens of the others highlighted. Lines
  // without a token ("- text") and lines naming a file are left to a double-click.
  bool first = true;
  for (const std::string& line : document.Session().Messages()) {
    const gello::TMessageTarget target = gello::ParseMessageLine(line);
    if (target.kind != gello::TMessageTarget::Kind::Located || target.token.empty()) continue;
    ShowLocatedToken(editor, target, first);
    first = false;
  }
  editor.viewport()->update();
  // Without errors the Model Explorer is brought forward; otherwise the Messages tab is.
  window_.ActivateInfoTab(errorCount <= 0 ? InfoTab::ModelExplorer : InfoTab::Messages);
}

void BuildController::Navigate(const QString& line, bool select) {
  // Message text is converted to Latin-1, matching the 8-bit text the session produced.
  const gello::TMessageTarget target = gello::ParseMessageLine(line.toLatin1().toStdString());
  switch (target.kind) {
    case gello::TMessageTarget::Kind::Located:
      // Located messages always refer to the active document; nothing happens without one.
      if (TMemoTabSheet* document = window_.ActiveDocument()) {
        ShowLocatedToken(*document->Editor(), target, select);
        document->Editor()->viewport()->update();
      }
      break;
    case gello::TMessageTarget::Kind::File:
      // The named file is opened or activated and compiled through the window's usual OpenFile
      // rules.
      window_.OpenFile(FromLocalPath(target.file), true);
      break;
    case gello::TMessageTarget::Kind::None:
      break;
  }
}

// ---- run -------------------------------------------------------------------------------------

void BuildController::OnExecute() {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document) return;
  gello::TGelloSession& session = document->Session();
  // A document never compiled (opened without compiling) is compiled as an edited one is.
  if ((modifiedSinceCompile_ || !session.Program()) && !Compile(false)) return;
  ExplorersController& explorers = window_.ExplorersControl();
  window_.ActivateInfoTab(InfoTab::DataExplorer);
  // The Data Explorer is emptied before the run, so no earlier result stays on view while the new
  // one is computed.
  explorers.ShowData(nullptr);
  ReadTestDataIfNeeded(*document);
  session.Settings().today = window_.SettingsControl().Today();
  // The result is stored in the document's run state, keeping it alive while the Data Explorer
  // shows it.
  document->RunState().result = session.Run(document->RunState().data.get());
  explorers.ShowData(document->RunState().result.get());
}

void BuildController::ReadTestDataIfNeeded(TMemoTabSheet& document) {
  DocumentRunState& state = document.RunState();
  // Data are read only once per file choice. Compile and UseTestData reset the data to null, which
  // makes the next run read the file again.
  if (state.testDataFile.isEmpty() || state.data) return;
  window_.ActivateInfoTab(InfoTab::DataExplorer);
  state.data = document.Session().ReadTestData(LocalPath(state.testDataFile));
  window_.ExplorersControl().ShowData(state.data.get());
}

void BuildController::OnReadTestData() {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document) return;
  // Test data can only be read once the session has a context class; otherwise the ENoContextClass
  // message is shown as a warning.
  if (!document->Session().ContextClass()) {
    window_.Dialogs().Warn(&window_, QString::fromLatin1(kReadTestDataTitle),
                           QString::fromLatin1(gello::ENoContextClass().Message().c_str()));
    return;
  }
  const QString file = window_.Dialogs().OpenFileName(
      &window_, {QString::fromLatin1(kReadTestDataTitle), QString::fromLatin1(kTestDataFilter), QStringLiteral("xml"),
                 document->RunState().testDataFile});
  if (!file.isEmpty()) UseTestData(file);
}

void BuildController::UseTestData(const QString& file) {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document) return;
  document->RunState().testDataFile = file;
  document->RunState().data = nullptr;
  ReadTestDataIfNeeded(*document);
}

// ---- models and files ------------------------------------------------------------------------

void BuildController::OnSetModel() {
  SettingsController& settings = window_.SettingsControl();
  const QString file = window_.Dialogs().OpenFileName(
      &window_, {QStringLiteral("Default Model"), QString::fromLatin1(kModelFilter), QStringLiteral("model"),
                 QString::fromStdString(settings.DefaultModel())});
  if (file.isEmpty()) return;
  // Only the base name is stored, without directory or last extension: "lib.core.model" becomes
  // "lib.core".
  settings.SetDefaultModel(LocalPath(QFileInfo(file).completeBaseName()));
  if (TMemoTabSheet* document = window_.ActiveDocument()) {
    ApplyWindowSettings(document->Session(), *document, settings);
    // Only the active document reloads the model here, after it has received the new default-model
    // setting.
    document->Session().LoadDefaultModel();
  }
  window_.ExplorersControl().Refresh();
  settings.Write();
}

void BuildController::OnOpenFileAtCursor() {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document) return;
  QsciScintilla& editor = *document->Editor();
  int line = 0, index = 0;
  editor.getCursorPosition(&line, &index);
  const QString word = editor.wordAtLineIndex(line, index);
  if (word.isEmpty()) return;
  gello::TGelloSession& session = document->Session();
  // Settings are applied first, so ResolveFile searches the current search path.
  ApplyWindowSettings(session, *document, window_.SettingsControl());
  const std::string file = session.ResolveFile(LocalPath(word), kModelFileExtension);
  // A file is opened only when the resolved name exists as a regular file; otherwise nothing
  // happens.
  if (QFileInfo(FromLocalPath(file)).isFile()) window_.OpenFile(FromLocalPath(file), true);
}

}  // namespace ide
