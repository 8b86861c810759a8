// SSLex: the scan loop (longest match with fall-back to the last final state), list switching, events.
#include "parser/SSLex.h"

#include "parser/EngineErrors.h"
#include "parser/SSException.h"
#include "parser/SSRef.h"

#include <typeinfo>

namespace parser {

namespace {

// The consumers of this engine take their characters with the base step; a consumer of any
// other class may replace NextChar and is called through it.
bool DeliversBufferedChars(const SSLexConsumer* consumer) {
  if (!consumer) return false;
  // typeid on the dereferenced consumer gives its dynamic type, so a subclass of any of the three
  // classes fails the exact comparison and is read through its own NextChar.
  const std::type_info& type = typeid(*consumer);
  return type == typeid(SSLexConsumer) || type == typeid(SSLexStringConsumer) || type == typeid(SSLexFileConsumer);
}

}  // namespace

SSLex::SSLex(SSLexConsumer* consumer, SSLexTable* table) : table_(table), consumer_(consumer) {
  // Raises when either argument is null; list 0 is then pushed so a current expression list exists
  // before the first Scan.
  if (!consumer || !table) Raise(errors::kLexMissingArgs);
  bufferedConsumer_ = DeliversBufferedChars(consumer);
  PushExpressionList(0);
}

void SSLex::SetConsumer(SSLexConsumer* consumer) {
  consumer_ = consumer;
  // A null consumer is allowed here; Scan raises while none is set.
  bufferedConsumer_ = DeliversBufferedChars(consumer);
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
  // The exception is built before the error event runs and is thrown after it, so this method
  // never returns normally.
  SSException failure(errors::kLexInvalidToken.code, lexeme->Text(), lexeme->Column(), lexeme->Line(),
                      errors::kLexInvalidToken.format);
  DoErrorEvent(*lexeme);
  throw failure;
}

SSLexLexeme* SSLex::NewLexeme(std::int32_t token) {
  SSLexLexeme* lexeme = consumer_->LexemeToMark(lexemePool_.get());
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

// Pop then push leaves the stack depth unchanged: a switch replaces the top list with the record's
// list.
void SSLex::SwitchExpressionList(std::int32_t index) {
  listStack_.Pop();
  PushExpressionList(index);
}

void SSLex::ApplyListFlags(const SSLexStateRecord& record) {
  bool pop = record.flags & kLexPop;
  bool push = record.flags & kLexPush;
  // Flags 0x28 (pop and push) give a switch to record.listIndex; 0x08 alone pops, 0x20 alone
  // pushes.
  if (pop && push)
    SwitchExpressionList(record.listIndex);
  else if (pop)
    PopExpressionList();
  else if (push)
    PushExpressionList(record.listIndex);
}

SSLexLexeme* SSLex::Deliver(SSLexLexeme* lexeme) {
  // The reference is held while OnToken runs; Detach hands the lexeme to the caller only once the
  // handler has returned.
  SSRef<SSLexLexeme> hold(lexeme);
  DoTokenEvent(*lexeme);
  return hold.Detach();
}

bool SSLex::Step(SSLexConsumer& in, const SSLexExpressionList& list, SSLexStateRecord& best) {
  currentState_ = list.Transition(currentState_, in.CurrentChar());
  // A state of -1 means the current character has no transition; the caller stops scanning there.
  if (currentState_ == -1) return false;
  SSLexStateRecord record = list.Record(currentState_);
  // A final state moves the accept mark to this character and replaces the best record, so the
  // longest match wins.
  if (record.flags & kLexFinal) {
    in.MarkAccept();
    best = record;
  }
  if (record.flags & kLexLookaheadMark) in.MarkLookahead();
  return true;
}

bool SSLex::Match(SSLexConsumer& in, const SSLexExpressionList& list, SSLexStateRecord& best) {
  bool readAnything = false;
  // Reads until input ends or a step fails; false only when not one character could be read, which
  // Scan treats as end of input.
  while (in.NextChar()) {
    readAnything = true;
    if (!Step(in, list, best)) break;
  }
  return readAnything;
}

// Exactly Match with the base NextChar, but the characters already in the buffer go through a
// loop on local copies of the positions, written back before anything else can see them. The
// beginning-of-input value and refills take the ordinary step.
bool SSLex::MatchBuffered(SSLexConsumer& in, const SSLexExpressionList& list, SSLexStateRecord& best) {
  const std::int32_t* index = list.CharIndex();
  if (!index) return Match(in, list, best);
  const SSLexStateRecord* records = list.Records();
  constexpr std::uint32_t kColumns = SSLexExpressionList::CharColumns();
  bool readAnything = false;
  for (;;) {
    // Pending characters or an empty buffer go through NextCharSlow and Step one at a time; a
    // failed step ends the match.
    if (in.pending_ != 0 || in.readIndex_ >= in.endIndex_) {
      if (!in.NextCharSlow()) return readAnything;
      readAnything = true;
      if (!Step(in, list, best)) return true;
      continue;
    }
    const unsigned char* buffer = in.buffer_;
    std::int32_t read = in.readIndex_;
    const std::int32_t end = in.endIndex_;
    std::int32_t lineDelta = in.lineDelta_;
    std::int32_t column = in.currentColumn_;
    // The start of the current state's entries in the index.
    std::uint32_t row = std::uint32_t(currentState_) * kColumns;
    std::int32_t c = 0;
    std::int32_t bestState = -1, acceptIndex = 0, acceptLineDelta = 0, acceptColumn = 0;
    bool stopped = false;
    readAnything = true;
    while (read < end) {
      c = buffer[read++];
      SSLexConsumer::AdvancePosition(c, lineDelta, column);
      std::int32_t entry = index[row + std::uint32_t(c + 1)];
      if (entry < 0) {
        stopped = true;
        break;
      }
      // An entry holds the next state's row start shifted left once; its low bit says whether that
      // state's flags need checking, so an unflagged state costs no record lookup.
      row = std::uint32_t(entry >> 1);
      if (!(entry & 1)) continue;
      const std::int32_t state = std::int32_t(row / kColumns);
      std::uint32_t flags = records[state].flags;
      if (flags & kLexFinal) {
        bestState = state;
        acceptIndex = read;
        acceptLineDelta = lineDelta;
        acceptColumn = column;
      }
      if (flags & kLexLookaheadMark) {
        in.lookaheadIndex_ = read;
        in.lookaheadLineDelta_ = lineDelta;
        in.lookaheadColumn_ = column;
      }
    }
    // The accept position is written only when this batch reached a final state; otherwise the
    // mark and best from earlier steps stand.
    if (bestState >= 0) {
      in.acceptIndex_ = acceptIndex;
      in.acceptLineDelta_ = acceptLineDelta;
      in.acceptColumn_ = acceptColumn;
      best = records[bestState];
    }
    in.readIndex_ = read;
    in.lineDelta_ = lineDelta;
    in.currentColumn_ = column;
    in.currentChar_ = c;
    // When the buffer runs out without a stop, currentState_ keeps the reached state, so the next
    // pass resumes the automaton after the refill.
    currentState_ = stopped ? -1 : std::int32_t(row / kColumns);
    if (stopped) return true;
  }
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
    bool readAnything = bufferedConsumer_ ? MatchBuffered(in, list, best) : Match(in, list, best);
    if (!readAnything) return nullptr;
    // With trailing context the match ends at the look-ahead mark, and the characters after it are
    // read again.
    if (best.flags & kLexTrailingContext) in.RestoreLookahead();

    SSLexLexeme* lexeme = nullptr;
    // An ignored match is consumed and its list flags applied, then the loop starts a new token.
    if (best.flags & kLexIgnore) {
      in.Accept();
      ApplyListFlags(best);
      continue;
    }
    if (best.flags & kLexFinal) {
      // The list flags are applied before the lexeme is made, so the next Scan already uses the
      // new expression list.
      ApplyListFlags(best);
      if ((best.flags & kLexLineBreakAdjust) && in.StartLine() != 1 && in.StartColumn() != 1)
        in.SkipLeadingBreak();
      lexeme = NewLexeme(best.token);
    } else {
      // No final state was reached on any prefix, so the text up to the current character is
      // reported as invalid and raised.
      lexeme = InvalidToken();
      if (!lexeme) in.Discard();
    }
    if (lexeme) return Deliver(lexeme);
  }
}

}  // namespace parser
