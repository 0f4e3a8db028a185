#pragma once
// The callback interfaces of a scene state's ten lists. Each has the one method `Do`.
namespace zonehold {

/// Each frame, for states that no state above pauses.
class IOnUpdate {
 public:
  virtual ~IOnUpdate() = default;
  virtual void Do(float timeDelta) = 0;
};

/// Each frame, for states below a pausing state.
class IOnUpdateDuringPause {
 public:
  virtual ~IOnUpdateDuringPause() = default;
  virtual void Do(float timeDelta) = 0;
};

/// Each physics step.
class IOnFixedUpdate {
 public:
  virtual ~IOnFixedUpdate() = default;
  virtual void Do() = 0;
};

/// After each frame's updates.
class IOnLateUpdate {
 public:
  virtual ~IOnLateUpdate() = default;
  virtual void Do(float timeDelta) = 0;
};

/// At most once a frame, every 0.1 s of frame time, with the period.
class IOnRareUpdate {
 public:
  virtual ~IOnRareUpdate() = default;
  virtual void Do(float timeRare) = 0;
};

/// The state became visible.
class IOnStateActivate {
 public:
  virtual ~IOnStateActivate() = default;
  virtual void Do() = 0;
};

/// The state became invisible.
class IOnStateDeactivate {
 public:
  virtual ~IOnStateDeactivate() = default;
  virtual void Do() = 0;
};

/// The state became the top of the stack.
class IOnStateBecomeTopmost {
 public:
  virtual ~IOnStateBecomeTopmost() = default;
  virtual void Do() = 0;
};

/// The state stopped being the top of the stack.
class IOnStateResignTopmost {
 public:
  virtual ~IOnStateResignTopmost() = default;
  virtual void Do() = 0;
};

/// The state's position counted from the bottom of the stack changed.
class IOnStateSortingOrderChanged {
 public:
  virtual ~IOnStateSortingOrderChanged() = default;
  virtual void Do(int order) = 0;
};

}  // namespace zonehold
