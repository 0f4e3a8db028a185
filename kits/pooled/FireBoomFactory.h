/*
 * Installs the explosion pool, sized 5 by default, from the template named in PrefabFireBoom.
 */
#pragma once
#include "kits/pooled/FireBoom.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class FireBoomFactory : public PoolInstaller<FireBoom::Factory> {
 public:
  std::string PrefabFireBoom;
  FireBoomFactory() { poolSize = 5; }

 protected:
  const std::string& TemplateName() const override { return PrefabFireBoom; }
};

}  // namespace zonehold
