// MiniLanguage: a small hand-built language (identifiers, numbers, "<", "<=", ";", block comments)
// with its lexer and a tree-building parser class, and the failure an action raises, shared by the
// engine tests.
#pragma once

#include "MessageOf.h"
#include "TableBuilder.h"
#include "parser/SSException.h"
#include "parser/SSLex.h"
#include "parser/SSLexTable.h"
#include "parser/SSYacc.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace parser::testing {

// The code and message of the SSException `action` raises ({-1, "no exception"} without one).
template <class Action>
std::pair<int, std::string> Failure(Action action) {
  if (std::optional<SSException> e = gello::test::ExceptionOf<SSException>(action)) return {e->Code(), e->Message()};
  return {-1, "no exception"};
}

enum MiniToken : std::int32_t {
  kId = 1,
  kBlank = 2,
  kLt = 3,
  kLe = 4,
  kCommentStart = 5,
  kSlash = 6,
  kNum = 7,
  kCommentEnd = 8,
  kCommentChar = 9,
  kSemi = 11,
};

// List 0: blanks (9, 10, 13, 32) ignored; [a-z]+ ID; [0-9]+ NUM; "<"; "<="; "/"; ";";
// "/*" pushes list 1. List 1: every character ignored, "*/" pops.
inline std::vector<LexList> MiniLexLists() {
  constexpr std::uint32_t F = 0x10, I = 0x40, PUSH = 0x20, POP = 0x08;
  const std::vector<LexTransition> blanks = {{9, 10, 2}, {13, 13, 2}, {32, 32, 2}};
  LexList text(10);
  text[0].transitions = {{-1, -1, 1}, {9, 10, 2}, {13, 13, 2}, {32, 32, 2}, {47, 47, 6},
                         {48, 57, 8}, {59, 59, 9}, {60, 60, 3}, {97, 122, 5}};
  text[1] = {-1, F | I, {}};
  text[2] = {kBlank, F | I, blanks};
  text[3] = {kLt, F, {{61, 61, 4}}};
  text[4] = {kLe, F, {}};
  text[5] = {kId, F, {{97, 122, 5}}};
  text[6] = {kSlash, F, {{42, 42, 7}}};
  text[7] = {kCommentStart, F | I | PUSH, {}, 1};
  text[8] = {kNum, F, {{48, 57, 8}}};
  text[9] = {kSemi, F, {}};
  LexList comment(5);
  comment[0].transitions = {{-1, -1, 1}, {0, 41, 2}, {42, 42, 3}, {43, 255, 2}};
  comment[1] = {-1, F | I, {}};
  comment[2] = {kCommentChar, F | I, {}};
  comment[3] = {kCommentChar, F | I, {{47, 47, 4}}};
  comment[4] = {kCommentEnd, F | I | POP, {}};
  return {text, comment};
}

inline Bytes MiniLexTableBytes() { return BuildLexTable(MiniLexLists()); }

class MiniLex : public SSLex {
public:
  using SSLex::SSLex;
  std::string TokenName(std::int32_t token) const override {
    switch (token) {
      case kId: return "ID";
      case kLt: return "LT";
      case kLe: return "LE";
      case kSlash: return "SLASH";
      case kNum: return "NUM";
      case kSemi: return "SEMI";
      case -1: return "eof";
      case -2: return "%error";
      default: return "?";
    }
  }
};

// A parser whose reductions build tree elements unless a test replaces the hook.
class MiniYacc : public SSYacc {
public:
  using ReduceHook = std::function<SSYaccStackElement*(MiniYacc&, std::int32_t, std::int32_t)>;

  MiniYacc(SSLex* lexer, SSYaccTable* table) : SSYacc(lexer, table) {}

  ReduceHook onReduce;
  std::vector<std::int32_t> reductions;

  SSYaccStackElement* Reduce(std::int32_t production, std::int32_t length) override {
    reductions.push_back(production);
    if (onReduce) return onReduce(*this, production, length);
    return NewTreeElement();
  }
};

}  // namespace parser::testing
