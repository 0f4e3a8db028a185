#pragma once
#include "kits/pooled/AbstractEEE.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

/// Installer of the template kit's pool.
class EEEFactory : public PoolInstaller<AbstractEEE::Factory> {
 public:
  std::string PrefabEEE;
  EEEFactory() { poolSize = 100; }

 protected:
  const std::string& TemplateName() const override { return PrefabEEE; }
};

}  // namespace zonehold
