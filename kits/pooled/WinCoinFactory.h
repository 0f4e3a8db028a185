/*
 * Sets up the WinCoin pool, with a size of 30 and the template named by PrefabWinCoin.
 */
#pragma once
#include "kits/pooled/PoolInstaller.h"
#include "kits/pooled/WinCoin.h"

namespace zonehold {

class WinCoinFactory : public PoolInstaller<WinCoin::Factory> {
 public:
  std::string PrefabWinCoin;
  WinCoinFactory() { poolSize = 30; }

 protected:
  const std::string& TemplateName() const override { return PrefabWinCoin; }
};

}  // namespace zonehold
