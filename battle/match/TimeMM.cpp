/*
 * Runs the build countdown as a single task that writes the remaining seconds into one of two
 * frames and finally asks the phase manager for the arena. ProcessTime renews the cancellation
 * source before each start, so a newer countdown replaces the older one instead of running beside
 * it. Init has to come first, because the texts are looked up only there.
 */
#include "battle/match/TimeMM.h"

#include "battle/match/Hod_Arena.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/HodManager.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

void TimeMM::Inject(engine::Container& container) {
  gameSettingMM = &container.Resolve<GameSettingMM>();
  tasks = &container.Resolve<engine::TaskManager>();
}

void TimeMM::Init() {
  txt_top = frame_top ? frame_top->FindInChildren<engine::Label>(true) : nullptr;
  txt_middle = frame_middle ? frame_middle->FindInChildren<engine::Label>(true) : nullptr;
  if (!txt_top || !txt_middle) engine::Log::Warning("{}: a countdown frame or its text is missing", Path());
  Show(frame_top, false);
  Show(frame_middle, false);
}

void TimeMM::Show(const engine::Handle<engine::Object>& frame, bool on) {
  if (engine::Object* f = frame.Get()) f->SetActive(on);
}

std::string TimeMM::TimeText(int32_t seconds) {
  // 125 seconds gives "02:05"; minutes are not wrapped into hours.
  return NumberFormat::ZeroPadded(seconds / 60, 2) + ":" + NumberFormat::ZeroPadded(seconds % 60, 2);
}

void TimeMM::ProcessTime(float dur, float durRed) {
  cts.Renew();
  tasks->Forget(*this, Countdown(dur, durRed, cts.Token()));
}

engine::Task<> TimeMM::Countdown(float dur, float durRed, engine::CancellationToken ct) {
  co_await engine::NextFrame(ct);
  Show(frame_top, true);
  Show(frame_middle, false);
  // Rounded once, here: 20.5 becomes 20 and 21.5 becomes 22.
  curentTime = static_cast<int32_t>(NumberFormat::RoundHalfToEven(dur));
  // With dur 30 and durRed 5 the top frame runs from 00:30 to 00:06, and the middle frame takes
  // over at 00:05. When durRed is not below the rounded start, the top loop is skipped.
  while (durRed < static_cast<float>(curentTime)) {
    if (txt_top) txt_top->SetText(TimeText(curentTime));
    co_await engine::Delay(1, ct);
    --curentTime;
  }
  Show(frame_top, false);
  Show(frame_middle, true);
  while (curentTime > 0) {
    if (txt_middle) txt_middle->SetText(TimeText(curentTime));
    co_await engine::Delay(1, ct);
    --curentTime;
  }
  if (txt_middle) txt_middle->SetText("00:00");
  co_await engine::DelayRealtime(1, ct);
  Show(frame_top, false);
  Show(frame_middle, false);
  if (gameSettingMM->hodManager) gameSettingMM->hodManager->TrySwichHod<Hod_Arena>();
  else engine::Log::Error("{}: the countdown ended with no phase manager to ask for the arena", Path());
}

void TimeMM::HashState(engine::StateHasher& h) const { h.Add(curentTime); }

void TimeMM::OnDestroy() {
  cts.Cancel();
  AbstractService::OnDestroy();
}

void TimeMM::References(engine::DataReferences& refs) const {
  refs.Field("frame_top", frame_top);
  refs.Field("frame_middle", frame_middle);
}

}  // namespace zonehold
