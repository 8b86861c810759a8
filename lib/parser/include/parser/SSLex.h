// SSLex: the table-driven scanner that turns a consumer's characters into lexemes.
#pragma once

#include "parser/SSBlockPool.h"
#include "parser/SSLexConsumer.h"
#include "parser/SSLexLexeme.h"
#include "parser/SSLexTable.h"
#include "parser/SSStack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace parser {

// Expression lists in use, the current one on top (the lists belong to the table).
using SSLexExpressionListStack = SSStack<SSLexExpressionList>;

// The scanner. A language derives from it and supplies TokenName. The table and the consumer are
// not owned; the consumer can be replaced between scans (one per text), while the stack of
// expression lists keeps its contents from one scan and one text to the next.
class SSLex {
public:
  using LexemeEvent = std::function<void(SSLexLexeme&)>;

  // Both are required ("SSLex0107e: Table or consumer missing, required"); pushes list 0.
  SSLex(SSLexConsumer* consumer, SSLexTable* table);
  virtual ~SSLex();
  SSLex(const SSLex&) = delete;
  SSLex& operator=(const SSLex&) = delete;

  // Called with every lexeme Scan returns, and with the text of an invalid token before the
  // scan fails. Optional.
  LexemeEvent OnToken;
  LexemeEvent OnError;

  virtual void DoTokenEvent(SSLexLexeme& lexeme);
  virtual void DoErrorEvent(SSLexLexeme& lexeme);
  // Input that matches no rule: reports the text read so far to OnError, then raises
  // "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s" (code 9). A language that answers a
  // (floating) lexeme instead has it returned as a token; null skips the text.
  virtual SSLexLexeme* InvalidToken();
  // The (floating) lexeme of an accepted match; null drops the match and scanning goes on.
  virtual SSLexLexeme* NewLexeme(std::int32_t token);
  // The name of a token number; the parser names expected tokens with it.
  virtual std::string TokenName(std::int32_t token) const = 0;

  // The next token, or null when the input is exhausted. The lexeme is floating (use count 0):
  // the caller owns it until a holder (SSRef, a stack element) takes a reference.
  SSLexLexeme* Scan();

  // "SSLex0106e: Invalid expression list index, %ld" for a list that does not exist.
  void PushExpressionList(std::int32_t index);
  void PopExpressionList();
  void SwitchExpressionList(std::int32_t index);

  SSLexConsumer* Consumer() const { return consumer_; }
  void SetConsumer(SSLexConsumer* consumer);
  SSLexTable* Table() const { return table_; }
  SSLexExpressionList* CurrentList() const { return currentList_; }
  std::size_t ExpressionListDepth() const { return listStack_.Size(); }
  // The automaton state reached by the last scan.
  std::int32_t CurrentState() const { return currentState_; }
  // The blocks of the lexemes this scanner makes (they may outlive the scanner).
  SSBlockPool& LexemePool() const { return *lexemePool_; }

private:
  // Runs the automaton of `list` from state 0 as far as the input allows, recording the best
  // match in `best`; answers whether any value was read. kBuffered: the consumer is one of the
  // engine's own, whose characters are taken with the inline step.
  bool Match(SSLexConsumer& in, const SSLexExpressionList& list, SSLexStateRecord& best);
  // The same for the engine's own consumers: the characters in the buffer are run through the
  // list's character index with the positions held in locals.
  bool MatchBuffered(SSLexConsumer& in, const SSLexExpressionList& list, SSLexStateRecord& best);
  // One step of the automaton on the consumer's current value; false when it has no transition.
  bool Step(SSLexConsumer& in, const SSLexExpressionList& list, SSLexStateRecord& best);
  void ApplyListFlags(const SSLexStateRecord& record);
  // Hands a lexeme to OnToken while protecting it against an exception in the handler.
  SSLexLexeme* Deliver(SSLexLexeme* lexeme);

  SSBlockPoolHandle lexemePool_;
  std::int32_t currentState_ = 0;
  SSLexTable* table_;
  SSLexConsumer* consumer_;
  bool bufferedConsumer_ = false;  // consumer_ delivers through SSLexConsumer::NextBufferedChar
  SSLexExpressionList* currentList_ = nullptr;
  SSLexExpressionListStack listStack_;
};

}  // namespace parser
