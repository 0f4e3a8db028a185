#include "battle/opponent/Enemy2MM.h"

#include "engine/core/Log.h"

namespace zonehold {

namespace {
int Slot(TypeRes typeRes) {
  int i = static_cast<int>(typeRes) - static_cast<int>(TypeRes::Wood);
  return i >= 0 && i < 5 ? i : -1;
}
}  // namespace

void Enemy2MM::PLUS_GameRes(TypeRes typeRes, float f) {
  int i = Slot(typeRes);
  if (i < 0) {
    engine::Log::Error("Enemy2MM: no counter for resource kind {}", static_cast<int>(typeRes));
    return;
  }
  res_[static_cast<size_t>(i)] += f;
}

float Enemy2MM::GameRes(TypeRes typeRes) const {
  int i = Slot(typeRes);
  return i < 0 ? 0 : res_[static_cast<size_t>(i)];
}

}  // namespace zonehold
