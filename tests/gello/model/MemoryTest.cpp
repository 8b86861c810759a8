// Memory: the model's reference cycles are broken by ClearReferences, so a cleared model is freed.
// (Under LeakSanitizer any element kept alive by a cycle also fails the test run.)
#include "ModelTestSupport.h"

namespace gello {
namespace {

// Builds a global scope whose model has every kind of cycle: a class typed by itself, ancestors,
// an enumeration typed by its class, a method whose body calls it, value trees in Main, and a
// second global scope sharing the first. Answers elements to watch.
struct BuiltModel {
  util::Ref<TRTTIClass> patient, doctor, color;
  util::Ref<TRTTIMethod> recursive;
  util::Ref<TRTTIStatements> mainBlock;
  util::Ref<TRTTIPackage> package;
};

BuiltModel Build(util::Ref<TRTTIGlobals>& g) {
  BuiltModel m;
  m.package = TRTTIPackage::Create("Clinic");
  g->AddMember(m.package.get());
  util::Ref<IRTTIClass> doctorRef = g->FindOrCreateClass("Doctor");
  m.patient = TRTTIClass::Create("Patient", g->GetAny().get());
  m.doctor = TRTTIClass::Create("Doctor", m.patient.get());
  m.patient->AddMember(TRTTIProperty::Create("next", m.patient.get()).get());
  m.patient->AddMember(TRTTIProperty::Create("doctor", doctorRef.get()).get());
  m.doctor->AddMember(TRTTIProperty::Create("patients", g->GetGenericInstance("Set", "Patient").get()).get());
  m.color = TRTTIClass::Create("Color", g->GetString().get());
  m.color->SetEnums(test::ListOf({TRTTIEnumLiteral::Create("red", 0, m.color.get()).get()}).get());
  m.recursive = TRTTIMethod::Create(
      "chain", test::ListOf({TRTTIProperty::Create("other", m.patient.get()).get()}).get(), m.patient.get());
  auto self = TRTTIPropertyRef::Create("other", nullptr, m.patient.get());
  m.recursive->SetBody(TRTTIMethodCall::Create("chain", m.recursive.get(), test::ListOf({self.get()}).get(),
                                               nullptr, m.patient.get())
                           .get());
  m.patient->AddMember(m.recursive.get());
  for (auto c : {m.patient, m.doctor, m.color}) m.package->AddMember(c.get());
  m.package->Resolve(g.get());

  auto argument = TRTTIPropertyRef::Create("p", nullptr, m.patient.get());
  auto call = TRTTIMethodCall::Create("chain", m.recursive.get(), test::ListOf({argument.get()}).get(), nullptr,
                                      m.patient.get());
  auto variable = TRTTIProperty::Create("x", m.patient.get());
  variable->SetValue(call.get());
  m.mainBlock = TRTTIStatements::Create(m.patient.get(), test::ListOf({variable.get()}).get(),
                                        TRTTIPropertyRef::Create("x", nullptr, m.patient.get()).get());
  g->GetMain()->SetMainBlock(m.mainBlock.get());
  g->SetCurrentPackage(m.package.get());
  return m;
}

// Only the test's own references are left on the watched elements.
void ExpectOnlyTheTestHolds(BuiltModel& m) {
  // Main held its main block until the scope went; the block's tree still uses the model.
  EXPECT_EQ(m.mainBlock->RefCount(), 1);
  m.mainBlock = nullptr;
  const util::RefCounted* watched[] = {m.patient.get(), m.doctor.get(), m.color.get(), m.recursive.get(),
                                       m.package.get()};
  for (const util::RefCounted* object : watched) EXPECT_EQ(object->RefCount(), 1);
}

TEST(ModelMemory, ClearedGlobalScopeReleasesEveryElement) {
  auto g = TRTTIGlobals::Create();
  BuiltModel m = Build(g);
  util::Ref<TRTTIGlobals> shared = TRTTIGlobals::Create(g.get());
  EXPECT_GT(m.patient->RefCount(), 1);

  shared->ClearReferences();
  shared = nullptr;
  g->ClearReferences();
  g = nullptr;
  ExpectOnlyTheTestHolds(m);
}

// Nothing in the model refers to the global scope, so its last release clears the model too.
TEST(ModelMemory, ReleasingTheGlobalScopeClearsItsModel) {
  auto g = TRTTIGlobals::Create();
  BuiltModel m = Build(g);
  g = nullptr;
  ExpectOnlyTheTestHolds(m);
}

// An element runs its ClearReferences when its last reference goes, reaching what it held.
TEST(ModelMemory, LastReleaseClearsTheElement) {
  auto type = TRTTIClass::Create("T");
  auto member = TRTTIProperty::Create("p", type.get());
  {
    auto owner = TRTTIClass::Create("Owner");
    owner->AddMember(member.get());
  }
  EXPECT_FALSE(member->GetType());
  EXPECT_EQ(type->RefCount(), 1);
}

}  // namespace
}  // namespace gello
