// SSLex: the scan loop (longest match with fall-back to the last final state), list switching, events.
#include "parser/SSLex.h"

#include "parser/EngineErrors.h"
#include "parser/SSException.h"
#include "parser/SSRef.h"

namespace parser {

SSLex::SSLex(SSLexConsumer* consumer, SSLexTable* table) : table_(table), consumer_(consumer) {
  if (!consumer || !table) Raise(errors::kLexMissingArgs);
  PushExpressionList(0);
}

SSLex::~SSLex() = default;

void SSLex::DoTokenEvent(SSLexLexeme& lexeme) {
  if (OnToken) OnToken(lexeme);
}

void SSLex::DoErrorEvent(SSLexLexeme& lexeme) {
  if (OnError) OnError(lexeme);
}

SSLexLexeme* SSLex::InvalidToken() {
  SSRef<SSLexLexeme> lexeme(consumer_->LexemeToCurrent());
  SSException failure(errors::kLexInvalidToken.code, lexeme->Text(), lexeme->Column(), lexeme->Line(),
                      errors::kLexInvalidToken.format);
  DoErrorEvent(*lexeme);
  throw failure;
}

SSLexLexeme* SSLex::NewLexeme(std::int32_t token) {
  SSLexLexeme* lexeme = consumer_->LexemeToMark();
  lexeme->SetToken(token);
  return lexeme;
}

void SSLex::PushExpressionList(std::int32_t index) {
  listStack_.Push(table_->ExpressionList(index));
  currentList_ = listStack_.Top();
}

void SSLex::PopExpressionList() {
  listStack_.Pop();
  currentList_ = listStack_.Top();
}

void SSLex::SwitchExpressionList(std::int32_t index) {
  listStack_.Pop();
  PushExpressionList(index);
}

void SSLex::ApplyListFlags(const SSLexStateRecord& record) {
  bool pop = record.flags & kLexPop;
  bool push = record.flags & kLexPush;
  if (pop && push)
    SwitchExpressionList(record.listIndex);
  else if (pop)
    PopExpressionList();
  else if (push)
    PushExpressionList(record.listIndex);
}

SSLexLexeme* SSLex::Deliver(SSLexLexeme* lexeme) {
  SSRef<SSLexLexeme> hold(lexeme);
  DoTokenEvent(*lexeme);
  return hold.Detach();
}

SSLexLexeme* SSLex::Scan() {
  if (!consumer_) Raise(errors::kLexMissingArgs);
  SSLexConsumer& in = *consumer_;
  for (;;) {
    // The marks start at the token start, so a match that ends before any mark was taken is empty.
    in.MarkAccept();
    in.MarkLookahead();
    const SSLexExpressionList& list = *currentList_;
    currentState_ = 0;
    SSLexStateRecord best = list.Record(0);
    bool readAnything = false;
    while (in.NextChar()) {
      readAnything = true;
      currentState_ = list.Transition(currentState_, in.CurrentChar());
      if (currentState_ == -1) break;
      SSLexStateRecord record = list.Record(currentState_);
      if (record.flags & kLexFinal) {
        in.MarkAccept();
        best = record;
      }
      if (record.flags & kLexLookaheadMark) in.MarkLookahead();
    }
    if (!readAnything) return nullptr;
    if (best.flags & kLexTrailingContext) in.RestoreLookahead();

    SSLexLexeme* lexeme = nullptr;
    if (best.flags & kLexIgnore) {
      in.Accept();
      ApplyListFlags(best);
      continue;
    }
    if (best.flags & kLexFinal) {
      ApplyListFlags(best);
      if ((best.flags & kLexLineBreakAdjust) && in.StartLine() != 1 && in.StartColumn() != 1)
        in.SkipLeadingBreak();
      lexeme = NewLexeme(best.token);
    } else {
      lexeme = InvalidToken();
      if (!lexeme) in.Discard();
    }
    if (lexeme) return Deliver(lexeme);
  }
}

}  // namespace parser
