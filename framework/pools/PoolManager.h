#pragma once
// The pools: built from the pool object's own children (the prototypes, each with a pool element
// naming its kind and count) when the pool is created; copies are instantiated from the
// prototype's template, through the container, so they receive their services.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/pools/IPoolElement.h"
#include "framework/pools/IPoolManager.h"

namespace zonehold {

class PoolManager : public AbstractService<IPoolManager>, public IPoolManager, public engine::IDataReferences {
 public:
  void OnCreate() override;
  engine::Object& Get_element(TypePool typePool, engine::Vec3 posMir) override;
  engine::Object& Get_element(TypePool typePool, engine::Vec3 posMir, engine::Quat rotMir) override;
  void DoHide(engine::Object& element) override;
  unsigned UseCount(const engine::Object& element) const override;

  /// Free copies of a kind (tests and diagnostics); 0 for an unknown kind.
  size_t FreeCount(TypePool typePool) const;
  /// Provides a "pool kind" for each prototype among its children.
  void References(engine::DataReferences& refs) const override;
  /// For a component whose editor field `key` names a pool kind: the scene must hold its prototype.
  static void NeedsKind(engine::DataReferences& refs, std::string key, TypePool kind);
  /// A pool kind a service takes copies of, and what it takes them for.
  struct Need {
    const char* use;
    TypePool kind;
  };
  /// NeedsKind for each of `needs`, which a service states once: its scene's build and the data
  /// check both hold the pool to that one list.
  template <size_t N>
  static void NeedsKinds(engine::DataReferences& refs, const Need (&needs)[N]) {
    for (const Need& n : needs) NeedsKind(refs, n.use, n.kind);
  }

 private:
  struct Copy {
    IPoolElement* element = nullptr;
    TypePool kind = TypePool::not_;
    bool free = false;
    unsigned uses = 0;
  };
  engine::Object& MakeCopy(TypePool kind, engine::Vec3 pos, engine::Quat rot);

  std::unordered_map<TypePool, engine::Handle<engine::Object>> Dictionary_Base;
  std::unordered_map<TypePool, std::vector<engine::Handle<engine::Object>>> Dictionary_Element;
  std::unordered_map<engine::HandleId, Copy, engine::HandleIdHash> Dictionary_IPoolElement;
};

}  // namespace zonehold
