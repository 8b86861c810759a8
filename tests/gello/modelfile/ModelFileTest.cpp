// ModelFile: the exact document of a package, round trips through ".model" files (value trees of
// every kind, property values, main blocks), literal texts, merging into a loaded package and the
// tolerant reader.
#include "ModelFileTestSupport.h"

#include <map>
#include <set>

namespace gello {
namespace {

using test::kDeclaration;
using test::MessageOf;
using test::NameOf;
using test::NamesOf;
using test::ReadFile;

// Every helper writes to one fixed name inside the fixture's directory `dir` ("element.xml",
// "saved.model"), so each call overwrites the file the previous call left there. Class names are
// looked up in the fixture's global scope `g`.
class ModelFile : public test::ModelFileTest {
protected:
  // The element stored in the root of a small XML file.
  util::Ref<IRTTIElement> ReadElement(const std::string& xml) {
    xml::TXMLDoc doc;
    // The XML text reaches the reader through a file, because the document is filled by
    // LoadFromFile.
    doc.LoadFromFile(dir.Write("element.xml", xml));
    // Type attributes in the XML are looked up in `g`, so type="Integer" yields g's own Integer
    // class; LiteralTextsAreReadByTheirKinds compares against exactly that object.
    return TRTTIElement::ElementFromXML(doc.Root(), g.get());
  }
  // The file SaveModelFile writes for the package.
  std::string SavedFile(IRTTIPackage* package) {
    // Reads back exactly the bytes SaveModelFile produced, so tests can compare two saves of
    // different packages byte for byte.
    std::string file = dir.Path("saved.model");
    package->SaveModelFile(file);
    return ReadFile(file);
  }
  // The element form of an element, as text.
  static util::Ref<TRTTIElementList> ListOf(std::initializer_list<IRTTIElement*> elements) {
    auto list = TRTTIElementList::Create();
    for (IRTTIElement* e : elements) list->Add(e);
    return list;
  }
  static std::string ElementXML(IRTTIElement* element) {
    // The root node is always named "value", so every text this returns starts with "<value
    // kind=...". Nested children carry tags chosen by their role instead, such as "condition" or
    // "params".
    xml::TXMLNode node("value");
    util::Query<IRTTIXMLPersist>(element)->SaveToXML(&node);
    return node.AsXML();
  }
  // A package "Lib" of the global scope with the class Shared and, in the package Lib::Inner,
  // the class Deep (both resolved).
  static util::Ref<TRTTIPackage> AddLib(IRTTIGlobals* globals) {
    auto lib = TRTTIPackage::Create("Lib");
    // Shared derives from the scope's Any. Deep has no ancestor and sits one package deeper, in
    // Lib::Inner.
    lib->AddMember(TRTTIClass::Create("Shared", globals->GetAny().get()).get());
    auto inner = TRTTIPackage::Create("Inner");
    inner->AddMember(TRTTIClass::Create("Deep", nullptr).get());
    lib->AddMember(inner.get());
    // Lib is joined to the scope before Resolve runs. BuildChain later finds both Shared and Deep
    // through FindClass on this scope.
    globals->GetMembers()->Add(lib.get());
    lib->Resolve(globals);
    return lib;
  }

  // `where` is a readable location for failure messages, for example "C3.ahead" or "C3.m parameter
  // 1". `type` is the class found there.
  struct ClassReference {
    std::string where;
    util::Ref<IRTTIClass> type;
  };
  // Every class reference held by the package's classes: ancestors, element types, property
  // types, method return and parameter types.
  static std::vector<ClassReference> ClassReferences(IRTTIPackage* package) {
    std::vector<ClassReference> references;
    // Null references are dropped, so every entry's type is non-null. Later loops call
    // r.type->GetName() without a check. Examples of dropped references are a class without an
    // ancestor, or a class that is not a collection instance and so has no element type.
    auto add = [&](const std::string& where, util::Ref<IRTTIClass> type) {
      if (type) references.push_back({where, std::move(type)});
    };
    util::Ref<IRTTIElementList> members = package->GetMembers();
    // Only direct class members are visited. Nested packages fail the ItemAs cast and are skipped,
    // so classes such as Inner's Deep contribute no references of their own.
    for (int i = 0; i < members->Count(); ++i) {
      util::Ref<IRTTIClass> c = ItemAs<IRTTIClass>(members.get(), i);
      if (!c) continue;
      add(c->GetName() + " ancestor", c->GetAncestor());
      add(c->GetName() + " element type", c->GetOwnElementType());
      util::Ref<IRTTIElementList> own = c->GetMembers();
      // Some classes have no member list at all, so `own` may be null; the loop condition covers
      // that case.
      for (int j = 0; own && j < own->Count(); ++j) {
        std::string where = c->GetName() + "." + own->GetItem(j)->GetName();
        // A member is tried first as a property and then as a method. A member that is neither
        // adds nothing.
        if (auto property = ItemAs<IRTTIProperty>(own.get(), j)) add(where, property->GetType());
        util::Ref<IRTTIMethod> method = ItemAs<IRTTIMethod>(own.get(), j);
        if (!method) continue;
        add(where, method->GetReturnType());
        util::Ref<IRTTIElementList> params = method->GetParams();
        for (int k = 0; k < params->Count(); ++k)
          add(where + " parameter " + std::to_string(k), ItemAs<IRTTIProperty>(params.get(), k)->GetType());
      }
    }
    return references;
  }
};

// A package "Chain" of `count` classes C0, C1, ... (each derived from the one before, C0 from
// Lib's Shared), each with a collection instance "Set(Ci)" and members typed by classes far ahead
// and behind in the chain, by collection instances, by Shared and Deep, by a built-in and by a
// class no package holds ("Nowhere").
util::Ref<TRTTIPackage> BuildChain(IRTTIGlobals* g, int count) {
  // AddLib must already have run on `g`. Otherwise both lookups come back empty, and C0 gets no
  // ancestor.
  util::Ref<IRTTIClass> shared = g->FindClass("Shared"), deep = g->FindClass("Deep");
  // Nowhere is never added to any package or scope. After a load and a Resolve, nothing supplies a
  // class of that name, so its references stay unresolved.
  auto nowhere = TRTTIClass::Create("Nowhere", nullptr);
  auto chain = TRTTIPackage::Create("Chain");
  std::vector<util::Ref<TRTTIClass>> classes, sets;
  for (int i = 0; i < count; ++i) {
    std::string name = "C" + std::to_string(i);
    // classes.back() still refers to the previous class at this point. C1 therefore derives from
    // C0, C2 from C1, and so on.
    classes.push_back(TRTTIClass::Create(name, i == 0 ? shared.get() : classes.back().get()));
    // The third argument is the element type, here the class pushed one line earlier. Set(C4)
    // therefore derives from the scope's Set and has element type C4.
    sets.push_back(TRTTIClass::Create("Set(" + name + ")", g->GetSet().get(), classes.back().get()));
    chain->AddMember(classes.back().get());
    chain->AddMember(sets.back().get());
  }
  for (int i = 0; i < count; ++i) {
    // Straight into the list: AddMember would refuse names the ancestors have.
    util::Ref<IRTTIElementList> members = classes[std::size_t(i)]->GetMembers();
    auto add = [&](const char* name, IRTTIClass* type) { members->Add(TRTTIProperty::Create(name, type).get()); };
    // The index wraps around the chain, so references run both forward and backward. With 40
    // classes, C5.ahead is C22 and C30.ahead is C7, because (30 + 17) % 40 = 7.
    add("ahead", classes[std::size_t((i + 17) % count)].get());
    // With 40 classes, C38.many has type Set(C3), because 43 % 40 = 3.
    add("many", sets[std::size_t((i + 5) % count)].get());
    add("lib", shared.get());
    add("count", g->GetInteger().get());
    // With 40 classes, "deep" goes to C0, C3, ..., C39, which is 14 classes. "lost" goes to C0,
    // C4, ..., C36, which is 10 classes.
    if (i % 3 == 0) add("deep", deep.get());
    if (i % 4 == 0) add("lost", nowhere.get());
    auto params = TRTTIElementList::Create();
    params->Add(TRTTIProperty::Create("p", shared.get()).get());
    params->Add(TRTTIProperty::Create("q", classes[std::size_t(i)].get()).get());
    // The return type wraps the same way: C20.m returns C9. Parameter p always refers to Shared,
    // and q refers to the method's own class.
    members->Add(TRTTIMethod::Create("m", params.get(), classes[std::size_t((i + 29) % count)].get()).get());
  }
  return chain;
}

TEST_F(ModelFile, WritesThePackageAsCompactXMLUnderTheGelloRoot) {
  auto demo = TRTTIPackage::Create("Demo");
  auto patient = TRTTIClass::Create("Patient", g->GetAny().get());
  patient->AddMember(TRTTIProperty::Create("age", g->GetInteger().get()).get());
  patient->AddMember(TRTTIMethod::Create("isAdult", nullptr, g->GetBoolean().get()).get());
  demo->AddMember(patient.get());

  std::string file = dir.Path("Demo.model");
  demo->SaveModelFile(file);
  // This fixes the compact form exactly: no whitespace between tags, empty elements written as "
  // />", and the namespace only on the root. A method created with null parameters still writes an
  // empty "<parameters />".
  EXPECT_EQ(ReadFile(file),
            std::string(kDeclaration) +
                "<GELLO xmlns=\"http://model.gello.dev/gello/1.1\" kind=\"Package\" name=\"Demo\">"
                "<members><element kind=\"Class\" name=\"Patient\" ancestor=\"Any\"><members>"
                "<element kind=\"Property\" name=\"age\" type=\"Integer\" />"
                "<element kind=\"Method\" name=\"isAdult\" type=\"Boolean\"><parameters /></element>"
                "</members></element></members></GELLO>");
  std::string ns = kModelFileNamespace;
  // Only the version tail of the exported constant is compared, so the constant and the root
  // written above must carry the same version path.
  EXPECT_EQ(ns.substr(ns.size() - 10), "/gello/1.1");
}

TEST_F(ModelFile, RoundTripKeepsClassesAncestorsElementTypesEnumsMembersAndImports) {
  auto clinic = test::BuildClinic(g.get());
  // Clinic is joined to `g` and resolved before saving, so the written references name resolved
  // classes.
  g->GetMembers()->Add(clinic.get());
  clinic->Resolve(g.get());
  std::string first = dir.Path("first.model");
  clinic->SaveModelFile(first);

  auto g2 = TRTTIGlobals::Create();
  // The file is read into a second, separate scope `g2`. The identity checks below must therefore
  // find g2's built-ins, never g's.
  util::Ref<TRTTIPackage> loaded = LoadJoined(g2.get(), first);
  EXPECT_EQ(loaded->GetName(), "Clinic");
  // The angle brackets, ampersand and quotes in the annotation survive the XML escaping on write
  // and the decoding on read.
  EXPECT_EQ(loaded->GetAnnotation(), "wards <A> & \"B\"");
  EXPECT_EQ(loaded->PackageText(), clinic->PackageText());
  EXPECT_EQ(NamesOf(loaded->GetImports().get()), (std::vector<std::string>{"Base", "Lab"}));

  // References between the file's classes land on the loaded classes once the package is resolved.
  auto classOf = [&](const char* name) { return FindLocalMemberAs<IRTTIClass>(loaded.get(), name); };
  EXPECT_TRUE(classOf("Patient")->GetAncestor() == classOf("Person"));
  EXPECT_EQ(classOf("Person")->GetAnnotation(), "someone");
  EXPECT_TRUE(classOf("Set(Visit)")->GetOwnElementType() == classOf("Visit"));
  // The collection instance's ancestor is the Set built-in of the scope it was read into.
  EXPECT_TRUE(classOf("Set(Visit)")->GetAncestor() == g2->GetSet());
  EXPECT_TRUE(FindMemberAs<IRTTIProperty>(classOf("Visit").get(), "patient")->GetType() == classOf("Patient"));
  EXPECT_TRUE(FindMemberAs<IRTTIProperty>(classOf("Patient").get(), "age")->GetType() == g2->GetInteger());
  EXPECT_EQ(NamesOf(classOf("Color")->GetEnums().get()), (std::vector<std::string>{"red", "green"}));
  EXPECT_TRUE(util::Supports<IRTTIClassAlias>(classOf("Client")));
  EXPECT_TRUE(util::Query<IRTTIClassAlias>(classOf("Client"))->GetActualClass() == classOf("Patient"));
  util::Ref<IRTTIMethod> score = FindMemberAs<IRTTIMethod>(classOf("Patient").get(), "score");
  EXPECT_EQ(NamesOf(score->GetParams().get()), (std::vector<std::string>{"weight", "when"}));
  EXPECT_TRUE(ItemAs<IRTTIProperty>(score->GetParams().get(), 1)->GetType() == classOf("Visit"));
  util::Ref<IRTTIMethod> isAdult = FindMemberAs<IRTTIMethod>(classOf("Patient").get(), "isAdult");
  ASSERT_TRUE(isAdult->GetParams());
  // A method written with "<parameters />" reads back a non-null, empty list, not a null one.
  EXPECT_EQ(isAdult->GetParams()->Count(), 0);
  util::Ref<IRTTIPackage> inner = FindLocalMemberAs<IRTTIPackage>(loaded.get(), "Inner");
  EXPECT_TRUE(FindLocalMemberAs<IRTTIClass>(inner.get(), "Deep")->GetAncestor() == classOf("Person"));

  // Written again, the loaded package gives the same file.
  EXPECT_EQ(SavedFile(loaded.get()), ReadFile(first));
  g2->ClearReferences();
}

// Read into a package of the global scope, every reference is, until the package is resolved,
// the class the global scope held under that name before the load, or a placeholder of its own
// (unresolved, named as written, shared with no other reference); resolved, the package is the
// one that was written. The file names far more classes than a load keeps answers for.
TEST_F(ModelFile, ReferencesAreGlobalClassesOrPlaceholdersOfTheirOwnUntilResolved) {
  AddLib(g.get());
  util::Ref<TRTTIPackage> chain = BuildChain(g.get(), 40);
  g->GetMembers()->Add(chain.get());
  chain->Resolve(g.get());
  std::string file = dir.Path("Chain.model");
  chain->SaveModelFile(file);

  auto g2 = TRTTIGlobals::Create();
  // g2 has its own Lib, so references to Shared and Deep must land on g2's objects, not on those
  // of `g`.
  AddLib(g2.get());
  std::map<std::string, util::Ref<IRTTIClass>> before;
  // This records what g2 answers for each referenced name before anything is loaded. A null entry
  // means g2 has no such class, as with the chain's own classes and Nowhere.
  for (const ClassReference& r : ClassReferences(chain.get()))
    before[r.type->GetName()] = g2->FindClass(r.type->GetName());
  // The package is empty and named like the file, and it joins g2 before the load. A package
  // holding none of the file's names takes the staged path described below.
  auto loaded = TRTTIPackage::Create("Chain");
  g2->GetMembers()->Add(loaded.get());
  loaded->LoadModelFile(file, g2.get());

  std::set<IRTTIClass*> placeholders;
  int globals = 0;
  for (const ClassReference& r : ClassReferences(loaded.get())) {
    std::string name = r.type->GetName();
    // Every referenced name must already have been seen in the written package. Nothing may appear
    // under a new name.
    ASSERT_TRUE(before.count(name)) << r.where << ": " << name;
    if (before[name]) {
      EXPECT_TRUE(r.type == before[name]) << r.where;
      ++globals;
      continue;
    }
    EXPECT_FALSE(r.type->GetResolved()) << r.where;
    EXPECT_FALSE(r.type == FindLocalMemberAs<IRTTIClass>(loaded.get(), name)) << r.where;
    // insert returns false for a pointer already present, so two references sharing one
    // placeholder fail here.
    EXPECT_TRUE(placeholders.insert(r.type.get()).second) << r.where << " shares its placeholder";
  }
  // From BuildChain with 40 classes: each Ci contributes its ancestor, ahead, many, lib, count,
  // m's return, p and q, plus Set(Ci)'s ancestor and element type. Adding 14 deep and 10 lost
  // references gives 424 in total. Of these, 175 refer to Shared, Deep, Integer or Set; the other
  // 249 are placeholders.
  EXPECT_GT(globals, 100);
  EXPECT_GT(placeholders.size(), 200u);

  loaded->Resolve(g2.get());
  for (const ClassReference& r : ClassReferences(loaded.get())) {
    std::string name = r.type->GetName();
    // before[name] is safe to index here, because the earlier ASSERT proved that every name is in
    // the map.
    if (before[name])
      EXPECT_TRUE(r.type == before[name]) << r.where;
    else if (name == "Nowhere")
      EXPECT_FALSE(r.type->GetResolved()) << r.where;
    else
      EXPECT_TRUE(r.type == FindLocalMemberAs<IRTTIClass>(loaded.get(), name)) << r.where;
  }
  EXPECT_EQ(loaded->PackageText(), chain->PackageText());
  EXPECT_EQ(SavedFile(loaded.get()), ReadFile(file));
  g2->ClearReferences();
}

// What a reference finds before resolution depends on the load path. A file read into a package
// without any of its names is staged outside the global scope: references to the file's own
// classes are placeholders. A file naming a member the package has is read into the package
// itself (after the staged read proved it loadable), where a class is found from the moment it
// is added, before its own members are read.
TEST_F(ModelFile, ReferencesBeforeResolutionFollowTheLoadPath) {
  // Lib makes Shared a class of the global scope, so Early.lib is expected to find it in both
  // passes.
  AddLib(g.get());
  // Early refers to itself, to Late, which is defined after it, and to Shared. Late derives from
  // Early and refers to Kept, defined after it, and to Ghost, which no file or package defines.
  // Kept refers back to Late.
  std::string file = dir.Write("Order.model",
                               "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"Order\"><members>"
                               "<element kind=\"Class\" name=\"Early\"><members>"
                               "<element kind=\"Property\" name=\"self\" type=\"Early\" />"
                               "<element kind=\"Property\" name=\"later\" type=\"Late\" />"
                               "<element kind=\"Property\" name=\"laterAgain\" type=\"Late\" />"
                               "<element kind=\"Property\" name=\"lib\" type=\"Shared\" /></members></element>"
                               "<element kind=\"Class\" name=\"Late\" ancestor=\"Early\"><members>"
                               "<element kind=\"Property\" name=\"kept\" type=\"Kept\" />"
                               "<element kind=\"Property\" name=\"ghost\" type=\"Ghost\" /></members></element>"
                               "<element kind=\"Class\" name=\"Kept\"><members>"
                               "<element kind=\"Property\" name=\"late\" type=\"Late\" /></members></element>"
                               "</members></GELLO>");
  // These are the three possible outcomes for a reference read before Resolve: a fresh
  // placeholder, the package's own member of that name, or the global scope's class.
  enum Finds { kPlaceholder, kLoaded, kGlobal };
  const struct {
    const char* owner;
    const char* member;  // null: the ancestor
    const char* type;
    Finds staged, merged;
  } references[] = {
      {"Early", "self", "Early", kPlaceholder, kLoaded},
      {"Early", "later", "Late", kPlaceholder, kPlaceholder},
      {"Early", "laterAgain", "Late", kPlaceholder, kPlaceholder},
      {"Early", "lib", "Shared", kGlobal, kGlobal},
      {"Late", nullptr, "Early", kPlaceholder, kLoaded},
      {"Late", "kept", "Kept", kPlaceholder, kLoaded},
      {"Late", "ghost", "Ghost", kPlaceholder, kPlaceholder},
      {"Kept", "late", "Late", kPlaceholder, kLoaded},
  };
  // The first pass loads into an empty package (staged path). The second pass loads into a package
  // that already holds a class Kept, which the file also names (read in place).
  for (bool merges : {false, true}) {
    auto package = TRTTIPackage::Create("Order");
    auto kept = TRTTIClass::Create("Kept", nullptr);
    if (merges) package->AddMember(kept.get());
    g->GetMembers()->Add(package.get());
    package->LoadModelFile(file, g.get());
    // The list reports the names as Early, Kept, Late, although the file has Kept last.
    EXPECT_EQ(NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Early", "Kept", "Late"}));
    // Only the merging pass keeps the pre-existing Kept object. In the staged pass, Kept is a new
    // class from the file.
    EXPECT_EQ(package->GetMembers()->Find("Kept") == kept, merges);
    auto referenceOf = [&](const char* owner, const char* member) {
      util::Ref<IRTTIClass> c = FindLocalMemberAs<IRTTIClass>(package.get(), owner);
      // A null member selects the class's ancestor instead of a property type.
      return member ? FindMemberAs<IRTTIProperty>(c.get(), member)->GetType() : c->GetAncestor();
    };
    std::set<IRTTIClass*> placeholders;
    for (const auto& r : references) {
      // This gives labels such as "Late.ancestor merged" to tell the two passes apart in failures.
      std::string where = std::string(r.owner) + "." + (r.member ? r.member : "ancestor") + (merges ? " merged" : "");
      util::Ref<IRTTIClass> type = referenceOf(r.owner, r.member);
      ASSERT_TRUE(type) << where;
      EXPECT_EQ(type->GetName(), r.type) << where;
      // This is the package's own member of the referenced name. It is null for Shared and Ghost.
      util::Ref<IRTTIElement> loaded = package->GetMembers()->Find(r.type);
      // Trace for the merged pass, where members are read in file order. Early.self finds Early,
      // because Early was just added. Early.later finds no Late yet. Late.kept finds the
      // pre-existing Kept. Kept.late finds Late, because Late was added before Kept's members are
      // read.
      switch (merges ? r.merged : r.staged) {
        case kPlaceholder:
          EXPECT_FALSE(type->GetResolved()) << where;
          EXPECT_FALSE(type == loaded) << where;
          // The set is rebuilt for each pass. Early.later and Early.laterAgain both name Late, yet
          // each must get its own placeholder object.
          EXPECT_TRUE(placeholders.insert(type.get()).second) << where;
          break;
        case kLoaded: EXPECT_TRUE(type == loaded) << where; break;
        case kGlobal: EXPECT_TRUE(type == g->FindClass(r.type)) << where; break;
      }
    }
    // Resolved, every reference but the one to Ghost (defined nowhere) is a class of the package
    // or of Lib.
    package->Resolve(g.get());
    for (const auto& r : references) {
      util::Ref<IRTTIClass> type = referenceOf(r.owner, r.member);
      // Worked case: Early.lib is global, and Late.ghost has no definition, so both expect false.
      // The remaining six references expect to be the package's member.
      bool own = r.staged != kGlobal && std::string(r.type) != "Ghost";
      EXPECT_EQ(type == package->GetMembers()->Find(r.type), own) << r.owner << " " << r.type;
    }
    EXPECT_FALSE(referenceOf("Late", "ghost")->GetResolved());
    // Removing the package before the next pass keeps `g` from holding two packages named Order
    // when the second pass adds its own.
    g->GetMembers()->Delete(g->GetMembers()->IndexOf(package.get()));
    package->ClearReferences();
  }
}

TEST_F(ModelFile, PropertyValuesAndMainBlocksAreReadBack) {
  auto package = TRTTIPackage::Create("P");
  auto c = TRTTIClass::Create("C", g->GetAny().get());
  auto limit = TRTTIProperty::Create("limit", g->GetInteger().get());
  limit->SetValue(TRTTIIntegerLiteral::Create(g->GetInteger().get(), 7).get());
  c->AddMember(limit.get());
  package->AddMember(c.get());
  package->SetMainBlock(TRTTIStatements::Create(g->GetInteger().get(), nullptr, nullptr).get());
  std::string file = dir.Path("P.model");
  package->SaveModelFile(file);

  std::string text = ReadFile(file);
  EXPECT_NE(text.find("<value kind=\"IntegerLiteral\" type=\"Integer\" value=\"7\" />"), std::string::npos);
  EXPECT_NE(text.find("<mainblock kind=\"Statements\" type=\"Integer\"><declaratives /></mainblock>"),
            std::string::npos);

  util::Ref<TRTTIPackage> loaded = LoadJoined(g.get(), file);
  EXPECT_TRUE(util::Supports<IRTTIStatements>(loaded->GetMainBlock()));
  util::Ref<IRTTIClass> loadedC = FindLocalMemberAs<IRTTIClass>(loaded.get(), "C");
  util::Ref<IRTTIProperty> loadedLimit = FindMemberAs<IRTTIProperty>(loadedC.get(), "limit");
  ASSERT_TRUE(loadedLimit);
  // The loaded property's type is the Integer of `g`, the scope the file was read into.
  EXPECT_TRUE(loadedLimit->GetType() == g->GetInteger());
  auto value = util::Query<IRTTILiteral>(loadedLimit->GetValue());
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetValueText(), "7");
  // The loaded package is in g's members, so it is taken back out of them and its references are
  // cleared.
  g->GetMembers()->Delete(g->GetMembers()->IndexOf(loaded.get()));
  loaded->ClearReferences();
}

TEST_F(ModelFile, PackageNamesComeFromTheRootNotTheFile) {
  std::string unnamed = dir.Path("Named After File.model");
  // An empty name makes the root carry no name attribute, as the expected text shows.
  TRTTIPackage::Create("")->SaveModelFile(unnamed);
  EXPECT_EQ(ReadFile(unnamed),
            std::string(kDeclaration) + "<GELLO xmlns=\"http://model.gello.dev/gello/1.1\" kind=\"Package\"><members /></GELLO>");
  // Reading that file gives an empty name, not one taken from the file name.
  EXPECT_EQ(TRTTIPackage::CreateFromModelFile(unnamed, g.get())->GetName(), "");

  // The reader checks neither the root's name nor its namespace nor its kind.
  std::string foreign = dir.Write("foreign.model",
                                  "<?xml version=\"1.0\"?><Other kind=\"Class\" name=\"Lab\"><members>"
                                  "<element kind=\"Class\" name=\"Test\" /></members></Other>");
  util::Ref<TRTTIPackage> lab = TRTTIPackage::CreateFromModelFile(foreign, g.get());
  EXPECT_EQ(lab->GetName(), "Lab");
  EXPECT_EQ(NamesOf(lab->GetMembers().get()), (std::vector<std::string>{"Test"}));
  // PackageNameFromFile gives a name from the file stem with spaces turned into underscores:
  // "Named After File.model" becomes "Named_After_File". The loader above does not use it.
  EXPECT_EQ(TRTTIPackage::PackageNameFromFile(unnamed), "Named_After_File");
}

TEST_F(ModelFile, ACollectionInstanceWithoutElementTypeTakesItFromItsName) {
  std::string file = dir.Write("Coll.model",
                               "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"Coll\"><members>"
                               "<element kind=\"Class\" name=\"Patient\" ancestor=\"Any\" />"
                               "<element kind=\"Class\" name=\"Set(Patient)\" ancestor=\"Set(T)\" />"
                               "<element kind=\"Class\" name=\"Plain\" />"
                               "</members></GELLO>");
  util::Ref<TRTTIPackage> loaded = LoadJoined(g.get(), file);
  util::Ref<IRTTIClass> set = FindLocalMemberAs<IRTTIClass>(loaded.get(), "Set(Patient)");
  // The element type is taken from the text inside the parentheses, "Patient", and found among the
  // loaded package's classes.
  EXPECT_TRUE(set->GetOwnElementType() == FindLocalMemberAs<IRTTIClass>(loaded.get(), "Patient"));
  EXPECT_TRUE(set->GetAncestor() == g->GetSet());
  EXPECT_TRUE(set->GetResolved());
  util::Ref<IRTTIClass> plain = FindLocalMemberAs<IRTTIClass>(loaded.get(), "Plain");
  // A class element without an ancestor attribute gets no ancestor at all, not a default such as
  // Any.
  EXPECT_FALSE(plain->GetAncestor());
  EXPECT_FALSE(plain->GetOwnElementType());
}

TEST_F(ModelFile, LiteralTextsAreReadByTheirKinds) {
  const struct {
    const char* kind;
    const char* value;
    const char* text;  // the value text read back, or the error when `fails`
    bool fails;
  } cases[] = {
      {"BooleanLiteral", "TRUE", "true", false},
      {"BooleanLiteral", "False", "false", false},
      {"BooleanLiteral", "maybe", "unknown", false},
      {"IntegerLiteral", "-42", "-42", false},
      {"IntegerLiteral", "5000000000", "'5000000000' is not a valid integer value", true},
      {"IntegerLiteral", "4x", "'4x' is not a valid integer value", true},
      {"RealLiteral", "2.5E3", "2500", false},
      {"RealLiteral", "abc", "'abc' is not a valid floating point value", true},
      {"StringLiteral", "a &lt;b&gt; &amp; &quot;c&quot;", "a <b> & \"c\"", false},
      {"NullLiteral", "anything", "null", false},
      {"EnumLiteral", "red", "red", false},
  };
  for (const auto& c : cases) {
    std::string xml = std::string("<value kind=\"") + c.kind + "\" type=\"Integer\" value=\"" + c.value + "\" />";
    if (c.fails) {
      EXPECT_EQ(MessageOf([&] { ReadElement(xml); }), c.text) << xml;
      continue;
    }
    util::Ref<IRTTILiteral> literal = util::Query<IRTTILiteral>(ReadElement(xml));
    ASSERT_TRUE(literal) << xml;
    EXPECT_EQ(literal->GetValueText(), c.text) << xml;
    EXPECT_TRUE(literal->GetValueType() == g->GetInteger()) << xml;
  }
  // Five thousand million is written (64-bit) but cannot be read back (32-bit).
  auto big = TRTTIIntegerLiteral::Create(g->GetInteger().get(), 5000000000LL);
  EXPECT_EQ(ElementXML(big.get()), "<value kind=\"IntegerLiteral\" type=\"Integer\" value=\"5000000000\" />");
}

// A value tree of the registered kinds reads back into a tree that writes the same text.
TEST_F(ModelFile, ValueTreesOfRegisteredKindsRoundTrip) {
  util::Ref<IRTTIClass> integer = g->GetInteger();
  auto target = TRTTIPropertyRef::Create("visits", nullptr, integer.get());
  auto args = TRTTIElementList::Create();
  args->Add(TRTTIIntegerLiteral::Create(integer.get(), 3).get());
  args->Add(TRTTIStringLiteral::Create(g->GetString().get(), "x<y").get());
  auto call = TRTTIMethodCall::Create("max", nullptr, args.get(), target.get(), integer.get());
  auto iterator = TRTTIProperty::Create("v", integer.get());
  auto accumulator = TRTTIProperty::Create("acc", integer.get());
  auto selectArgs = TRTTIElementList::Create();
  selectArgs->Add(TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_true).get());
  auto select = TRTTICollectionMethod::Create("select", selectArgs.get(), accumulator.get(), iterator.get(),
                                              call.get(), integer.get());
  auto conditional = TRTTIConditional::Create(integer.get(), TRTTINullLiteral::Create(nullptr).get(), select.get(),
                                              TRTTIRealLiteral::Create(g->GetReal().get(), 0.25).get());

  std::string written = ElementXML(conditional.get());
  // The tag names come from each child's role: condition, thenpart and elsepart; iterator and
  // accum; a call's target under classref; its arguments under params. The NullLiteral, created
  // with a null type, has no type attribute. The "<" in "x<y" is escaped.
  EXPECT_EQ(written,
            "<value kind=\"Conditional\" type=\"Integer\">"
            "<condition kind=\"NullLiteral\" value=\"null\" />"
            "<thenpart kind=\"CollectionMethod\" name=\"select\" type=\"Integer\">"
            "<iterator kind=\"Property\" name=\"v\" type=\"Integer\" />"
            "<accum kind=\"Property\" name=\"acc\" type=\"Integer\" />"
            "<classref kind=\"MethodCall\" name=\"max\" type=\"Integer\">"
            "<classref kind=\"PropertyRef\" name=\"visits\" type=\"Integer\" />"
            "<params><element kind=\"IntegerLiteral\" type=\"Integer\" value=\"3\" />"
            "<element kind=\"StringLiteral\" type=\"String\" value=\"x&lt;y\" /></params></classref>"
            "<params><element kind=\"BooleanLiteral\" type=\"Boolean\" value=\"true\" /></params></thenpart>"
            "<elsepart kind=\"RealLiteral\" type=\"Real\" value=\"0.25\" /></value>");
  // The declaration is prepended to show the reader accepts it. The cases in the next test are
  // read without one.
  util::Ref<IRTTIElement> read = ReadElement(std::string(kDeclaration) + written);
  ASSERT_TRUE(util::Supports<IRTTIConditional>(read));
  EXPECT_EQ(ElementXML(read.get()), written);
}

// The nodes an operation body may hold beyond calls and references (let blocks, tuple and
// collection literals with ranges, class literals, calls without target) read back into trees
// that write the same text.
TEST_F(ModelFile, ValueTreesOfEveryKindRoundTrip) {
  util::Ref<IRTTIClass> integer = g->GetInteger();
  // Each call builds a new literal 1, so the declared value, the collection element and the
  // range's first bound are separate objects.
  auto one = [&] { return TRTTIIntegerLiteral::Create(integer.get(), 1); };
  auto declared = TRTTIProperty::Create("a", integer.get());
  declared->SetValue(one().get());
  auto part = TRTTIProperty::Create("count", integer.get());
  part->SetValue(TRTTIPropertyRef::Create("a", nullptr, integer.get()).get());
  // The class is marked as a tuple and has one part, "count", whose value refers to the declared
  // "a".
  auto tupleType = TRTTIClass::Create("Tuple", g->GetTuple().get());
  tupleType->SetIsTuple(true);
  tupleType->AddMember(part.get());
  auto four = TRTTIIntegerLiteral::Create(integer.get(), 4);
  auto range = TRTTICollectionRange::Create(integer.get(), one().get(), four.get());
  const struct {
    util::Ref<IRTTIElement> element;
    const char* xml;
  } cases[] = {
      {TRTTIMethodCall::Create("f", nullptr, nullptr, nullptr, integer.get()),
       "<value kind=\"MethodCall\" name=\"f\" type=\"Integer\"><classref /></value>"},
      {TRTTIStatements::Create(integer.get(), ListOf({declared.get()}).get(),
                               TRTTIPropertyRef::Create("a", nullptr, integer.get()).get()),
       "<value kind=\"Statements\" type=\"Integer\"><declaratives>"
       "<element kind=\"Property\" name=\"a\" type=\"Integer\">"
       "<value kind=\"IntegerLiteral\" type=\"Integer\" value=\"1\" /></element></declaratives>"
       "<returnvalue kind=\"PropertyRef\" name=\"a\" type=\"Integer\" /></value>"},
      {TRTTITupleValue::Create(tupleType.get(), ListOf({part.get()}).get()),
       "<value kind=\"TupleValue\" type=\"Tuple(count : Integer)\"><values>"
       "<element kind=\"Property\" name=\"count\" type=\"Integer\">"
       "<value kind=\"PropertyRef\" name=\"a\" type=\"Integer\" /></element></values></value>"},
      {TRTTICollectionValue::Create(g->GetSequence().get(), ListOf({one().get(), range.get()}).get()),
       "<value kind=\"CollectionValue\" type=\"Sequence(T)\"><elements>"
       "<element kind=\"IntegerLiteral\" type=\"Integer\" value=\"1\" />"
       "<element kind=\"CollectionRange\" type=\"Integer\">"
       "<first kind=\"IntegerLiteral\" type=\"Integer\" value=\"1\" />"
       "<last kind=\"IntegerLiteral\" type=\"Integer\" value=\"4\" /></element></elements></value>"},
      {TRTTIClassLiteral::Create(integer.get(), "Patient"),
       "<value kind=\"ClassLiteral\" type=\"Integer\" value=\"Patient\" />"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElementXML(c.element.get()), c.xml);
    util::Ref<IRTTIElement> read = ReadElement(c.xml);
    ASSERT_TRUE(read) << c.xml;
    EXPECT_EQ(ElementXML(read.get()), c.xml);
  }
  // tuple types are written as their type text and read back as tuple classes with those parts;
  // a file naming a literal's type only "Tuple" gives it the literal's parts
  const std::pair<const char*, const char*> tupleTypes[] = {
      {"Tuple(count : Integer, names : Sequence(String))", "Tuple(count : Integer, names : Sequence(String))"},
      {"Tuple(inner : Tuple(a : Real))", "Tuple(inner : Tuple(a : Real))"},
      {"Tuple", "Tuple(count : Integer)"},
  };
  for (const auto& [written, read] : tupleTypes) {
    // Each case reads a TupleValue whose only value is the part "count" of type Integer. Only the
    // type attribute differs between the cases.
    auto tuple = util::Query<IRTTITupleValue>(
        ReadElement(std::string("<value kind=\"TupleValue\" type=\"") + written +
                    "\"><values><element kind=\"Property\" name=\"count\" type=\"Integer\" /></values></value>"));
    util::Ref<IRTTIClass> type = tuple->GetValueType();
    EXPECT_TRUE(type->GetIsTuple()) << written;
    EXPECT_TRUE(type->GetAncestor() == g->GetTuple()) << written;
    EXPECT_TRUE(ElementXML(tuple.get()).starts_with(std::string("<value kind=\"TupleValue\" type=\"") + read + "\">"))
        << written;
  }
}

// Loading into a package that already has members merges by name: a member of the same name is
// loaded in place (the same object), the others stay, new ones are added.
TEST_F(ModelFile, LoadingIntoAFilledPackageMergesByName) {
  std::string file = dir.Write("Merge.model",
                               "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"Merged\"><members>"
                               "<element kind=\"Class\" name=\"Patient\" ancestor=\"Any\"><members>"
                               "<element kind=\"Property\" name=\"age\" type=\"Integer\" /></members></element>"
                               "<element kind=\"Class\" name=\"Fresh\" />"
                               "</members></GELLO>");
  // The first pass gives the package a class named like one in the file. The second pass gives it
  // a class whose name the file does not use.
  for (bool collides : {true, false}) {
    auto package = TRTTIPackage::Create("Before");
    auto patient = TRTTIClass::Create(collides ? "Patient" : "Other", nullptr);
    package->AddMember(patient.get());
    package->LoadModelFile(file, g.get());
    // The root's name replaces the package's earlier name "Before" in both passes.
    EXPECT_EQ(package->GetName(), "Merged");
    if (collides) {
      EXPECT_EQ(NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Fresh", "Patient"}));
      // The colliding class is loaded in place: the list still holds the very object created
      // above, not a replacement.
      EXPECT_TRUE(package->GetMembers()->Find("Patient") == patient);
      EXPECT_EQ(NamesOf(patient->GetMembers().get()), (std::vector<std::string>{"age"}));
      // The ancestor "Any" from the file is set on a class that was created without one, and the
      // class is resolved after the load.
      EXPECT_TRUE(patient->GetAncestor() == g->GetAny());
      EXPECT_TRUE(patient->GetResolved());
    } else {
      // Other stays, while Fresh and Patient come from the file. The names are listed
      // alphabetically, not in insertion order.
      EXPECT_EQ(NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Fresh", "Other", "Patient"}));
      // The merge shown above is carried by these two flags on the member list: it keeps itself
      // sorted and merges entries by name.
      EXPECT_TRUE(package->GetMembers()->GetSorted());
      EXPECT_TRUE(package->GetMembers()->GetMergeByName());
    }
    package->ClearReferences();
  }
}

}  // namespace
}  // namespace gello
