// Ref<T> and RefCounted: adoption, sharing, release and the identity query.
#include <gtest/gtest.h>

#include "util/Exception.h"
#include "util/RefCounted.h"

namespace {

class IProbe : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{12345678-9ABC-DEF0-1122-334455667788}");
  virtual int Value() const = 0;
};

class IOther : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{00000000-0000-0000-0000-000000000001}");
};

// Counts its destructions through the given pointer, so tests see exactly when the last release
// frees it.
class TProbe : public util::RefCounted, public IProbe {
public:
  explicit TProbe(int* destroyed) : destroyed_(destroyed) {}
  ~TProbe() override { ++*destroyed_; }
  int Value() const override { return 42; }
  // Answers IProbe itself and passes any other id to RefCounted, which answers IInterface, as the
  // Supports check below shows.
  bool QueryInterface(const util::Guid& iid, void** object) override {
    if (iid == IProbe::IID) {
      *object = static_cast<IProbe*>(this);
      return true;
    }
    return RefCounted::QueryInterface(iid, object);
  }

private:
  int* destroyed_;
};

TEST(RefCounted, AdoptsFirstReferenceAndFreesOnLastRelease) {
  int destroyed = 0;
  {
    util::Ref<TProbe> a = util::MakeRef<TProbe>(&destroyed);
    // MakeRef adopts the first reference, so the count is 1, not 2.
    EXPECT_EQ(a->RefCount(), 1);
    // A successful Query takes its own reference.
    util::Ref<IProbe> b = util::Query<IProbe>(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Value(), 42);
    EXPECT_EQ(a->RefCount(), 2);
    // Equality compares the object behind the two interface types.
    EXPECT_TRUE(a == b);
  }
  // Both references were released at the end of the scope, and the object was freed once.
  EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, QueryOfUnsupportedOrNullIsNull) {
  int destroyed = 0;
  auto a = util::MakeRef<TProbe>(&destroyed);
  EXPECT_FALSE(util::Query<IOther>(a));
  // A null pointer is reported as unsupported rather than queried.
  EXPECT_FALSE(util::Supports<IProbe>(static_cast<util::IInterface*>(nullptr)));
  EXPECT_TRUE(util::Supports<util::IInterface>(a));
}

TEST(Guid, TextRoundTripAndRandomVersion) {
  constexpr util::Guid g = util::MakeGuid("{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}");
  EXPECT_EQ(g.ToString(), "{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}");
  EXPECT_EQ(util::Guid::Parse(g.ToString()), g);
  EXPECT_THROW(util::Guid::Parse("{nothex}"), util::Exception);
  util::Guid r = util::Guid::Create();
  EXPECT_FALSE(r == util::Guid::Create());
  // The top four bits of d3 hold the UUID version, which is 4 for random ones.
  EXPECT_EQ(r.d3 >> 12, 4);
}

}  // namespace
