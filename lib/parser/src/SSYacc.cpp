// SSYacc: the LALR driver loop, action and goto lookup, look-ahead lists and SyncErr recovery.
#include "parser/SSYacc.h"

#include "parser/EngineErrors.h"

#include <algorithm>

namespace parser {

// ---- SSYaccStack ----

SSYaccStack::~SSYaccStack() {
  while (items_.Size() > 0) Pop();
}

// ---- SSYaccLexemeCache ----

SSRef<SSLexLexeme> SSYaccLexemeCache::TakeOldest() {
  // The cache must not be empty. Removing the front shifts the remaining items down.
  SSRef<SSLexLexeme> first = std::move(items_.front());
  items_.erase(items_.begin());
  return first;
}

SSLexLexeme* SSYaccLexemeCache::ItemAt(std::int32_t position) const {
  // kPastCache and any position at or past the end both give null, which tells
  // ResolveLookaheadList to fetch a new token.
  if (position < 0 || position == kPastCache || std::size_t(position) >= items_.size()) return nullptr;
  return items_[std::size_t(position)].get();
}

// ---- SSSetOfLongint ----

bool SSSetOfLongint::Add(std::int32_t value) {
  // Contains is a linear scan, so duplicates are refused and each Add costs O(n). Capacity grows
  // in steps of kGrowth.
  if (Contains(value)) return false;
  if (values_.size() == values_.capacity()) values_.reserve(values_.capacity() + kGrowth);
  values_.push_back(value);
  return true;
}

bool SSSetOfLongint::Contains(std::int32_t value) const {
  return std::find(values_.begin(), values_.end(), value) != values_.end();
}

// ---- SSYacc: creation and reset ----

SSYacc::SSYacc(SSLex* lexer, SSYaccTable* table) : lexer_(lexer), table_(table) {
  // Only the table is required. A null lexer is caught later, in GetToken, and ReportExpected then
  // shows symbols as numbers.
  if (!table) Raise(errors::kYaccMissingTable);
  stack_ = std::make_unique<SSYaccStack>();
  cache_ = std::make_unique<SSYaccLexemeCache>();
}

SSYacc::~SSYacc() = default;

// NewElement is virtual, so calling it here, after construction, reaches a derived override. The
// bottom element pushed here gives ReduceAndGoto and SyncErr a state 0 to fall back to.
void SSYacc::FinishCreate() {
  currentElement_ = NewElement();
  stack_->Push(currentElement_.get());
  Init();
}

// The old stack is replaced by a fresh one, with a new bottom element in state 0.
void SSYacc::Reset() {
  state_ = 0;
  shiftsSinceError_ = 0;
  endLexeme_.reset();
  // The tree of the previous text goes now, so that its blocks serve this parse.
  resultElement_.reset();
  errorFlag_ = stopFlag_ = endDelivered_ = 0;
  stack_ = std::make_unique<SSYaccStack>();
  currentElement_ = NewElement();
  stack_->Push(currentElement_.get());
}

// ---- virtual defaults ----

SSLexLexeme* SSYacc::GetToken() {
  // GetToken needs a lexer; a parser built without one raises here.
  if (!lexer_) Raise(errors::kYaccMissingLexer);
  return lexer_->Scan();
}

SSYaccStackElement* SSYacc::NewShiftElement() { return NewElement(); }

SSYaccStackElement* SSYacc::NewElement() { return new (ElementPool()) SSYaccStackElement; }

// By default a cached token never stops the parse.
bool SSYacc::CheckCachedToken(SSLexLexeme&) { return false; }

// By default a failed look-ahead list is handled like a plain syntax error on the first look-ahead
// token.
bool SSYacc::LookaheadError(std::int32_t state, SSLexLexeme& lookahead, SSLexLexeme&) {
  return SyntaxError(state, lookahead);
}

// Collects one name for each action symbol in the state's row, which are the tokens that state
// accepts. It does nothing when no OnExpected handler is set.
void SSYacc::ReportExpected(std::int32_t state) {
  if (!OnExpected) return;
  SSYaccRow row = table_->Row(state);
  std::vector<std::string> names;
  names.reserve(row.ActionCount());
  for (std::uint32_t i = 0; i < row.ActionCount(); ++i) {
    std::int32_t symbol = row.Action(i).symbol;
    names.push_back(lexer_ ? lexer_->TokenName(symbol) : std::to_string(symbol));
  }
  OnExpected(names);
}

// Returns false after SyncErr has repositioned the parse, so Parse goes on. An override that
// returns true makes Parse return 1.
bool SSYacc::SyntaxError(std::int32_t state, SSLexLexeme& lookahead) {
  ReportExpected(state);
  if (OnSyntaxError) OnSyntaxError(lookahead);
  SyncErr();
  return false;
}

// ---- lookups ----

inline void SSYacc::ActionLookup(std::int32_t symbol) {
  // The flag bits are tested in the order shift, reduce, accept, look-ahead, and the low bits hold
  // the argument. A value of 0, which is an action missing from the row, ends as Error.
  std::uint32_t value = table_->ActionValue(state_, symbol);
  std::int32_t argument = std::int32_t(value & kYaccArgumentMask);
  if (value & kYaccShift) {
    state_ = argument;
    actionKind_ = ActionKind::Shift;
  } else if (value & kYaccReduce) {
    production_ = argument;
    SSYaccProduction p = table_->Production(argument);
    leftSide_ = p.leftSide;
    length_ = p.length;
    actionKind_ = ActionKind::Reduce;
  } else if (value & kYaccAccept) {
    actionKind_ = ActionKind::Accept;
  } else if (value & kYaccLookahead) {
    currentLookaheadList_ = argument;
    actionKind_ = ActionKind::LookaheadList;
  } else {
    actionKind_ = ActionKind::Error;
  }
}

inline void SSYacc::GotoState(std::int32_t nonterminal) {
  std::int32_t target = table_->GotoTarget(state_, nonterminal);
  // A missing goto means the table does not match the stack.
  if (target < 0) Raise(errors::kYaccInvalidTable);
  state_ = target;
}

// ---- tokens ----

SSLexLexeme* SSYacc::FetchToken() {
  // After GetToken returns null, one "eof" lexeme with kEofToken is made and held in endLexeme_.
  // Asking for another token after that raises an error.
  if (endDelivered_) Raise(errors::kYaccReadPastEof);
  if (SSLexLexeme* token = GetToken()) return token;
  endLexeme_ = SSLexLexeme::Create("eof", 0, 0, kEofToken);
  endDelivered_ = 1;
  return endLexeme_.get();
}

bool SSYacc::NextLookahead(bool lookup) {
  // Tokens already read ahead by ResolveLookaheadList come out first. SyncErr passes lookup as
  // false because it only compares token numbers.
  if (SSRef<SSLexLexeme> cached = cache_->TakeFirst()) {
    lookahead_ = std::move(cached);
    bool stop = CheckCachedToken(*lookahead_);
    if (!stop && lookup) ActionLookup(lookahead_->Token());
    return stop;
  }
  lookahead_ = FetchToken();
  if (lookup) ActionLookup(lookahead_->Token());
  return false;
}

// ---- the driver ----

void SSYacc::Shift() {
  // state_ already holds the target state set by ActionLookup, and the element records it.
  currentElement_->SetLexeme(lookahead_.get());
  currentElement_->SetState(state_);
  stack_->Push(currentElement_.get());
}

void SSYacc::ReduceAndGoto() {
  std::size_t size = stack_->Size();
  // When the first right-side element stands for the left side, it stays where it is.
  bool inPlace = length_ > 0 && std::size_t(length_) < size && stack_->At(size - std::size_t(length_)) == currentElement_.get();
  for (std::int32_t i = inPlace ? 1 : 0; i < length_; ++i) stack_->Pop();
  state_ = (inPlace ? stack_->At(stack_->Size() - 2) : stack_->Top())->State();
  GotoState(leftSide_);
  currentElement_->SetState(state_);
  if (!inPlace) stack_->Push(currentElement_.get());
  // The next action is looked up with the same look-ahead, because a reduce does not use up the
  // token.
  ActionLookup(lookahead_->Token());
}

// Returns 1 when a hook, a null element or stopFlag_ ends the parse. On accept it returns
// errorFlag_, so 0 means no syntax error was met along the way.
std::uint8_t SSYacc::Parse() {
  if (NextLookahead(true)) return 1;
  while (!stopFlag_) {
    switch (actionKind_) {
      case ActionKind::Shift:
        currentElement_ = NewShiftElement();
        if (!currentElement_) return 1;
        Shift();
        if (NextLookahead(true)) return 1;
        ++shiftsSinceError_;
        break;
      case ActionKind::Reduce:
        // The element made by Reduce becomes the left side that ReduceAndGoto places on the stack.
        currentElement_ = Reduce(production_, length_);
        if (!currentElement_) return 1;
        ReduceAndGoto();
        break;
      case ActionKind::Error:
        errorFlag_ = 1;
        if (SyntaxError(state_, *lookahead_)) return 1;
        // The count of shifts since the last error starts again from zero after each recovery.
        shiftsSinceError_ = 0;
        break;
      case ActionKind::LookaheadList:
        if (ResolveLookaheadList()) return 1;
        break;
      case ActionKind::Accept:
        resultElement_ = currentElement_;
        return errorFlag_;
      default:
        Raise(errors::kYaccInvalidTable);
    }
  }
  return 1;
}

// Walks the look-ahead list's automaton. The current token moves it out of state 0, then each
// following token moves it on. These tokens come first from the cache, from position 0, then from
// new fetches that are appended to the cache, so later NextLookahead calls reuse them. A final
// state's token is either a production to reduce or a state to shift to.
bool SSYacc::ResolveLookaheadList() {
  const SSLexExpressionList& list = table_->LookaheadList(currentLookaheadList_);
  cacheCursor_ = 0;
  std::int32_t row = list.Transition(0, lookahead_->Token());
  SSLexStateRecord record{};
  do {
    if (SSLexLexeme* cached = cache_->ItemAt(cacheCursor_)) {
      readAhead_ = cached;
      ++cacheCursor_;
    } else {
      // Once the cursor is kPastCache, ItemAt always returns null, so every further token is
      // fetched.
      cacheCursor_ = SSYaccLexemeCache::kPastCache;
      readAhead_ = FetchToken();
      cache_->Append(readAhead_.get());
    }
    // A -1 from the first transition still reads one token before it is reported as an error.
    if (row != -1) row = list.Transition(row, readAhead_->Token());
    if (row == -1) {
      errorFlag_ = 1;
      bool stop = LookaheadError(state_, *lookahead_, *readAhead_);
      if (!stop) shiftsSinceError_ = 0;
      return stop;
    }
    record = list.Record(row);
  } while (!(record.flags & kLexFinal));

  if (record.flags & kLexReduceDecision) {
    production_ = record.token;
    SSYaccProduction p = table_->Production(production_);
    leftSide_ = p.leftSide;
    length_ = p.length;
    actionKind_ = ActionKind::Reduce;
  } else {
    state_ = record.token;
    actionKind_ = ActionKind::Shift;
  }
  return false;
}

// ---- reduce helpers ----

void SSYacc::RaiseBadRhsIndex() { Raise(errors::kYaccBadRhsIndex); }

SSYaccStackElement* SSYacc::NewTreeElement() {
  // A length beyond the stack could never be filled: fail before allocating the child list.
  if (length_ > std::int64_t(stack_->Size())) Raise(errors::kYaccBadRhsIndex);
  // The SSRef holds the element while its children are set, so an exception thrown there releases
  // it.
  SSRef<SSYaccStackElement> element(NewElement());
  element->SetChildCount(length_);
  element->SetSymbol(leftSide_);
  for (std::int32_t i = 0; i < length_; ++i) element->SetChild(ElementFromRhs(i), i);
  return element.Detach();
}

// ---- error recovery ----

SSSetOfLongint SSYacc::SynchronisationSet() const {
  // For each stack state, the set takes the tokens of its sync-flagged actions, or all its actions
  // when the row is all-sync. It also takes every action symbol of the state reached through the
  // row's error entry. Add drops duplicates.
  SSSetOfLongint set;
  for (std::size_t i = 0; i < stack_->Size(); ++i) {
    SSYaccRow row = table_->Row(stack_->At(i)->State());
    std::uint32_t flags = row.Flags();
    if (flags & (kYaccRowMarkedSync | kYaccRowAllSync)) {
      for (std::uint32_t a = 0; a < row.ActionCount(); ++a) {
        SSYaccEntry entry = row.Action(a);
        if ((entry.value & kYaccSyncToken) || (flags & kYaccRowAllSync)) set.Add(entry.symbol);
      }
    }
    if (flags & kYaccRowErrorEntry) {
      SSYaccRow errorRow = table_->Row(std::int32_t(row.ErrorEntry().value & kYaccArgumentMask));
      for (std::uint32_t a = 0; a < errorRow.ActionCount(); ++a) set.Add(errorRow.Action(a).symbol);
    }
  }
  return set;
}

void SSYacc::PushErrorElement(std::int32_t state) {
  SSRef<SSYaccStackElement> element(NewElement());
  // The element carries a made-up "error" lexeme, so its symbol is kErrorToken.
  element->SetLexeme(SSLexLexeme::Create("error", 0, 0, kErrorToken));
  element->SetState(state);
  stack_->Push(element.get());
}

void SSYacc::SyncErr() {
  SSSetOfLongint sync = SynchronisationSet();
  // With no synchronising token there is nothing to wait for, so recovery fails at once.
  if (sync.Empty()) Raise(errors::kYaccSyncNoToken);
  // Tokens are skipped until one is in the set. A stop request from NextLookahead during this skip
  // raises an error.
  while (!sync.Contains(lookahead_->Token()))
    if (NextLookahead(false)) Raise(errors::kYaccSyncEof);
  // Tries the state of each stack element from the top down. The error entry comes first: if the
  // look-ahead has an action there, an error element is pushed and parsing resumes. Otherwise a
  // sync row that has an action for the look-ahead resumes as it is. Failing both, the element is
  // popped.
  for (;;) {
    SSYaccRow row = table_->Row(state_);
    if (row.Flags() & kYaccRowErrorEntry) {
      std::int32_t errorState = std::int32_t(row.ErrorEntry().value & kYaccArgumentMask);
      state_ = errorState;
      ActionLookup(lookahead_->Token());
      if (actionKind_ != ActionKind::Error) {
        // The error element stands for the error token, so it carries the state entered on it.
        PushErrorElement(errorState);
        return;
      }
    }
    if (row.Flags() & (kYaccRowMarkedSync | kYaccRowAllSync)) {
      ActionLookup(lookahead_->Token());
      if (actionKind_ != ActionKind::Error) return;
    }
    stack_->Pop();
    state_ = stack_->Top()->State();
  }
}

}  // namespace parser
