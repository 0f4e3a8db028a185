/*
 * Supplies pooled straight shots made from the template that PrefabBullet2 names, with the pool
 * size set to 50 on construction.
 */
#pragma once
#include "kits/pooled/AbstractBullet2.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class Bullet2Factory : public PoolInstaller<AbstractBullet2::Factory> {
 public:
  std::string PrefabBullet2;
  Bullet2Factory() { poolSize = 50; }

 protected:
  const std::string& TemplateName() const override { return PrefabBullet2; }
};

}  // namespace zonehold
