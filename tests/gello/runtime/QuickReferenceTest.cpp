// QuickReferenceTest: the IDE's quick reference lists exactly the operations of the System classes,
// each with the parameter types the class registry gives it, a meaning and an example.
//
// The reference marks each operation's row with data-op="Class.name(ParameterTypes)"; the test
// reads those marks and compares them with the methods the registry builds from the description
// tables, so an operation added, removed or retyped there fails here until the page says so.
#include "RuntimeTestSupport.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace gello::test {
namespace {

// The classes whose operations the reference lists.
constexpr const char* kClasses[] = {"Any",           "Boolean", "Real",   "Integer",     "String",
                                    "Collection(T)", "Set(T)",  "Bag(T)", "Sequence(T)", "Iterator"};

// "Class.name(Type,Type)" for every method a System class declares itself.
std::set<std::string> RegistryOperations() {
  std::set<std::string> operations;
  auto system = OCLRegistry().Globals()->GetSystem();
  for (const char* className : kClasses) {
    auto c = FindLocalMemberAs<IRTTIClass>(system.get(), className);
    if (!c) {
      ADD_FAILURE() << "no System class " << className;
      continue;
    }
    auto members = c->GetMembers();
    for (int i = 0; i < members->Count(); ++i) {
      auto method = ItemAs<IRTTIMethod>(members.get(), i);
      if (!method) continue;
      std::string text = std::string(className) + "." + method->GetName() + "(";
      auto params = method->GetParams();
      for (int p = 0; params && p < params->Count(); ++p)
        text += (p ? "," : "") + ItemAs<IRTTIProperty>(params.get(), p)->GetType()->GetName();
      operations.insert(text + ")");
    }
  }
  return operations;
}

std::string ReadReference() {
  std::ifstream in(GELLO_QUICKREF_FILE, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TReferenceRow {
  std::string operation;  // the data-op mark, with "&lt;" and "&gt;" read as "<" and ">"
  std::string cells;      // the row's text after the mark
};

std::string Unescaped(std::string text) {
  for (auto [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), character);
  return text;
}

std::vector<TReferenceRow> ReferenceRows(const std::string& page) {
  std::vector<TReferenceRow> rows;
  const std::regex row(R"re(<tr data-op="([^"]+)">([\s\S]*?)</tr>)re");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it)
    rows.push_back({Unescaped((*it)[1].str()), (*it)[2].str()});
  return rows;
}

TEST(QuickReferenceTest, ListsExactlyTheRegistrysOperations) {
  std::string page = ReadReference();
  ASSERT_FALSE(page.empty()) << GELLO_QUICKREF_FILE;
  std::set<std::string> listed;
  for (const TReferenceRow& r : ReferenceRows(page)) EXPECT_TRUE(listed.insert(r.operation).second) << "twice: " << r.operation;
  std::set<std::string> existing = RegistryOperations();
  for (const std::string& operation : existing) EXPECT_TRUE(listed.count(operation)) << "not in the reference: " << operation;
  for (const std::string& operation : listed) EXPECT_TRUE(existing.count(operation)) << "does not exist: " << operation;
}

// Every row: the signature, one line of meaning and an example, each a cell of its own.
TEST(QuickReferenceTest, EveryOperationHasSignatureMeaningAndExample) {
  const std::regex cell(R"re(<td>([\s\S]*?)</td>)re");
  for (const TReferenceRow& r : ReferenceRows(ReadReference())) {
    std::vector<std::string> cells;
    for (auto it = std::sregex_iterator(r.cells.begin(), r.cells.end(), cell); it != std::sregex_iterator(); ++it)
      cells.push_back((*it)[1].str());
    ASSERT_EQ(cells.size(), 3u) << r.operation;
    for (const std::string& text : cells) EXPECT_GT(text.size(), 2u) << r.operation << ": an empty cell";
    EXPECT_NE(cells[2].find("<code>"), std::string::npos) << r.operation << ": the example is no code";
  }
}

}  // namespace
}  // namespace gello::test
