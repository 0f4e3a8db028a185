/*
 * Flies a coin over the canvas by tweening its anchored position. ShowGo hops it out from a start
 * point and on to the manager's target, while Target4_to_posCan sends it from that target to a
 * given point. Both take their settings from winCoinManager, move the coin through Anchored and
 * SetAnchored, and finish by calling Dispose.
 */
#include "kits/pooled/WinCoin.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/UiRect.h"
#include "kits/pooled/IWinCoinManager.h"

namespace zonehold {

void WinCoin::Inject(engine::Container& c) {
  winCoinManager = &c.Resolve<IWinCoinManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void WinCoin::OnCreate() {
  _rectTransform = engine::UiRect::Of(object());
  if (!_rectTransform) engine::Log::Error("{}: no UiRect on the coin; it will not move", Path());
}

engine::Vec2 WinCoin::Anchored() const { return _rectTransform ? _rectTransform->AnchoredPosition() : engine::Vec2{}; }

// Without a UiRect this does nothing, but the flight's steps still run, so the coin is disposed of
// all the same.
void WinCoin::SetAnchored(engine::Vec2 v) {
  if (_rectTransform) _rectTransform->SetAnchoredPosition(v);
}

void WinCoin::ShowGo(engine::Vec2 posStartCanvas) {
  SetAnchored(posStartCanvas);
  // The coin stays hidden through the first wait; the callback after that wait shows it.
  object().SetActive(false);
  float r = looks().Float(0, winCoinManager->HieghtRect_2());
  int degrees = looks().Int(0, 360);
  float a = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
  // A radius of 50 at 90 degrees puts the hop's end 50 units along +y from the start.
  engine::Vec2 hop = posStartCanvas + engine::Vec2{std::cos(a), std::sin(a)} * r;
  // Copied now, so a target found later does not bend a flight already set up.
  engine::Vec2 landing = winCoinManager->PosCanTarget_4();
  auto get = [this] { return Anchored(); };
  auto set = [this](engine::Vec2 v) { SetAnchored(v); };
  tweens_->Sequence(*this)
      .AppendInterval(winCoinManager->TimeWait_1())
      .AppendCallback([this] { object().SetActive(true); })
      .Append(tweens_->To(*this, get, set, hop, winCoinManager->TimeGo_2()).SetEase(engine::TweenManager::kDefaultEase))
      .AppendInterval(winCoinManager->TimeWait_3())
      .Append(tweens_->To(*this, get, set, landing, winCoinManager->TimeGo_4()).SetEase(engine::TweenManager::kDefaultEase))
      .AppendCallback([this] { Dispose(); });
}

void WinCoin::Target4_to_posCan(engine::Vec2 posFinishCanvas, float TimeGo) {
  SetAnchored(winCoinManager->PosCanTarget_4());
  tweens_->To(*this, [this] { return Anchored(); }, [this](engine::Vec2 v) { SetAnchored(v); }, posFinishCanvas, TimeGo)
      .SetEase(engine::TweenManager::kDefaultEase)
      .OnComplete([this] { Dispose(); });
}

}  // namespace zonehold
