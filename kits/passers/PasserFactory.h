/*
 * Supplies pooled passers made from the template that PrefabPasser names, with the pool size set
 * to 100 on construction.
 */
#pragma once
#include "kits/passers/AbstractPasser.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class PasserFactory : public PoolInstaller<AbstractPasser::Factory> {
 public:
  std::string PrefabPasser;
  PasserFactory() { poolSize = 100; }

 protected:
  const std::string& TemplateName() const override { return PrefabPasser; }
};

}  // namespace zonehold
