/*
 * Installs the bullet pool, sized 100 by default, from the template named in PrefabBullet.
 */
#pragma once
#include "kits/pooled/AbstractBullet.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class BulletFactory : public PoolInstaller<AbstractBullet::Factory> {
 public:
  std::string PrefabBullet;
  BulletFactory() { poolSize = 100; }

 protected:
  const std::string& TemplateName() const override { return PrefabBullet; }
};

}  // namespace zonehold
