// BooleanTest: the three-valued logic tables, equality, text forms and the unknown-conversion error.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

// These short names index the 3×3 tables and expectedNot below, whose rows and columns are written
// in the order F, T, U.
constexpr TRTTIExtendedBoolean F = rtti_false, T = rtti_true, U = rtti_unknown;

struct LogicCase {
  const char* operation;
  // Row is the receiver's state and column the argument's: `_AND_` row T, {F, T, U}, reads true
  // and unknown gives unknown.
  TRTTIExtendedBoolean table[3][3];  // [receiver][argument]
};

// Every binary operation over every pair of states, invoked by position like the VM does.
TEST(BooleanTest, BinaryOperationsFollowTheirTables) {
  // `_EQ_` and `_NE_` compare the three states as plain values, so unknown equals unknown.
  // `implies` with a false receiver is true whatever the argument.
  const LogicCase cases[] = {
      {"_AND_", {{F, F, F}, {F, T, U}, {F, U, U}}},
      {"_OR_", {{F, T, U}, {T, T, T}, {U, T, U}}},
      {"_XOR_", {{F, T, U}, {T, F, U}, {U, U, U}}},
      {"implies", {{T, T, T}, {F, T, U}, {U, T, U}}},
      {"_EQ_", {{T, F, F}, {F, T, F}, {F, F, T}}},
      {"_NE_", {{F, T, T}, {T, F, T}, {T, T, F}}},
  };
  for (const LogicCase& c : cases)
    for (TRTTIExtendedBoolean r : {F, T, U})
      for (TRTTIExtendedBoolean a : {F, T, U}) {
        // The ASSERT stops the test if an operation's result is missing or not a Boolean, before
        // its state is read.
        auto result = util::Query<IOCLBoolean>(Call(IOCLBoolean::Description, c.operation, Bool(r), {Bool(a)}));
        ASSERT_TRUE(result) << c.operation;
        EXPECT_EQ(result->GetasExtendedBoolean(), c.table[r][a]) << Text(Bool(r)) << " " << c.operation << " "
                                                                 << Text(Bool(a));
      }
}

TEST(BooleanTest, NotAndAbsentArguments) {
  // Negation swaps true and false and leaves unknown as unknown.
  const TRTTIExtendedBoolean expectedNot[] = {T, F, U};
  for (TRTTIExtendedBoolean s : {F, T, U})
    EXPECT_EQ(util::Query<IOCLBoolean>(Call(IOCLBoolean::Description, "_NOT_", Bool(s)))->GetasExtendedBoolean(),
              expectedNot[s]);
  // an absent argument reads as unknown in the logic, and is unequal to every Boolean
  auto absentAnd = util::Query<IOCLBoolean>(Call(IOCLBoolean::Description, "_AND_", Bool(T), {nullptr}));
  // True and an absent argument yields unknown, as true and unknown would.
  EXPECT_EQ(absentAnd->GetasExtendedBoolean(), U);
  auto absentEq = util::Query<IOCLBoolean>(Call(IOCLBoolean::Description, "_EQ_", Bool(U), {nullptr}));
  // Even unknown is not equal to an absent argument.
  EXPECT_EQ(absentEq->GetasExtendedBoolean(), F);
}

TEST(BooleanTest, ResultsAreTheSharedValues) {
  auto a = Call(IOCLBoolean::Description, "_AND_", Bool(T), {Bool(T)});
  // A Real comparison returns the same shared true object as the Boolean `_AND_` above.
  auto b = Call(IOCLReal::Description, "_LT_", Real(1), {Real(2)});
  EXPECT_EQ(a.get(), OCLBoolean(true).get());
  EXPECT_EQ(b.get(), OCLBoolean(true).get());
  // Changing a shared value throws with this message; the next line checks that true stays true.
  EXPECT_EQ(MessageOf([] { OCLBoolean(true)->SetasBoolean(false); }), "the shared Boolean values cannot be changed");
  EXPECT_TRUE(OCLBoolean(true)->GetasBoolean());
}

TEST(BooleanTest, UnknownHasNoDefiniteValue) {
  const std::string message = "unable to convert extended boolean \"unknown\" value";
  auto unknown = TOCLBooleanValue::Create(rtti_unknown);
  // Asking unknown for a plain bool throws rather than picking true or false.
  EXPECT_EQ(MessageOf([&] { unknown->GetasBoolean(); }), message);
  // JSON has no third truth value: unknown is written as null
  EXPECT_EQ(unknown->GetasCompactJSON()->ToJSON(), "null");
  EXPECT_NE(unknown->GetasJSON()->ToJSON().find("\".value\": null"), std::string::npos)
      << unknown->GetasJSON()->ToJSON();
}

TEST(BooleanTest, TextForms) {
  auto b = TOCLBooleanValue::Create(rtti_false);
  EXPECT_EQ(b->GetasString(), "false");
  // Text is read case-insensitively: "TRUE" and "False" are recognised, while an unrecognised word
  // such as "yes" sets unknown.
  for (auto [text, state] : {std::pair{"TRUE", T}, {"False", F}, {"yes", U}, {"true", T}}) {
    b->SetasString(text);
    EXPECT_EQ(b->GetasExtendedBoolean(), state) << text;
  }
  // After the last SetasString("true") the token form is "true".
  EXPECT_EQ(b->GetasToken(), "true");
  b->SetasExtendedBoolean(U);
  EXPECT_EQ(b->Display(), "unknown");
  EXPECT_EQ(b->GetInstanceType()->GetName(), "Boolean");
}

TEST(BooleanTest, JSONForms) {
  auto b = TOCLBooleanValue::Create(rtti_true);
  EXPECT_EQ(b->GetasCompactJSON()->ToJSON(), "true");
  auto full = b->GetasJSON();
  EXPECT_EQ(full->GetString("#type"), "Boolean");
  EXPECT_TRUE(full->GetBoolean(".value"));
  // The full form holds only "#type" and ".value".
  EXPECT_EQ(full->Count(), 2);
}

}  // namespace
}  // namespace gello::test
