#pragma once
// The build countdown: the minutes and seconds left in the top frame, the last seconds in the
// middle frame, then "00:00" for one second of real time, after which the arena is asked for. The
// countdown belongs to this service, not to the build phase: it runs on when the phase ends early
// (its closing request is then refused by whatever phase is current) and ends with the service.
#include <cstdint>

#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "engine/core/StateHash.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/AbstractService.h"

namespace engine {
class Label;
class Object;
class TaskManager;
}  // namespace engine

namespace zonehold {

class GameSettingMM;

class TimeMM : public AbstractService<TimeMM>, public engine::IStateHashed, public engine::IDataReferences {
 public:
  /// Editor data: the top and middle screen frames, each holding one text.
  engine::Handle<engine::Object> frame_top, frame_middle;
  /// The frames' texts, found by Init.
  engine::Label* txt_top = nullptr;
  engine::Label* txt_middle = nullptr;
  /// Whole seconds left in the running countdown.
  int32_t curentTime = 0;

  void Inject(engine::Container& container) override;
  void References(engine::DataReferences& refs) const override;
  /// Takes the text inside each frame and hides both frames.
  void Init();
  /// Starts the countdown of `dur` seconds (rounded to the nearest whole, halves to even), the
  /// last `durRed` of them in the middle frame, and returns at once. An earlier countdown ends at
  /// its next wait.
  void ProcessTime(float dur, float durRed);
  /// The same; nothing calls it.
  void SetTime(float dur, float durRed) { ProcessTime(dur, durRed); }

  /// "{0:D2}:{1:D2}" of whole minutes and seconds.
  static std::string TimeText(int32_t seconds);

  void HashState(engine::StateHasher& h) const override;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> Countdown(float dur, float durRed, engine::CancellationToken ct);
  static void Show(const engine::Handle<engine::Object>& frame, bool on);

  GameSettingMM* gameSettingMM = nullptr;
  engine::TaskManager* tasks = nullptr;
  engine::CancellationSource cts;
};

}  // namespace zonehold
