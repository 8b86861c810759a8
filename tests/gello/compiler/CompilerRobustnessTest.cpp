// CompilerRobustnessTest: random programs from a small GELLO grammar and mutated examples through the compiler: message lines or an engine or model failure, nothing else.
#include "CompilerTestSupport.h"

#include "parser/SSException.h"
#include "util/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace gello::testing {
namespace {

// Builds random programs from the shapes of the GELLO grammar, with names from a small pool so
// that many of them resolve (against the package the program may declare) and many do not.
class ProgramGenerator {
public:
  // The seed fixes the whole sequence of programs, so a failing round comes back on every run.
  explicit ProgramGenerator(unsigned seed) : random_(seed) {}

  // Zero to three declarations, one per line, then in three of four programs a body expression of
  // depth 4, which one time in three is preceded by "in ".
  std::string Program() {
    std::string text;
    int declarations = Below(4);
    for (int i = 0; i < declarations; ++i) text += Declaration() + "\n";
    if (Below(4) > 0) text += (Below(3) == 0 ? "in " : "") + Expression(4);
    return text;
  }

private:
  // A value in [0, n) taken by modulo; n must be positive.
  int Below(int n) { return int(random_() % unsigned(n)); }
  // The array is taken by reference so that N is deduced, and callers can pass either a named
  // array or a braced list.
  template <std::size_t N>
  const char* Pick(const char* const (&choices)[N]) {
    return choices[Below(int(N))];
  }

  // The pool puts the same words, such as Patient and Integer, into both variable and type
  // positions, so some uses resolve and others fail.
  std::string Name() {
    static const char* const kNames[] = {"a", "b", "x", "age", "name", "visits", "day", "ps", "p", "size",
                                         "Patient", "Visit", "Integer", "older", "Care", "acc", "v"};
    return Pick(kNames);
  }

  std::string Type(int depth) {
    static const char* const kTypes[] = {"Integer", "Real", "String", "Boolean", "Patient", "Visit", "Foo",
                                         "Care::Patient", "Any", "Nope::X"};
    // At depth 0 the type is always a plain name. Otherwise Below(6) gives a collection, a tuple
    // or an enum one time in six each, and a plain name in the other three cases, including the
    // unknown Foo and Nope::X.
    switch (depth > 0 ? Below(6) : 0) {
      case 1:
        return std::string(Pick({"Set", "Bag", "Sequence"})) + "(" + Type(depth - 1) + ")";
      case 2:
        return "Tuple(" + Name() + " : " + Type(depth - 1) + ")";
      case 3:
        return "Enum(red, 'dark')";
      default:
        return Pick(kTypes);
    }
  }

  std::string Literal() {
    static const char* const kLiterals[] = {"1", "2.5", "'text'", "\"s\"", "true", "unknown", "null", "#red",
                                            "0", "1e5", ".5"};
    return Pick(kLiterals);
  }

  std::string Arguments(int depth) {
    std::string text;
    // Zero to two comma-separated expressions: i counts down and the comma goes after all but the
    // last, so two gives "E, E".
    for (int i = Below(3); i > 0; --i) text += Expression(depth) + (i > 1 ? ", " : "");
    return text;
  }

  // A primary name, or Self or factory one time in five, then zero to two suffixes. Nested
  // expressions get depth - 1, so the recursion through Expression still ends.
  std::string Postfix(int depth) {
    std::string text = Below(5) == 0 ? std::string(Pick({"Self", "factory"})) : Name();
    for (int steps = Below(3); steps > 0; --steps) {
      switch (Below(7)) {
        case 0:
          text += "." + Name();
          break;
        case 1:
          text += "(" + Arguments(depth - 1) + ")";
          break;
        case 2:
          text += "[" + Expression(depth - 1) + "]";
          break;
        case 3:
          text += "->" + std::string(Pick({"select", "collect", "exists", "size", "at", "max"})) + "(" +
                  Arguments(depth - 1) + ")";
          break;
        case 4:
          text += "->" + std::string(Pick({"select", "reject", "forAll", "collect"})) + "(" + Name() +
                  (Below(2) ? " : " + Type(1) : "") + " | " + Expression(depth - 1) + ")";
          break;
        case 5:
          text += "->iterate(" + Name() + "; " + Name() + " : " + Type(1) + " = " + Expression(depth - 1) + " | " +
                  Expression(depth - 1) + ")";
          break;
        default:
          text += "." + Name() + "()";
      }
    }
    return text;
  }

  std::string Expression(int depth) {
    // At depth 0 the expression is always a leaf, which ends the recursion; above that, cases 7 to
    // 9 (three in ten) go to Postfix.
    if (depth <= 0) return Below(2) ? Literal() : Name();
    switch (Below(10)) {
      case 0:
        return Literal();
      case 1:
        return Expression(depth - 1) + " " + Pick({"+", "-", "*", "/", "=", "<>", "<", ">=", "and", "or", "xor",
                                                   "div", "mod", "max", "min"}) +
               " " + Expression(depth - 1);
      case 2:
        return std::string(Pick({"not ", "-", "+"})) + Expression(depth - 1);
      case 3:
        return "(" + Expression(depth - 1) + ")";
      case 4:
        return "if " + Expression(depth - 1) + " then " + LetExpression(depth - 1) + " else " +
               LetExpression(depth - 1) + " endif";
      case 5:
        // The kind name may be empty, and the range " .. 9" may follow an empty argument list,
        // giving "{ .. 9}"; both are meant to be exercised.
        return std::string(Pick({"Set", "Bag", "Sequence", ""})) + "{" + Arguments(depth - 1) +
               (Below(4) == 0 ? " .. 9" : "") + "}" + (Below(3) == 0 ? "->size()" : "");
      case 6:
        return "Tuple{" + Name() + (Below(2) ? " : " + Type(1) : "") + " = " + Expression(depth - 1) + "}";
      default:
        return Postfix(depth);
    }
  }

  // A let expression (the branches of a conditional, the bodies of definitions).
  std::string LetExpression(int depth) {
    // Two times in three a plain expression; otherwise a let, written with or without "in".
    if (Below(3) > 0) return Expression(depth);
    return "let " + Name() + " : " + Type(1) + " = " + Expression(depth - 1) + (Below(2) ? " in " : " ") +
           Expression(depth - 1);
  }

  // A member name, one time in three with one parameter, then its type, and one time in four an
  // initializer of depth 2.
  std::string Member() {
    std::string text = Name();
    if (Below(3) == 0) text += "(" + Name() + " : " + Type(1) + ")";
    text += " : " + Type(1);
    if (Below(4) == 0) text += " = " + Expression(2);
    return text;
  }

  std::string Class() {
    // Below(5) gives an alias, an enum, or (three times in five) an ordinary class with an
    // optional extends and zero to three members on indented lines.
    switch (Below(5)) {
      case 0:
        return "class " + Name() + " = " + Name();
      case 1:
        return "class " + Name() + " Enum(red, green, 'blue')";
      default: {
        std::string text = "class " + Name() + (Below(3) == 0 ? " extends " + Name() : "");
        for (int i = Below(4); i > 0; --i) text += "\n  " + Member();
        return text;
      }
    }
  }

  std::string Definition() {
    // Half the definitions are attributes, the other half operations with one parameter.
    if (Below(2)) return "def: " + Name() + " : " + Type(1) + " = " + LetExpression(3);
    return "def: " + Name() + "(" + Name() + " : " + Type(1) + ") : " + Type(1) + " = " + LetExpression(3);
  }

  std::string Context() {
    // The context may name its variable and may be a Set or Sequence of a name, followed by zero
    // to two definitions.
    std::string text = "context " + (Below(3) == 0 ? Name() + " : " : std::string()) +
                       (Below(4) == 0 ? std::string(Pick({"Set", "Sequence"})) + "(" + Name() + ")" : Name());
    for (int i = Below(3); i > 0; --i) text += "\n  " + Definition();
    return text;
  }

  std::string Declaration() {
    // In six draws: imports one time (Nope names no package this generator declares), a context
    // one time, a package of one to four classes or contexts one time, and a let the other three.
    switch (Below(6)) {
      case 0:
        return "imports " + std::string(Pick({"Nope", "Care", "System"}));
      case 1:
        return Context();
      case 2: {
        std::string text = "package " + std::string(Pick({"Care", "Other", "System", "Main"}));
        for (int i = 1 + Below(4); i > 0; --i) text += "\n " + (Below(4) == 0 ? Context() : Class());
        return text + "\nendpackage";
      }
      default:
        return "let " + Name() + " : " + Type(1) + " = " + Expression(3);
    }
  }

  // One engine feeds every method, so the text depends on the call order as well as the seed.
  std::mt19937 random_;
};

std::vector<std::string> Examples() {
  std::vector<std::string> programs;
  // Every file of the examples folder is read whole, whatever its extension; the directory order
  // is unspecified, so which file a round gets is not fixed.
  for (const auto& entry : std::filesystem::directory_iterator(GELLO_EXAMPLES_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    programs.push_back(text.str());
  }
  return programs;
}

// Changes a few characters: deletes, duplicates, swaps in punctuation or a keyword.
std::string Mutate(std::string text, std::mt19937& random) {
  static const char* const kInserts[] = {"(", ")", "->", ".", ",", ";", "|", "::", " endpackage ", " context A ",
                                         " let ", " = ", "'", "#", "[", "]", " iterate(", "Self", "{", "}"};
  // One to four edits, stopping early if the text becomes empty, since the offsets are taken
  // modulo its size.
  for (int edits = 1 + int(random() % 4); edits > 0 && !text.empty(); --edits) {
    std::size_t at = random() % text.size();
    switch (random() % 3) {
      case 0:
        // Deletes 1 to 8 characters; erase stops at the end of the text.
        text.erase(at, 1 + random() % 8);
        break;
      case 1:
        text.insert(at, kInserts[random() % (sizeof kInserts / sizeof *kInserts)]);
        break;
      default:
        // Copies up to 12 characters from a random offset into the edit point; substr shortens the
        // piece at the end of the text.
        text.insert(at, text.substr(random() % text.size(), 1 + random() % 12));
    }
  }
  return text;
}

// One compile with a reused compiler: accepted or failed, the lines are message lines, the
// compiler's stacks are consistent, and the only exceptions are the engine's and the model's.
bool ExpectCleanOutcome(TGelloV1_1Parser& compiler, const std::string& text) {
  // The parser writes its message lines into the local vector, so the pointer is cleared again
  // before the vector goes out of scope.
  Gello_rev2a_norwYaccClass& parser = *compiler.GelloParser();
  std::vector<std::string> lines;
  parser.Messages = &lines;
  bool accepted = false;
  try {
    // An AssertionFailure is reported as a test failure; any other util::Exception is an allowed
    // outcome and leaves accepted false.
    accepted = compiler.ParseText(text);
  } catch (const util::AssertionFailure& failure) {
    ADD_FAILURE() << "assertion failure " << failure.Message() << " for\n" << text;
  } catch (const util::Exception&) {
    // the engine's message, or the model's (an integer literal out of range)
  }
  parser.Messages = nullptr;
  // Each captured line, from an accepted text or a rejected one, must be an error or warning line
  // with its line number.
  for (const std::string& line : lines)
    EXPECT_TRUE(line.rfind("Error: line ", 0) == 0 || line.rfind("Warning: line ", 0) == 0) << line << "\n" << text;
  if (accepted) {
    // An accepted compile must leave no iterator pushed and at least two scopes, so the reused
    // compiler starts the next text in the same state.
    EXPECT_EQ(parser.IteratorStack()->Count(), 0) << text;
    EXPECT_GE(parser.ScopeStack()->Count(), 2) << text;
  }
  // A text that ends inside a block comment leaves the comment list pushed for the next text.
  parser::SSLex& lexer = *compiler.GetLexer();
  while (lexer.ExpressionListDepth() > 1) lexer.PopExpressionList();
  return accepted;
}

TEST(CompilerRobustnessTest, RandomGrammarProgramsCompileCleanly) {
  // One compiler serves all 4000 rounds, so any state left behind by one program can break the
  // later ones.
  ProgramGenerator generator(20240611);
  util::Ref<TGelloV1_1Parser> compiler = TGelloV1_1Parser::Create();
  compiler->GelloParser()->TreeMode = 1;
  compiler->GelloParser()->NoOutput = 1;
  int accepted = 0;
  const int rounds = 4000;
  // Each accepted program adds 1 to the count; rejected ones add 0.
  for (int round = 0; round < rounds; ++round) accepted += ExpectCleanOutcome(*compiler, generator.Program());
  // The generator stays close enough to the grammar that most programs parse and reach the
  // semantic actions.
  EXPECT_GT(accepted, rounds / 2);
}

TEST(CompilerRobustnessTest, MutatedExamplesCompileCleanly) {
  std::mt19937 random(99);
  util::Ref<TGelloV1_1Parser> compiler = TGelloV1_1Parser::Create();
  compiler->GelloParser()->NoOutput = 1;
  std::vector<std::string> examples = Examples();
  for (int round = 0; round < 4000; ++round) {
    // TreeMode is 0 on every third round and 1 on the others, so both settings meet the mutated
    // texts.
    compiler->GelloParser()->TreeMode = round % 3 == 0 ? 0 : 1;
    // The rounds cycle through the example files by index, so the folder must hold at least one
    // file.
    ExpectCleanOutcome(*compiler, Mutate(examples[std::size_t(round) % examples.size()], random));
  }
}

TEST(CompilerRobustnessTest, DeepAndLongExpressions) {
  util::Ref<TGelloV1_1Parser> compiler = TGelloV1_1Parser::Create();
  compiler->GelloParser()->TreeMode = 1;
  const int depth = 900;  // below the nesting limit (deeper input is an error, see CliDeepInputTest)
  // The sum is 901 ones joined by 900 plus signs; the others nest 900 parentheses or 900 "not"s,
  // and the last puts the sum inside a collection with select.
  std::string sum = "1";
  for (int i = 0; i < depth; ++i) sum += " + 1";
  std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
  std::string negated;
  for (int i = 0; i < depth; ++i) negated += "not ";
  for (const std::string& text : {sum, nested, negated + "true", "Sequence{" + sum + "}->select(x | x > 1)"}) {
    std::vector<std::string> lines;
    compiler->GelloParser()->Messages = &lines;
    // Every deep text must be accepted without a single message line.
    EXPECT_TRUE(compiler->ParseText(text));
    EXPECT_TRUE(lines.empty());
    compiler->GelloParser()->Messages = nullptr;
  }
}

}  // namespace
}  // namespace gello::testing
