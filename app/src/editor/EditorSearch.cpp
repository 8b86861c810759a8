// EditorSearch: find and replace over QScintilla's search target.
#include "editor/EditorSearch.h"

#include <Qsci/qsciscintilla.h>

namespace ide {

namespace {

bool FindFirstFrom(QsciScintilla& editor, const QString& text, bool wholeWord, bool fromStart) {
  // Line and index -1 make QScintilla start from the current position. With fromStart, the search
  // starts from the top of the text (0, 0). The search is plain text, ignores case, runs forward
  // and does not wrap.
  const int line = fromStart ? 0 : -1;
  const int index = fromStart ? 0 : -1;
  return editor.findFirst(text, /*re=*/false, /*cs=*/false, wholeWord, /*wrap=*/false, /*forward=*/true, line, index,
                          /*show=*/true);
}

}  // namespace

QString NotFoundMessage(const QString& text) { return QStringLiteral("Search string '%1' not found.").arg(text); }

QString ReplacePromptMessage(const QString& text) {
  return QStringLiteral("Replace this occurence of '%1'?").arg(text);
}

bool FindNext(QsciScintilla& editor, const SearchRequest& request) {
  if (request.text.isEmpty()) return false;
  return FindFirstFrom(editor, request.text, request.wholeWord, /*fromStart=*/false);
}

ReplaceResult Replace(QsciScintilla& editor, const ReplaceRequest& request, const std::function<Answer()>& confirm) {
  ReplaceResult result;
  if (request.text.isEmpty()) return result;
  bool asking = request.prompt;
  bool replaceEvery = request.all;
  // Replace All searches from the start of the text; a single Replace searches from the caret.
  bool found = FindFirstFrom(editor, request.text, request.wholeWord, request.all);
  // All replacements made in this loop form one undo step, so a single Undo reverts a whole
  // Replace All.
  editor.beginUndoAction();
  while (found) {
    result.found = true;
    // Without prompting, every match is treated as Yes.
    Answer answer = asking ? confirm() : Answer::Yes;
    if (answer == Answer::Cancel) break;
    if (answer == Answer::All) {
      asking = false;
      replaceEvery = true;
    }
    if (answer != Answer::No) {
      editor.replace(request.replacement);
      ++result.replaced;
      // A No answer does not stop the loop, even for a single Replace. For example, No on the
      // first match followed by Yes on the second replaces only the second and then stops.
      if (!replaceEvery) break;
    }
    // findNext reuses the settings of the last findFirst, including no wrap, so the loop ends at
    // the end of the text.
    found = editor.findNext();
  }
  editor.endUndoAction();
  return result;
}

}  // namespace ide
