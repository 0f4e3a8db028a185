#pragma once
// A sub-phase of one game subject: its behaviour in one situation (working, waiting, dying ...).
// The subject's HodSub_Controller switches them directly, without asking the current one.
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/PhaseKind.h"

namespace zonehold {

class GameSubject;
class HodSub;
using HodSubKind = PhaseKind<HodSub>;

class HodSub : public AbstractBehaviour {
 public:
  /// Called once by the controller's Init.
  virtual void Init(GameSubject& gameSubject1) { gameSubject = &gameSubject1; }
  virtual bool isFirst() const = 0;
  /// Whether the subject counts as in play in this sub-phase (the nearest search skips it if not).
  virtual bool IsGame() const = 0;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual void Dispose() = 0;
  /// The match pauses the subject's work.
  virtual void Process_Pause() = 0;
  /// The match resumes the subject's work.
  virtual void Process_Play() = 0;

 protected:
  GameSubject* gameSubject = nullptr;
};

/// The resting sub-phase: entered first, not in play, does nothing.
class HodSub_empty : public HodSub {
 public:
  HodSub_empty() : first(true) {}
  bool isFirst() const override { return first; }
  bool IsGame() const override { return false; }
  void Enter() override {}
  void Exit() override {}
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}

 protected:
  explicit HodSub_empty(bool isFirst1) : first(isFirst1) {}

 private:
  bool first;
};

/// The same as HodSub_empty without isFirst.
class HodSub_test1 : public HodSub_empty {
 public:
  HodSub_test1() : HodSub_empty(false) {}
};

}  // namespace zonehold
