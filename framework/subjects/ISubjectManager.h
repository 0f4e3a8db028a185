#pragma once
// The registry of the game subjects in play, by kind and side.
#include <map>

#include "engine/core/Math.h"
#include "framework/core/ObserverList.h"
#include "framework/subjects/SubjectList.h"
#include "framework/subjects/TypeSubject.h"

namespace zonehold {

class GameSubject;

/// Told of a subject after it is filed in the registry.
class IOnInitGameSubject {
 public:
  virtual ~IOnInitGameSubject() = default;
  virtual void Do(GameSubject& gameSubject) = 0;
};

/// Told of a subject after it is taken out of the registry.
class IOnUnInitGameSubject {
 public:
  virtual ~IOnUnInitGameSubject() = default;
  virtual void Do(GameSubject& gameSubject) = 0;
};

/// Subjects by kind: every single kind is a key from installation on.
using SubjectTable = std::map<TypeSubject, SubjectList>;

class ISubjectManager {
 public:
  virtual ~ISubjectManager() = default;
  /// Re-entrancy of both: as every ObserverList; notified after the filing is complete.
  virtual ObserverList<IOnInitGameSubject>& OnInitGameSubject() = 0;
  virtual ObserverList<IOnUnInitGameSubject>& OnUnInitGameSubject() = 0;

  /// Files the subject under each kind of its mask, on its side and in the table of both sides,
  /// then notifies. A subject of kind Not is neither filed nor announced. No duplicate test.
  virtual void DoInit_GameSubject(GameSubject& gameSubject) = 0;
  /// Takes out the first occurrence under each kind of its mask from all three tables, then
  /// notifies. A subject of kind Not is ignored.
  virtual void DoUnInit_GameSubject(GameSubject& gameSubject) = 0;
  /// The same without a notice: for a subject destroyed while still filed.
  virtual void Forget_GameSubject(GameSubject& gameSubject) = 0;

  /// The live table of both sides' subjects by kind (read it through its lists' walks).
  virtual SubjectTable& GET_dictionary_TypeSubject_listGameSubject_all() = 0;

  /// The in-play subject of `isMy`'s side, under a kind whose bits all lie in `typeSubject`,
  /// nearest to `pos2` with a squared distance strictly below `disSQR`. Writes `gameSubject` and
  /// returns true when found; on a tie the one met first (lower kind, then earlier filed) stays.
  virtual bool FindCloseUnit_Battle(GameSubject*& gameSubject, engine::Vec2 pos2, bool isMy,
                                    TypeSubject typeSubject, float disSQR) = 0;
};

}  // namespace zonehold
