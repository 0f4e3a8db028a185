/*
 * Hands the settings store to the savers beside it during container installation.
 */
#include "framework/saves/SaverManager.h"

#include "engine/core/Object.h"
#include "engine/io/SettingsStore.h"

namespace zonehold {

void SaverManager::InstallBindings(engine::Container& container) {
  AbstractService::InstallBindings(container);
  // Resolved before the loop, so every saver shares one store.
  auto& settings = container.Resolve<engine::SettingsStore>();
  for (ISaver* saver : object().GetComponents<ISaver>()) saver->Init(settings);
}

}  // namespace zonehold
