/*
 * Files subjects under each kind bit of their mask, in their side's table and in the joint one, so
 * a subject with two bits stands in two lists of each. Observers hear of a subject after it is
 * filed or taken out; forgetting one tells nobody.
 */
#pragma once
// The subject registry, bound as ISubjectManager. Its tables are made when it installs.
#include <vector>

#include "framework/core/AbstractService.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

class SubjectManager : public AbstractService<ISubjectManager>, public ISubjectManager {
 public:
  void InstallBindings(engine::Container& container) override;

  ObserverList<IOnInitGameSubject>& OnInitGameSubject() override { return onInitGameSubject; }
  ObserverList<IOnUnInitGameSubject>& OnUnInitGameSubject() override { return onUnInitGameSubject; }
  void DoInit_GameSubject(GameSubject& gameSubject) override;
  void DoUnInit_GameSubject(GameSubject& gameSubject) override;
  void Forget_GameSubject(GameSubject& gameSubject) override;
  SubjectTable& GET_dictionary_TypeSubject_listGameSubject_all() override {
    return dictionary_TypeSubject_listGameSubject_all;
  }
  // `disSQR` is a squared distance and the limit is strict; at equal distance the first found
  // stays. On false `gameSubject` is left as it was.
  bool FindCloseUnit_Battle(GameSubject*& gameSubject, engine::Vec2 pos2, bool isMy, TypeSubject typeSubject,
                            float disSQR) override;

  /// One side's table.
  SubjectTable& SideTable(bool isMy) {
    return isMy ? dictionary_TypeSubject_listGameSubject_my : dictionary_TypeSubject_listGameSubject_enemy;
  }

 private:
  // Tries both sides whatever `isMy` says now, but goes by the current mask.
  void TakeOut(GameSubject& gameSubject);

  // Filled at the first install; not being empty marks the tables as made.
  std::vector<TypeSubject> listTypeSubject;
  SubjectTable dictionary_TypeSubject_listGameSubject_my;
  SubjectTable dictionary_TypeSubject_listGameSubject_enemy;
  SubjectTable dictionary_TypeSubject_listGameSubject_all;
  ObserverList<IOnInitGameSubject> onInitGameSubject;
  ObserverList<IOnUnInitGameSubject> onUnInitGameSubject;
};

}  // namespace zonehold
