/*
 * Folds the kept scene and then the active one into a single order-dependent 64-bit hash, visiting
 * each root's subtree depth first, a parent before its children.
 */
#include "engine/core/StateHashStub.h"

#include <cstring>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) {
    uint32_t bits;
    // Hashing the bits tells apart values that compare equal, such as 0.0 and -0.0.
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
};

void HashTree(Fnv& f, Object& o) {
  std::string path = o.Path();
  // The extra byte is the string's terminating zero, which marks where the path ends.
  f.Bytes(path.data(), path.size() + 1);
  unsigned char active = o.ActiveSelf();
  f.Bytes(&active, 1);
  Transform& t = o.transform();
  Vec3 p = t.LocalPosition(), s = t.LocalScale();
  Quat q = t.LocalRotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) f.Float(v);
  for (size_t i = 0; i < t.ChildCount(); ++i) HashTree(f, t.Child(i)->object());
}
}  // namespace

uint64_t StateHashOf(Runtime& runtime) {
  Fnv f;
  for (Scene* scene : {&runtime.PersistentScene(), runtime.ActiveScene()})
    if (scene)
      for (Object* root : scene->RootObjects()) HashTree(f, *root);
  return f.h;
}

}  // namespace engine
