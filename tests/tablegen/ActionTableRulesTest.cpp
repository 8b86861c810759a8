// ActionTableRulesTest: the rule written beside each entry of the GELLO and XML action tables is the grammar's production of that number.
#include <gtest/gtest.h>

#include "tablegen/Grammar.h"
#include "util/Files.h"

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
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

// One entry line of an action table: the production number and the rule written beside it
// (production -1 when the line carries none).
struct TableEntry {
  int line = 0;
  int production = -1;
  std::string rule;
};

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number at the start of `text`, and `text` after it; -1 when it does not start with a digit.
int LeadingNumber(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == 0) return -1;
  int number = std::stoi(std::string(text.substr(0, digits)));
  text.remove_prefix(digits);
  return number;
}

// The comment of a line, or nothing.
std::optional<std::string_view> Comment(std::string_view line) {
  std::size_t at = line.find("//");
  if (at == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(at + 2));
}

// "    {79, &Y::Act<act::BinaryOperator>, "or"},  // or_level -> or_level OR and_level"
std::optional<TableEntry> GelloEntry(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (!text.starts_with("{")) return std::nullopt;
  text.remove_prefix(1);
  TableEntry entry;
  entry.production = LeadingNumber(text);
  if (entry.production < 0 || !TrimBlanks(text.substr(text.starts_with(",") ? 1 : 0)).starts_with("&"))
    return std::nullopt;
  std::optional<std::string_view> comment = Comment(line);
  if (!comment) return TableEntry{};
  entry.rule = *comment;
  return entry;
}

// "    ElementWithContent,     // 2  element -> start-tag content end-tag", where a remark in
// parentheses may follow the rule ("(never reduced)"); "(empty)" is part of the rule.
std::optional<TableEntry> XmlEntry(std::string_view line) {
  // Four blanks, the action's name (a capital first) and a comma.
  std::size_t comma = line.find(',');
  if (!line.starts_with("    ") || comma == std::string_view::npos || comma < 5 ||
      !std::isupper(static_cast<unsigned char>(line[4])))
    return std::nullopt;
  for (char c : line.substr(4, comma - 4))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
  TableEntry entry;
  std::optional<std::string_view> comment = Comment(line);
  if (!comment) return entry;
  std::string_view text = *comment;
  entry.production = LeadingNumber(text);
  text = TrimBlanks(text);
  if (text.ends_with(")") && !text.ends_with("(empty)")) text = TrimBlanks(text.substr(0, text.rfind('(')));
  entry.rule = text;
  return entry;
}

// Every entry line of `source`, as `read` recognises them.
std::vector<TableEntry> TableEntries(const std::string& source, std::optional<TableEntry> (*read)(std::string_view)) {
  std::vector<TableEntry> entries;
  std::istringstream in(source);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (std::optional<TableEntry> entry = read(line)) {
      entry->line = number;
      entries.push_back(*entry);
    }
  }
  return entries;
}

// The GELLO table lists the productions that have an action, one line each; the XML table has one
// entry per production, by position.
TEST(ActionTableRulesTest, EveryEntrysRuleIsItsProduction) {
  struct Case {
    const char* table;
    const char* grammar;
    std::optional<TableEntry> (*read)(std::string_view line);
    bool everyProduction;  // the entries are productions 0, 1, 2, ... to the last
  } cases[] = {
      {"lib/gello/compiler/src/Gello_rev2a_norwReduce.cpp", "grammar/Gello_rev2a_norw.grm", GelloEntry, false},
      {"lib/XML/src/xmlliteReduce.cpp", "grammar/xmllite.grm", XmlEntry, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Grammar grammar = ParseGrammar(ReadSource(c.grammar), c.grammar);
    std::vector<TableEntry> entries = TableEntries(ReadSource(c.table), c.read);
    ASSERT_FALSE(entries.empty());
    if (c.everyProduction) {
      EXPECT_EQ(entries.size(), grammar.productions.size());
    }
    int previous = -1;
    for (const TableEntry& entry : entries) {
      SCOPED_TRACE("line " + std::to_string(entry.line));
      ASSERT_GE(entry.production, 0) << "an entry without its production and rule";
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
