/*
 * Binds the texts' factory to a pool of the template named in `PrefabText`, 100 instances by
 * default.
 */
#pragma once
#include "kits/pooled/AbstractText.h"
#include "kits/pooled/PoolInstaller.h"

namespace zonehold {

class TextFactory : public PoolInstaller<AbstractText::Factory> {
 public:
  std::string PrefabText;
  TextFactory() { poolSize = 100; }

 protected:
  const std::string& TemplateName() const override { return PrefabText; }
};

}  // namespace zonehold
