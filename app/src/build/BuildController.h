// BuildController: the compile-and-run feature: the Build actions, the Messages list, the Output tab and its sink.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QListWidget;
class QPlainTextEdit;
class QsciScintilla;

namespace ide {

class OutputSink;
class TGELLO_IDE;
class TMemoTabSheet;

// Makes the Messages list and the Output memo, places them in the information area and binds
// the output sink to the memo. Handles Compile, Build All, Execute, Read Test Data, Default
// Model and Open File at Cursor on the active document, whose session it prepares when the tab
// is created. Keeps the window's modified-since-compile flag: set by every change in any
// document editor, cleared by a successful compile.
//
// Ownership: the panes belong to the information area (Qt parent) and are observed here; the
// sink is owned here and observes the memo, so it writes nothing once the memo is gone.
class BuildController : public QObject {
  Q_OBJECT

public:
  // Gutter marker and indicator numbers used in every document editor.
  static constexpr int kCodeLineMarker = 9;
  static constexpr int kCodeLineMargin = 1;
  static constexpr int kErrorIndicator = 8;

  explicit BuildController(TGELLO_IDE& window);
  ~BuildController() override;

  QListWidget* MessagesList() const;
  QPlainTextEdit* OutputMemo() const;
  OutputSink& Output() const { return *output_; }
  bool ModifiedSinceCompile() const { return modifiedSinceCompile_; }

  // Compiles the active document (build-all: every loaded model source recompiled); answers
  // whether it is valid. Nothing happens without an active document (false).
  bool Compile(bool buildAll);
  // Shows where a message line points: a located token is selected (select) or highlighted
  // with the error indicator; a "Fail:"/"OK:" line opens the file it names and compiles it.
  void Navigate(const QString& line, bool select);
  // Chooses the active document's test data file, as Read Test Data does after its dialog.
  void UseTestData(const QString& file);

private:
  void InstallActionHandlers();
  void PrepareSession(TMemoTabSheet& document);
  void ShowCompileResults(TMemoTabSheet& document, int errorCount);
  void MarkCodeLines(TMemoTabSheet& document);
  void OnExecute();
  void OnReadTestData();
  void OnSetModel();
  void OnOpenFileAtCursor();
  // Reads the document's test data file when it has one and no data yet.
  void ReadTestDataIfNeeded(TMemoTabSheet& document);

  TGELLO_IDE& window_;
  QPointer<QListWidget> lbMessages_;
  QPointer<QPlainTextEdit> memoOutput_;
  std::unique_ptr<OutputSink> output_;
  bool modifiedSinceCompile_ = false;
};

// The editor's error indicator ranges, as (start position, length) pairs in document order.
QList<QPair<int, int>> IndicatorRanges(QsciScintilla& editor, int indicator);
// The 0-based lines that carry the marker.
QList<int> MarkedLines(QsciScintilla& editor, int marker);

}  // namespace ide
