// The world's state hash over its object tree: what it counts, what it leaves out, and a tree
// deeper than any call stack.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/StateHash.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Counter : Component, IStateHashed {
  int value = 0;
  void HashState(StateHasher& h) const override { h.Add(value); }
};
struct Looks : Component, ILooksOnly {};

}  // namespace

// Names, order, depth, flags, transforms and hashed components count; a looks-only subtree and
// one marked for destruction do not. The value of this tree is recorded: a walk that visits
// objects in another order, or counts depth another way, changes every seeded match's hash.
TEST(StateHash, ATreeHashesAsRecordedAndOnlyWhatAnOutcomeDependsOnCounts) {
  testing_support::TestRuntime t;
  Scene& s = t.EmptyScene("Hashed");
  Object& a = s.CreateObject("A");
  Object& b = s.CreateObject("B", &a);
  s.CreateObject("C", &b).transform().SetLocalPosition({1, 2, 3});
  s.CreateObject("D", &a).SetActive(false);
  s.CreateObject("E").AddComponent<Counter>().value = 7;
  Object& looks = s.CreateObject("Looks", &a);
  looks.AddComponent<Looks>();
  Object& inLooks = s.CreateObject("InLooks", &looks);
  Object& gone = s.CreateObject("Gone", &b);
  s.CreateObject("BelowGone", &gone);
  gone.Destroy();
  const uint64_t recorded = t.runtime.StateHash();
  EXPECT_EQ(recorded, 0x7762917110003839ull);

  inLooks.transform().SetLocalPosition({5, 5, 5});
  looks.SetActive(false);
  EXPECT_EQ(t.runtime.StateHash(), recorded) << "looks only";
  b.transform().SetLocalScale({2, 2, 2});
  EXPECT_NE(t.runtime.StateHash(), recorded);
}

// A chain of objects as deep as editor data could once make it (a passer's bones) is walked
// without a call per level, and its deepest object still counts.
TEST(StateHash, AChainDeeperThanTheCallStackIsHashed) {
  testing_support::TestRuntime t;
  Scene& s = t.EmptyScene();
  std::vector<Object*> chain;
  for (int i = 0; i < 30000; ++i) chain.push_back(&s.CreateObject("bone", chain.empty() ? nullptr : chain.back()));
  const uint64_t before = t.runtime.StateHash();
  chain.back()->transform().SetLocalPosition({0, 1, 0});
  EXPECT_NE(t.runtime.StateHash(), before);
  // (Taken apart from the top, so that the scene's end frees roots only.)
  for (Object* o : chain) o->transform().SetParent(nullptr);
}
