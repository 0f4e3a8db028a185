/*
 * Turns strokes and pinches into moves of the build view. Strokes pass through Skip to the two
 * SetPos methods; a pinch changes orthoSize_NOW in UpdateZoom, and SetZoom then writes the size,
 * has SetParam measure new borders and SetZoomPos shift the view within them. Panning relies on
 * the borders that Init first computes, and isUserCanMOVE gates both paths, so fingers count only
 * in the building phase. Changes to the views are followed by Apply, since ground points are
 * measured through the real camera.
 */
#include "battle/map/CameraMM.h"

#include <algorithm>

#include "battle/map/ArenaMir.h"
#include "battle/map/MapTemplates.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/flow/ISceneState.h"

namespace zonehold {

namespace {

// Borders that collapsed to one value stay a valid range.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void CameraMM::Inject(engine::Container& container) {
  sceneState = &container.Resolve<ISceneState>();
  touchManager = &container.Resolve<ITouchManager>();
  gameSettingMM = &container.Resolve<GameSettingMM>();
  input = &container.Resolve<engine::Input>();
  tweens = &container.Resolve<engine::TweenManager>();
}

void CameraMM::OnEnable() {
  AbstractService<CameraMM>::OnEnable();
  Observers().Observe(touchManager->OnTouchBegin(), onTouchBegin);
  Observers().Observe(touchManager->OnTouchCurrentHorizontal(), onHorizontal);
  Observers().Observe(touchManager->OnTouchCurrentVertical(), onVertical);
  Observers().Observe(sceneState->OnUpdate(), onUpdate);
}

// The camera's size stands in until the input reports a height; with no camera either, 1 by 1
// keeps divisions by the height finite.
engine::Vec2 CameraMM::ScreenSize() const {
  if (input->ScreenSize().y > 0) return input->ScreenSize();
  return myCamera ? myCamera->ScreenSize() : engine::Vec2{1, 1};
}

void CameraMM::Apply() {
  if (rig) rig->Apply();
}

engine::Vec3 CameraMM::GetPosMir_fromPosScreen(engine::Vec2 screen) const {
  return myCamera ? myCamera->ScreenToGround(screen) : engine::Vec3{};
}

engine::Vec3 CameraMM::GetPosMir_fromCenterScreen() const { return GetPosMir_fromPosScreen(ScreenSize() * 0.5f); }

void CameraMM::Priorities(int build, int arena) {
  if (buildCamera) buildCamera->priority = build;
  if (arenaCamera) arenaCamera->priority = arena;
  Apply();
}

engine::Camera* CameraMM::BattleCamera() {
  if (myCamera) return myCamera;
  auto* found = rig ? rig : object().FindInChildren<engine::CameraRig>(true);
  if (found) myCamera = found->camera;
  if (!myCamera) myCamera = object().FindInChildren<engine::Camera>(true);
  return myCamera;
}

void CameraMM::GiveCamera(engine::Canvas& canvas) { canvas.SetWorldCamera(BattleCamera()); }

void CameraMM::GiveCamera(engine::Object& o) {
  for (engine::Canvas* canvas : o.FindAllInChildren<engine::Canvas>(true)) GiveCamera(*canvas);
}

void CameraMM::Init() {
  if (isInit) return;
  // Set before the search, so a call that finds no camera or build view is not repeated either.
  isInit = true;
  if (!rig) rig = object().FindInChildren<engine::CameraRig>(true);
  BattleCamera();
  if (rig && !rig->camera) rig->camera = myCamera;
  // The rig's views by the names the map's templates give them.
  for (engine::VirtualCamera* v : object().FindAllInChildren<engine::VirtualCamera>(true)) {
    if (!buildCamera && v->object().Name() == MapTemplates::kBuildCamera) buildCamera = v;
    if (!arenaCamera && v->object().Name() == MapTemplates::kArenaCamera) arenaCamera = v;
  }
  if (!myCamera || !buildCamera) {
    engine::Log::Error("CameraMM: no camera or build view; the battle view stays as it is");
    return;
  }
  isUserCanMOVE = false;
  coefficient__OnePixel_h = 1.0f / ScreenSize().y;
  // orthoSize_OLD still holds -200 here, so SetZoom below sees a change and runs in full, which
  // computes the first borders.
  orthoSize_NOW = orthoSize_START;

  // A map without an arena (a fixture map) has no arena marker for the arena view to follow.
  ArenaMir* marker = object().scene().FindFirst<ArenaMir>();
  if (arenaCamera && marker) arenaCamera->follow = &marker->object();
  Priorities(kPriorityLive, kPriorityIdle);

  beginPosScreen = ScreenSize() * 0.5f;
  beginPosMir = GetPosMir_fromPosScreen(beginPosScreen);
  beginPosMirCamera = buildCamera->transform().Position();
  vectorDvig = {0, 0};

  // The first zoom pans the view by the pinch centre's "movement" from the screen centre to (0, 0);
  // the placement below overwrites it.
  SetZoom();
  tweens->DelayedCall(*this, kSecondZoom, [this] { SetZoom(); });

  const float x = posBase_my_x;
  engine::Vec3 p = buildCamera->transform().Position();
  // A y of -100 is clamped up to borderYBottom when that border lies higher; x stays as near the
  // base as the borders let it.
  buildCamera->transform().SetPosition(
      {Clamp(x, borderXLeft, borderXRight), Clamp(-100, borderYBottom, borderYtop), p.z});
  Apply();
}

void CameraMM::WORK_SERVICE_StartBuild() {
  isUserCanMOVE = true;
  Priorities(kPriorityLive, kPriorityIdle);
}

// Stops the panning but leaves the build view live; the switch comes with WORK_SERVICE_StartArena.
void CameraMM::WORK_SERVICE_FinishBuild() { isUserCanMOVE = false; }

void CameraMM::WORK_SERVICE_StartArena() {
  isUserCanMOVE = false;
  Priorities(kPriorityIdle, kPriorityLive);
}

void CameraMM::WORK_SERVICE_FinishArena() { isUserCanMOVE = false; }

void CameraMM::SetParam() {
  if (!myCamera || !buildCamera) return;
  Apply();
  const engine::Vec2 screen = ScreenSize();
  const float m = kBorderInset * screen.y;
  const engine::Vec3 c = GetPosMir_fromCenterScreen();
  const engine::Vec3 a = GetPosMir_fromPosScreen({m, m});
  const engine::Vec3 b = GetPosMir_fromPosScreen({screen.x - m, screen.y - m});
  // Borders limit the camera's position, while the map limits the ground seen; t is the distance
  // in y between the two. With the camera at -20, the centre at 0, the lower inset point at -10
  // and the map from -50, the bottom border is 10 - 50 - 20 = -60, and from there the inset point
  // falls exactly on -50.
  const float t = c.y - buildCamera->transform().Position().y;
  const engine::Vec3 lo = gameSettingMM->TRF_min;
  const engine::Vec3 hi = gameSettingMM->TRF_max;
  borderXLeft = c.x - a.x + lo.x;
  borderXRight = c.x - b.x + hi.x;
  borderYBottom = c.y - a.y + lo.y - t;
  borderYtop = c.y - b.y + hi.y - t;
  // A map smaller than the inset view keeps the camera on its middle.
  if (borderXLeft > borderXRight) borderXLeft = borderXRight = (borderXLeft + borderXRight) / 2;
  if (borderYtop < borderYBottom) borderYBottom = borderYtop = (borderYBottom + borderYtop) / 2;
}

float CameraMM::ViewGrowth() const {
  // On a phone taller than the view keeps its width for, the view shows more ground than its size
  // says, and a stroke pans by that much more to stay under the finger.
  return myCamera && myCamera->orthographicSize > 0 ? myCamera->ViewHalfHeight() / myCamera->orthographicSize : 1.f;
}

// The stroke is a fraction of the screen height on this axis too, and is subtracted so that the
// ground follows the finger. At size 15 and growth 1, a stroke of 0.1 lowers x by 2 * 15 * 0.1 = 3
// units.
void CameraMM::SetPosHorizontal(float CoefficientMove_hight) {
  engine::Vec3 p = buildCamera->transform().Position();
  p.x = Clamp(p.x - kPanX * orthoSize_NOW * ViewGrowth() * CoefficientMove_hight, borderXLeft, borderXRight);
  buildCamera->transform().SetPosition(p);
  Apply();
}

void CameraMM::SetPosVertical(float CoefficientMove_hight) {
  engine::Vec3 p = buildCamera->transform().Position();
  p.y = Clamp(p.y - kPanY * orthoSize_NOW * ViewGrowth() * CoefficientMove_hight, borderYBottom, borderYtop);
  buildCamera->transform().SetPosition(p);
  Apply();
}

// A touch begun on the UI blocks panning until another touch begins off it.
void CameraMM::TouchBegin(engine::Vec2, bool isUI) { isUserCanMOVE_fromUI = !isUI; }

bool CameraMM::Skip(int& counter) {
  if (!isUserCanMOVE || !isUserCanMOVE_fromUI || !buildCamera) return true;
  if (input->TouchCount() > 1) {
    isNext_TouchCurrentHorizontal_ignor = isNext_TouchCurrentVertical_ignor = kSkipAfterPinch;
    return true;
  }
  // Each axis counts down its own events, so after a pinch the first three strokes on it are
  // dropped and the fourth pans; the finger left on the screen then does not jerk the view.
  if (counter > 0) {
    --counter;
    return true;
  }
  return false;
}

void CameraMM::TouchHorizontal(float, float CoefficientMove_hight) {
  if (!Skip(isNext_TouchCurrentHorizontal_ignor)) SetPosHorizontal(CoefficientMove_hight);
}

void CameraMM::TouchVertical(float CoefficientMove_hight) {
  if (!Skip(isNext_TouchCurrentVertical_ignor)) SetPosVertical(CoefficientMove_hight);
}

void CameraMM::Update(float) {
  if (!isUserCanMOVE || !buildCamera) return;
  UpdateZoom();
  SetZoom();
}

void CameraMM::UpdateZoom() {
  if (input->TouchCount() != 2) return;
  const engine::Touch& t0 = input->GetTouch(0);
  const engine::Touch& t1 = input->GetTouch(1);
  const engine::Vec2 mid = (t0.position + t1.position) * 0.5f;
  if (t1.IsPressedThisFrame()) {
    beginDisTouch = engine::Vec2::Distance(t0.position, t1.position);
    beginPosScreen = mid;
    beginPosMir = GetPosMir_fromPosScreen(beginPosScreen);
    beginPosMirCamera = buildCamera->transform().Position();
    const engine::Vec3 c = GetPosMir_fromCenterScreen();
    vectorDvig = {beginPosMir.x - c.x, beginPosMir.y - c.y};
  }
  if (t0.phase == engine::TouchPhase::Moved || t1.phase == engine::TouchPhase::Moved) {
    const float d = engine::Vec2::Distance(t0.position, t1.position);
    // Spreading by 108 pixels on a screen 1080 high lowers the size by 0.1 * 32 = 3.2, which zooms
    // in. The distance then becomes the new base, so each frame adds just its own change.
    orthoSize_NOW += (beginDisTouch - d) / ScreenSize().y * kPinchScale;
    beginDisTouch = d;
    nowPosScreen = mid;
  }
}

// The order matters: SetParam measures borders with the new size, and SetZoomPos clamps to them
// but still needs the old size, so orthoSize_OLD is written last.
void CameraMM::SetZoom() {
  if (!buildCamera || orthoSize_OLD == orthoSize_NOW) return;
  orthoSize_NOW = Clamp(orthoSize_NOW, orthoSize_MinMax.x, orthoSize_MinMax.y);
  buildCamera->orthographicSize = orthoSize_NOW;
  SetParam();
  SetZoomPos();
  orthoSize_OLD = orthoSize_NOW;
}

void CameraMM::SetZoomPos() {
  // Keeps the ground under the pinch centre in place: from 20 to 15, r is 0.25, so a pinch centre
  // 8 units from the middle covers ground only 6 away after the zoom, and moving the view by 2
  // makes up for it. During Init vectorDvig is zero, so the -200 start value shifts nothing.
  const float r = (orthoSize_OLD - orthoSize_NOW) / orthoSize_OLD;
  engine::Vec3 p = buildCamera->transform().Position();
  p.x = Clamp(p.x + r * vectorDvig.x, borderXLeft, borderXRight);
  p.y = Clamp(p.y + r * vectorDvig.y, borderYBottom, borderYtop);
  buildCamera->transform().SetPosition(p);
  Apply();
  const engine::Vec3 at = GetPosMir_fromPosScreen(beginPosScreen), c = GetPosMir_fromCenterScreen();
  vectorDvig = {at.x - c.x, at.y - c.y};
  // The drag of the pinch centre, in pixels, pans like a stroke; it takes effect only along with a
  // size change, because SetZoom returns early otherwise.
  const engine::Vec2 moved = nowPosScreen - beginPosScreen;
  if (moved.SqrLength() >= 1e-10f) {
    SetPosHorizontal(moved.x * coefficient__OnePixel_h);
    SetPosVertical(moved.y * coefficient__OnePixel_h);
    beginPosScreen = nowPosScreen;
  }
}

}  // namespace zonehold
