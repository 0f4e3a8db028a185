/*
 * Sets up the cube pool, with a starting size of 100 and PrefabCube as the template name.
 */
#pragma once
#include "kits/cubes/AbstractCube.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class CubeFactory : public PoolInstaller<AbstractCube::Factory> {
 public:
  std::string PrefabCube;
  CubeFactory() { poolSize = 100; }

 protected:
  const std::string& TemplateName() const override { return PrefabCube; }
};

}  // namespace zonehold
