/*
 * Looks up the scene's ArenaMir once, in Init; arenaMir is null before that and afterwards holds
 * the search's result.
 */
#pragma once
#include "battle/map/ArenaMir.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

/// Keeps the scene's arena marker.
class ArenaMM : public AbstractService<ArenaMM> {
 public:
  ArenaMir* arenaMir = nullptr;
  void Init() { arenaMir = object().scene().FindFirst<ArenaMir>(); }
};

}  // namespace zonehold
