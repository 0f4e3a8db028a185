#pragma once
// A pooled object whose look is its particle burst: stopped when made, played while it is out.
#include "engine/core/Object.h"
#include "engine/render/ParticleBurst.h"
#include "kits/pooled/PooledItem.h"

namespace zonehold {

template <class Item>
class BurstItem : public PooledItem<Item> {
 public:
  engine::ParticleBurst* _particleSystem = nullptr;

  void OnSpawned(typename PooledItem<Item>::Pool& from) override {
    PooledItem<Item>::OnSpawned(from);
    if (_particleSystem) _particleSystem->Play();
  }
  void OnDespawned() override {
    PooledItem<Item>::OnDespawned();
    if (_particleSystem) _particleSystem->Clear();
  }

 protected:
  void OnCreate() override {
    _particleSystem = this->object().template GetComponent<engine::ParticleBurst>();
    if (_particleSystem) _particleSystem->Clear();
  }
};

}  // namespace zonehold
