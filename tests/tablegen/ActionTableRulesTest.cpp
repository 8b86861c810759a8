// ActionTableRulesTest: the rule written beside each entry of the GELLO and XML action tables is the grammar's production of that number.
#include <gtest/gtest.h>

#include "tablegen/Grammar.h"
#include "util/Files.h"

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tablegen {
namespace {

std::string ReadSource(const std::string& path) {
  return util::ReadWholeFile(std::string(GELLO_SOURCE_DIR) + "/" + path).value_or("");
}

// The words of a rule; "(empty)" stands for an empty right side.
std::vector<std::string> RuleWords(const std::string& rule) {
  std::vector<std::string> words;
  std::istringstream in(rule);
  for (std::string word; in >> word;)
    if (word != "(empty)") words.push_back(word);
  return words;
}

struct TableEntry {
  int line;
  int production;
  std::string rule;
};

std::size_t CountLines(const std::string& source, const std::regex& pattern) {
  std::istringstream in(source);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) count += std::regex_search(line, pattern) ? 1 : 0;
  return count;
}

// Every line of `source` that `entryPattern` matches: group 1 the production number, group 2 the rule.
std::vector<TableEntry> TableEntries(const std::string& source, const std::regex& entryPattern) {
  std::vector<TableEntry> entries;
  std::istringstream in(source);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::smatch match;
    if (std::regex_search(line, match, entryPattern)) entries.push_back({number, std::stoi(match[1]), match[2]});
  }
  return entries;
}

// The GELLO table lists the productions that have an action, one line each; the XML table has one
// entry per production, by position.
TEST(ActionTableRulesTest, EveryEntrysRuleIsItsProduction) {
  struct Case {
    const char* table;
    const char* grammar;
    std::regex entry;        // an entry with its rule: group 1 the production number, group 2 the rule
    std::regex anyEntry;     // every entry line, with or without a rule
    bool everyProduction;    // the entries are productions 0, 1, 2, ... to the last
  } cases[] = {
      // {79, &Y::Act<act::BinaryOperator>, "or"},  // or_level -> or_level OR and_level
      {"lib/gello/compiler/src/Gello_rev2a_norwReduce.cpp", "grammar/Gello_rev2a_norw.grm",
       std::regex(R"(^\s*\{(\d+),\s*&.*?//\s*(\S.*?)\s*$)"), std::regex(R"(^\s*\{\d+,\s*&)"), false},
      // ElementWithContent,     // 2  element -> start-tag content end-tag
      // (a remark in parentheses may follow the rule)
      {"lib/XML/src/xmlliteReduce.cpp", "grammar/xmllite.grm",
       std::regex(R"(^\s*\w+,\s*//\s*(\d+)\s+(\S.*?)(\s+\((?!empty\))[^)]*\))?\s*$)"),
       std::regex(R"(^    [A-Z]\w*,\s*(//.*)?$)"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string source = ReadSource(c.table);
    Grammar grammar = ParseGrammar(ReadSource(c.grammar), c.grammar);
    std::vector<TableEntry> entries = TableEntries(source, c.entry);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.size(), CountLines(source, c.anyEntry)) << "an entry without its rule";
    if (c.everyProduction) {
      EXPECT_EQ(entries.size(), grammar.productions.size());
    }
    int previous = -1;
    for (const TableEntry& entry : entries) {
      SCOPED_TRACE("line " + std::to_string(entry.line));
      if (c.everyProduction) {
        EXPECT_EQ(entry.production, previous + 1);
      } else {
        EXPECT_GT(entry.production, previous) << "entries are in production order, one per production";
      }
      previous = entry.production;
      ASSERT_LT(entry.production, static_cast<int>(grammar.productions.size()));
      EXPECT_EQ(RuleWords(entry.rule), RuleWords(grammar.ProductionText(entry.production)));
    }
  }
}

}  // namespace
}  // namespace tablegen
