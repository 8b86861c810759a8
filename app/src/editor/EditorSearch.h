// EditorSearch: finding and replacing text in an editor, with the prompts' texts.
#pragma once

#include "shell/UserDialogs.h"

#include <QString>

#include <functional>

class QsciScintilla;

namespace ide {

// Searches ignore letter case; `wholeWord` matches only where the text is not part of a longer word.
struct SearchRequest {
  QString text;
  bool wholeWord = false;
};

struct ReplaceRequest {
  QString text;
  QString replacement;
  bool wholeWord = false;
  bool prompt = true;  // ask before each replacement
  bool all = false;    // every occurrence from the start of the text, else the next one from the caret
};

struct ReplaceResult {
  bool found = false;  // at least one occurrence was met
  int replaced = 0;
};

// "Search string '%s' not found." and "Replace this occurence of '%s'?" for `text`.
QString NotFoundMessage(const QString& text);
QString ReplacePromptMessage(const QString& text);

// Selects the next occurrence after the current selection (or the caret) and shows it; answers
// false, changing nothing, when there is none before the end of the text.
bool FindNext(QsciScintilla& editor, const SearchRequest& request);

// Replaces occurrences as the request says. Before each one (shown selected) `confirm` is asked
// when prompting: Yes replaces it, No skips it, All replaces it and every later one without
// asking, Cancel stops. Without `all` (and without the answer All) the work ends after the
// first replacement.
ReplaceResult Replace(QsciScintilla& editor, const ReplaceRequest& request, const std::function<Answer()>& confirm);

}  // namespace ide
