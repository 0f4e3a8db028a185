/*
 * Installs the pool of thrown bodies, sized 100 by default, from the template named in PrefabDead.
 */
#pragma once
#include "kits/pooled/AbstractDead.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class DeadFactory : public PoolInstaller<AbstractDead::Factory> {
 public:
  std::string PrefabDead;
  DeadFactory() { poolSize = 100; }

 protected:
  const std::string& TemplateName() const override { return PrefabDead; }
};

}  // namespace zonehold
