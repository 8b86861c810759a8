// Driver: reads the grammar sources, builds and writes the tables, reports the counts.
#include "tablegen/Driver.h"

#include "tablegen/Error.h"
#include "tablegen/Grammar.h"
#include "tablegen/Lalr.h"
#include "tablegen/LexSpec.h"
#include "tablegen/TableWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tablegen {

namespace {

struct Language {
  std::string name;
  std::string lexFile;
  std::string grammarFile;
  std::string lexResource;
  std::string yaccResource;
};

struct Options {
  std::string outDir;
  std::string sourceFile;
  std::vector<Language> languages;
};

const char* const kUsage =
    "usage: gello-tablegen --out-dir DIR --source FILE "
    "--language NAME LEX_FILE GRM_FILE LEX_RESOURCE YACC_RESOURCE ...";

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    size_t rest = args.size() - i - 1;
    if (a == "--out-dir" && rest >= 1) {
      options.outDir = args[++i];
    } else if (a == "--source" && rest >= 1) {
      options.sourceFile = args[++i];
    } else if (a == "--language" && rest >= 5) {
      options.languages.push_back({args[i + 1], args[i + 2], args[i + 3], args[i + 4], args[i + 5]});
      i += 5;
    } else {
      throw Error(kUsage);
    }
  }
  if (options.outDir.empty() || options.sourceFile.empty() || options.languages.empty()) throw Error(kUsage);
  return options;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

Bytes BuildLexerTable(const Language& language, const LexSpec& lexSpec, std::ostream& out) {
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
  return EncodeLexerTable(lists);
}

Bytes BuildParserTable(const Language& language, const Grammar& grammar, std::ostream& out, std::ostream& err) {
  ParserTables tables = BuildLalrTables(grammar);
  out << language.name << ": " << grammar.productions.size() << " productions, " << tables.states.size()
      << " LALR(1) states, " << tables.conflicts.size() << " conflicts\n";
  for (const Conflict& c : tables.conflicts) err << language.grammarFile << ": conflict in " << c.text << "\n";
  if (!tables.conflicts.empty()) throw Error(language.grammarFile + ": the grammar is not LALR(1)");
  return EncodeParserTable(grammar, tables);
}

}  // namespace

int RunTablegen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    Options options = ParseOptions(args);
    std::filesystem::create_directories(options.outDir);
    std::vector<NamedBlock> blocks;
    for (const Language& language : options.languages) {
      LexSpec lexSpec = ParseLexSpec(ReadFile(language.lexFile), language.lexFile);
      Grammar grammar = ParseGrammar(ReadFile(language.grammarFile), language.grammarFile);
      CheckTokensAreTerminals(language, lexSpec, grammar);
      Bytes lexer = BuildLexerTable(language, lexSpec, out);
      Bytes parser = BuildParserTable(language, grammar, out, err);
      std::filesystem::path base = std::filesystem::path(options.outDir) / language.name;
      WriteFile(base.string() + ".dfa", AsString(lexer));
      WriteFile(base.string() + ".llr", AsString(parser));
      blocks.push_back({language.lexResource, std::move(lexer)});
      blocks.push_back({language.yaccResource, std::move(parser)});
    }
    WriteFile(options.sourceFile, BuiltinResourcesSource(blocks));
    return 0;
  } catch (const std::exception& e) {
    err << "gello-tablegen: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tablegen
