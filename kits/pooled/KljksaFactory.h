/*
 * Binds the splats' factory to a pool of the template named in `PrefabKljksa`, 30 instances by
 * default.
 */
#pragma once
#include "kits/pooled/AbstractKljksa.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class KljksaFactory : public PoolInstaller<AbstractKljksa::Factory> {
 public:
  std::string PrefabKljksa;
  KljksaFactory() { poolSize = 30; }

 protected:
  const std::string& TemplateName() const override { return PrefabKljksa; }
};

}  // namespace zonehold
