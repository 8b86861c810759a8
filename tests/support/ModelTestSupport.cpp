// ModelTestSupport: the builders and the sample package.
#include "ModelTestSupport.h"

namespace gello::test {

// The loop tests `list` on every pass, so a null list gives an empty vector rather than a crash.
std::vector<std::string> NamesOf(IRTTIElementList* list) {
  std::vector<std::string> names;
  for (int i = 0; list && i < list->Count(); ++i) names.push_back(list->GetItem(i)->GetName());
  return names;
}

// Elements are added in the order given, so NamesOf on the result returns them in that same order.
util::Ref<TRTTIElementList> ListOf(std::initializer_list<IRTTIElement*> elements) {
  auto list = TRTTIElementList::Create();
  for (IRTTIElement* e : elements) list->Add(e);
  return list;
}

// Properties are added in the order of `properties`, so the class's members follow that list.
util::Ref<TRTTIClass> ClassWithProperties(const std::string& name, IRTTIClass* ancestor, const PropertyList& properties) {
  auto c = TRTTIClass::Create(name, ancestor);
  for (const auto& [propertyName, type] : properties) c->AddMember(TRTTIProperty::Create(propertyName, type).get());
  return c;
}

util::Ref<TRTTIPackage> BuildClinic(IRTTIGlobals* g) {
  auto clinic = TRTTIPackage::Create("Clinic");
  clinic->SetAnnotation("wards <A> & \"B\"");
  clinic->SetImports(ListOf({TRTTIElement::Create("Base").get(), TRTTIElement::Create("Lab").get()}).get());

  // Person derives from the built-in Any, and Patient derives from Person, so Patient inherits a
  // class of this package.
  auto person = ClassWithProperties("Person", g->GetAny().get(), {{"name", g->GetString().get()}});
  person->SetAnnotation("someone");
  auto visit = TRTTIClass::Create("Visit", g->GetAny().get());
  // Set(Visit) is built like ModelTest::Instance builds one: the generic Set is its ancestor and
  // Visit is its element.
  auto visits = TRTTIClass::Create("Set(Visit)", g->GetSet().get(), visit.get());
  auto patient = ClassWithProperties("Patient", person.get(), {{"age", g->GetInteger().get()}, {"visits", visits.get()}});
  patient->AddMember(TRTTIMethod::Create("isAdult", nullptr, g->GetBoolean().get()).get());
  auto params = ListOf({TRTTIProperty::Create("weight", g->GetReal().get()).get(),
                        TRTTIProperty::Create("when", visit.get()).get()});
  patient->AddMember(TRTTIMethod::Create("score", params.get(), g->GetInteger().get()).get());
  // Visit's "patient" property is typed by Patient, which is added to the package after Visit.
  // Patient and Visit therefore refer to each other through Set(Visit).
  visit->AddMember(TRTTIProperty::Create("patient", patient.get()).get());

  // Color is an enumeration over String, with literals numbered 0 and 1. Each literal is given
  // Color as its class.
  auto color = TRTTIClass::Create("Color", g->GetString().get());
  color->SetEnums(ListOf({TRTTIEnumLiteral::Create("red", 0, color.get()).get(),
                          TRTTIEnumLiteral::Create("green", 1, color.get()).get()}).get());

  auto inner = TRTTIPackage::Create("Inner");
  // Deep, in the nested package, derives from Person of the outer package.
  inner->AddMember(TRTTIClass::Create("Deep", person.get()).get());

  auto client = TRTTIClassAlias::Create("Client", patient.get());
  // The package's member order is fixed by this list: the alias Client comes after Patient, and
  // the nested package comes last.
  for (const util::Ref<IRTTIElement>& member :
       std::vector<util::Ref<IRTTIElement>>{person, visit, visits, patient, color, client, inner})
    clinic->AddMember(member.get());
  return clinic;
}

util::Ref<TRTTIClass> ModelTest::Instance(IRTTIClass* generic, IRTTIClass* element) {
  // The text before the first '(' becomes the base. For example, "Set(T)" with Integer gives
  // "Set(Integer)". With no '(', find returns npos and the whole name is kept, so "Set" also gives
  // "Set(Integer)".
  std::string base = generic->GetName().substr(0, generic->GetName().find('('));
  return TRTTIClass::Create(base + "(" + element->GetName() + ")", generic, element);
}

util::Ref<TRTTIPackage> ModelTest::AddPackage(const std::string& name) {
  auto p = TRTTIPackage::Create(name);
  g->AddMember(p.get());
  return p;
}

}  // namespace gello::test
