/*
 * Passes each wallet call on to the Enemy2MM component of the same object, which Inject must have
 * found first; additions go through PLUS_GameRes, while Take lowers the counter itself.
 */
#include "battle/opponent/OpponentWallet.h"

#include "battle/opponent/Enemy2MM.h"
#include "engine/core/Object.h"

namespace zonehold {

void OpponentWallet::Inject(engine::Container&) {
  enemy2MM = object().GetComponent<Enemy2MM>();
  if (!enemy2MM) throw engine::ResolveError("Enemy2MM", Path() + ": no opponent service on the wallet's object");
}

float OpponentWallet::Count(TypeRes typeRes) const { return enemy2MM->GameRes(typeRes); }

void OpponentWallet::Add(TypeRes typeRes, float amount) { enemy2MM->PLUS_GameRes(typeRes, amount); }

void OpponentWallet::Take(TypeRes typeRes, float amount) { enemy2MM->Counter(typeRes) -= amount; }

}  // namespace zonehold
