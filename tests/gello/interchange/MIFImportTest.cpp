// MIFImportTest: static models and data type libraries imported into a package.
#include "InterchangeTestSupport.h"

#include "gello/interchange/MIFImport.h"
#include "util/Exception.h"

namespace gello::test {
namespace {

TEST(MIFImportTest, StaticModelClassesAttributesAndSpecialisations) {
  ImportTarget target("Demo");
  ImportMIFFile(target.package.get(), "static.mif");
  // sorted by name in the element list's collation (letters without regard to case first)
  EXPECT_EQ(target.MemberNames(), (std::vector<std::string>{"Act", "ANY", "Bag(ST)", "CD", "II", "Observation",
                                                           "Patient", "Role", "Set(II)", "ST"}));
  EXPECT_TRUE(target.Class("Act")->GetResolved());
  EXPECT_EQ(target.TypeOf("Act", "code"), "CD");
  EXPECT_EQ(target.TypeOf("Act", "id"), "Set(II)");
  EXPECT_EQ(target.Class("Set(II)")->GetOwnElementType(), target.Class("II"));
  EXPECT_EQ(target.TypeOf("Act", "effective_time"), "MIF_Unspecified");
  EXPECT_EQ(target.TypeOf("Act", "set_fixed"), "Bag(ST)");  // supplier binding argument; reserved word
  // the specialisation child gets its ancestor; its own derivedFrom names itself and is ignored
  EXPECT_EQ(target.AncestorOf("Observation"), "Act");
  EXPECT_EQ(target.TypeOf("Observation", "value"), "ANY");
  // a reference to a common model element
  EXPECT_TRUE(target.Class("Patient")->GetResolved());
  EXPECT_EQ(target.AncestorOf("Patient"), "Role");
}

TEST(MIFImportTest, UnspecifiedTypesAreFreshFreeStandingClasses) {
  ImportTarget target("P");
  auto first = MIFType(target.package.get(), nullptr);
  auto second = MIFType(target.package.get(), nullptr);
  EXPECT_EQ(first->GetName(), "MIF_Unspecified");
  EXPECT_NE(first, second);
  EXPECT_TRUE(target.MemberNames().empty());
}

TEST(MIFImportTest, DatatypeLibraryPropertiesAndOperations) {
  ImportTarget target("Datatypes");
  ImportMIFFile(target.package.get(), "datatypes.coremif");
  EXPECT_EQ(target.AncestorOf("CD"), "CV");
  EXPECT_EQ(target.AncestorOf("ST"), "<none>");  // derived from itself
  EXPECT_EQ(target.TypeOf("CD", "code"), "ST");
  EXPECT_EQ(target.TypeOf("CD", "translation"), "Set(CD)");
  EXPECT_EQ(target.Class("Set(CD)")->GetOwnElementType(), target.Class("CD"));
  auto equal = FindLocalMemberAs<IRTTIMethod>(target.Class("CD").get(), "equal");
  ASSERT_TRUE(equal);
  EXPECT_EQ(equal->GetReturnType()->GetName(), "BL");
  auto params = equal->GetParams();
  ASSERT_EQ(params->Count(), 2);
  EXPECT_EQ(ItemAs<IRTTIProperty>(params.get(), 0)->GetType(), target.Class("CD"));
  EXPECT_EQ(ItemAs<IRTTIProperty>(params.get(), 1)->GetType()->GetName(), "MIF_Unspecified");
  EXPECT_EQ(params->GetItem(1)->GetName(), "y");
  // only "mif:datatype" children count
  EXPECT_FALSE(target.Class("NotRead"));
}

TEST(MIFImportTest, OtherRootsImportNothingAndBadFilesFail) {
  ImportTarget target("P");
  ImportMIFFile(target.package.get(), "other-root.mif");
  EXPECT_TRUE(target.MemberNames().empty());
  EXPECT_THROW(ImportMIFFile(target.package.get(), "missing.mif"), util::Exception);
}

}  // namespace
}  // namespace gello::test
