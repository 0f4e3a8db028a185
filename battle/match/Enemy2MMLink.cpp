/*
 * Passes the phases' calls on to Enemy2MM through a handle checked on each call, so commands are
 * dropped once the handle yields no opponent.
 */
#include "battle/match/Enemy2MMLink.h"

#include "battle/opponent/Enemy2MM.h"
#include "engine/core/Container.h"

namespace zonehold {

Enemy2MMLink::Enemy2MMLink(Enemy2MM& enemy2MM) : enemy2MM_(enemy2MM) {}

void Enemy2MMLink::Init() {
  if (Enemy2MM* e = enemy2MM_.Get()) e->Init();
}
void Enemy2MMLink::GoToBuild() {
  if (Enemy2MM* e = enemy2MM_.Get()) e->GoToBuild();
}
void Enemy2MMLink::StopBuild() {
  if (Enemy2MM* e = enemy2MM_.Get()) e->StopBuild();
}
void Enemy2MMLink::GoToArena() {
  if (Enemy2MM* e = enemy2MM_.Get()) e->GoToArena();
}
void Enemy2MMLink::SetWaitNorm(bool isWaitNorm) {
  if (Enemy2MM* e = enemy2MM_.Get()) e->isWaitNorm = isWaitNorm;
}
// An opponent that is gone counts as having no arena process, so a caller polling this gets false.
bool Enemy2MMLink::IS_ArenaProcess() const {
  Enemy2MM* e = enemy2MM_.Get();
  return e && e->IS_ArenaProcess();
}
void Enemy2MMLink::StopArena() {
  if (Enemy2MM* e = enemy2MM_.Get()) e->StopArena();
}

// A bound opponent wins and leaves `link` untouched. Otherwise the result points into `link`,
// which the caller must keep alive, and null has to be handled.
IMatchOpponent* Enemy2MMLink::Resolve(engine::Container& container, std::optional<Enemy2MMLink>& link) {
  if (auto* bound = container.TryResolve<IMatchOpponent>()) return bound;
  if (auto* e = container.TryResolve<Enemy2MM>()) return &link.emplace(*e);
  return nullptr;
}

}  // namespace zonehold
