// Driver: reads the grammar sources, builds and writes the tables, reports the counts.
#include "tablegen/Driver.h"

#include "tablegen/Error.h"
#include "tablegen/Grammar.h"
#include "tablegen/Lalr.h"
#include "tablegen/LexSpec.h"
#include "tablegen/SourceWriter.h"
#include "tablegen/TableWriter.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tablegen {

namespace {

// One --language group, taken in command-line order: NAME LEX_FILE GRM_FILE LEX_RESOURCE
// YACC_RESOURCE.
struct Language {
  std::string name;
  std::string lexFile;
  std::string grammarFile;
  std::string lexResource;
  std::string yaccResource;
};

struct Options {
  std::string outDir;
  std::string includeDir;
  std::vector<Language> languages;
};

const char* const kUsage =
    "usage: gello-tablegen --out-dir DIR --include-dir DIR "
    "--language NAME LEX_FILE GRM_FILE LEX_RESOURCE YACC_RESOURCE ...";

// The name becomes a C++ namespace and a file name.
void CheckLanguageName(const std::string& name) {
  // The first character must not be a digit, and every character must be a letter, digit or
  // underscore. For example, "rev2a" passes while "2a" and "a-b" fail.
  bool identifier = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
  for (char c : name) identifier = identifier && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (!identifier) throw Error("language name " + name + " is not an identifier");
}

// Options may come in any order. A repeated --out-dir or --include-dir keeps its last value, and
// each --language appends one language. An unknown word, or a flag with too few words after it,
// throws the usage text.
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // rest counts the words after a. It is checked before they are read, so args[++i] and args[i +
    // 5] stay in range.
    size_t rest = args.size() - i - 1;
    if (a == "--out-dir" && rest >= 1) {
      options.outDir = args[++i];
    } else if (a == "--include-dir" && rest >= 1) {
      options.includeDir = args[++i];
    } else if (a == "--language" && rest >= 5) {
      options.languages.push_back({args[i + 1], args[i + 2], args[i + 3], args[i + 4], args[i + 5]});
      i += 5;
    } else {
      throw Error(kUsage);
    }
  }
  // Both directories and at least one language are required.
  if (options.outDir.empty() || options.includeDir.empty() || options.languages.empty()) throw Error(kUsage);
  // Names are checked only after every word has parsed, so a usage error is reported before a bad
  // name.
  for (const Language& language : options.languages) CheckLanguageName(language.name);
  return options;
}

// Binary mode keeps bytes unchanged, which matters both for the source text and for the
// byte-for-byte comparison in WriteFile.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file whose content is already `bytes` is left alone, so that what is compiled from the
// generated files is not rebuilt when a change to the tool changes nothing in them.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  if (std::filesystem::exists(path) && ReadFile(path.string()) == bytes) return;
  // Creates missing folders, such as the grammar subfolder under the include directory.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state after the write covers both a failed open and a failed write.
  if (!out) throw Error("cannot write " + path.string());
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every token the scanner hands to the parser must be a terminal of the grammar.
void CheckTokensAreTerminals(const Language& language, const LexSpec& lexSpec, const Grammar& grammar) {
  for (const std::vector<LexRule>& rules : lexSpec.lists) {
    for (const LexRule& rule : rules) {
      if (rule.ignore) continue;
      bool declared = false;
      for (const Terminal& t : grammar.terminals) declared = declared || t.token == rule.token;
      if (!declared) {
        throw Error(language.lexFile + ":" + std::to_string(rule.line) + ": token " + std::to_string(rule.token) +
                    " is not a terminal of " + language.grammarFile);
      }
    }
  }
}

// Builds one DFA per expression list, in list order. Errors are prefixed with the lex file name,
// and the state counts are printed on one line, such as "NAME: 2 expression lists, DFA states 40,
// 12".
std::vector<Dfa> BuildLexerLists(const Language& language, const LexSpec& lexSpec, std::ostream& out) {
  std::vector<Dfa> lists;
  std::string counts;
  for (size_t i = 0; i < lexSpec.lists.size(); ++i) {
    try {
      lists.push_back(BuildDfa(lexSpec.lists[i]));
    } catch (const Error& e) {
      throw Error(language.lexFile + ": " + e.what());
    }
    counts += (i ? ", " : "") + std::to_string(lists.back().states.size());
  }
  out << language.name << ": " << lists.size() << " expression lists, DFA states " << counts << "\n";
  return lists;
}

// The counts line is printed even for a failing grammar. Every conflict is written to err before
// the throw, so all of them are reported at once.
ParserTables BuildParserTables(const Language& language, const Grammar& grammar, std::ostream& out, std::ostream& err) {
  ParserTables tables = BuildLalrTables(grammar);
  out << language.name << ": " << grammar.productions.size() << " productions, " << tables.states.size()
      << " LALR(1) states, " << tables.conflicts.size() << " conflicts\n";
  for (const Conflict& c : tables.conflicts) err << language.grammarFile << ": conflict in " << c.text << "\n";
  if (!tables.conflicts.empty()) throw Error(language.grammarFile + ": the grammar is not LALR(1)");
  return tables;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

// Languages are handled one at a time, and each is fully written before the next file is read, so
// a failure in a later language leaves the earlier languages' files in place.
int RunTablegen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    Options options = ParseOptions(args);
    for (const Language& language : options.languages) {
      LexSpec lexSpec = ParseLexSpec(ReadFile(language.lexFile), language.lexFile);
      Grammar grammar = ParseGrammar(ReadFile(language.grammarFile), language.grammarFile);
      // The token check comes before any DFA or LALR work, so a mismatch fails early.
      CheckTokensAreTerminals(language, lexSpec, grammar);
      std::vector<Dfa> lists = BuildLexerLists(language, lexSpec, out);
      ParserTables parserTables = BuildParserTables(language, grammar, out, err);
      // built points at the local grammar and is used only by the writers in this same iteration.
      LanguageTables built{language.name, language.lexResource, language.yaccResource, FileName(language.lexFile),
                           FileName(language.grammarFile), &grammar, lists.size(), parserTables.states.size(),
                           EncodeLexerTable(lists), EncodeParserTable(grammar, parserTables)};
      std::filesystem::path base = std::filesystem::path(options.outDir) / language.name;
      // AsString copies the table bytes into a string so that WriteFile can compare them with the
      // file's current content.
      WriteFile(base.string() + ".dfa", AsString(built.lexer));
      WriteFile(base.string() + ".llr", AsString(built.parser));
      WriteFile(base.string() + "Tables.cpp", TablesSource(built));
      WriteFile(std::filesystem::path(options.includeDir) / GrammarHeaderPath(language.name), GrammarHeader(built));
    }
    return 0;
  } catch (const std::exception& e) {
    err << "gello-tablegen: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tablegen
