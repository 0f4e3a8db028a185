/*
 * Installs the pool of standing fires, sized 80 by default, from the template named in
 * PrefabFireStand.
 */
#pragma once
#include "kits/pooled/FireStand.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class FireStandFactory : public PoolInstaller<FireStand::Factory> {
 public:
  std::string PrefabFireStand;
  FireStandFactory() { poolSize = 80; }

 protected:
  const std::string& TemplateName() const override { return PrefabFireStand; }
};

}  // namespace zonehold
