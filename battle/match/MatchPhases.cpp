/*
 * Builds the phase tree of a match scene and links it with the rest of the game. AddTo creates the
 * manager and its eight phases; a MatchPhases component then tells whether building is on, passes
 * on requests for a win or a loss, shuts the manager down and hashes the match state. Inject has
 * to run before any of these, since they go through hodManager.
 */
#include "battle/match/MatchPhases.h"

#include <stdexcept>
#include <typeinfo>

#include "battle/arena/Hero.h"
#include "battle/board/House.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_ArenaBattle.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_BuildTutorial.h"
#include "battle/match/Hod_Loading.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_WatingOpponent.h"
#include "battle/match/Hod_Win.h"
#include "battle/units/Unit.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/flow/HodManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/ISubjectManager.h"

namespace zonehold {

using K = DataMainPeremen;

HodManager& MatchPhases::AddTo(engine::Scene& scene, SceneState* live, const std::string& name) {
  engine::Object& root = scene.CreateObject(name);
  HodManager& hods = root.AddComponent<HodManager>();
  // Hod_Build and Hod_Arena push and pop this state through MainSceneState when they are entered
  // and left.
  hods.mainSceneState = live;
  root.AddComponent<MatchPhases>();
  // The loading phase sits on the root itself; the other seven each get a child object named after
  // their class.
  root.AddComponent<Hod_Loading>();
  scene.CreateObject("Hod_Build", &root).AddComponent<Hod_Build>();
  scene.CreateObject("Hod_BuildTutorial", &root).AddComponent<Hod_BuildTutorial>();
  scene.CreateObject("Hod_Arena", &root).AddComponent<Hod_Arena>();
  scene.CreateObject("Hod_WatingOpponent", &root).AddComponent<Hod_WatingOpponent>();
  scene.CreateObject("Hod_ArenaBattle", &root).AddComponent<Hod_ArenaBattle>();
  scene.CreateObject("Hod_Win", &root).AddComponent<Hod_Win>();
  scene.CreateObject("Hod_Lost", &root).AddComponent<Hod_Lost>();
  return hods;
}

void MatchPhases::Inject(engine::Container& container) {
  // The container offers the manager by its interface, while this class keeps the concrete type.
  // Another implementation is refused here, at injection, rather than at the first request.
  hodManager = dynamic_cast<HodManager*>(&container.Resolve<IHodManager>());
  if (!hodManager) throw std::logic_error(Path() + ": the phase manager is not a HodManager");
  sceneManager = &container.Resolve<ISceneManager>();
  dataMainManager = &container.Resolve<IDataMainManager>();
  subjectManager = &container.Resolve<ISubjectManager>();
}

void MatchPhases::OnEnable() {
  AbstractService::OnEnable();
  Observe<IOnCurrentSceneUnload>(sceneManager->OnCurrentSceneUnload());
}

// False during Hod_BuildTutorial, which is a phase type of its own.
bool MatchPhases::IsBuildPhase() const { return hodManager->IsCurrentHod<Hod_Build>(); }
// A request, not an order: Hod_Build grants it, while Hod_BuildTutorial and the arena phases drop
// it. The same holds for AskWin.
void MatchPhases::AskLost() { hodManager->TrySwichHod<Hod_Lost>(); }
void MatchPhases::AskWin() { hodManager->TrySwichHod<Hod_Win>(); }
void MatchPhases::Do() { hodManager->Shutdown(); }

// Feeds the hash in a fixed order: phase, hearts, resources, then the subjects. Hashes can be
// compared only between runs that add the same values in the same order.
void MatchPhases::HashState(engine::StateHasher& h) const {
  Hod* current = hodManager->Current();
  h.Add(std::string_view(current ? current->Name() : std::string()));
  for (K key : {K::GameHeart_my, K::GameHeart_enemy}) h.Add(int{dataMainManager->Get<int32_t>(key)});
  for (K key : {K::countGameRes_Wood_float, K::countGameRes_Stone_float, K::countGameRes_Food_float,
                K::countGameRes_Gold_float, K::countGameRes_Silk_float})
    h.Add(dataMainManager->Get<float>(key));
  // The order of the registry and its lists counts too: the same subjects in another order give
  // other input to the hash.
  for (auto& [kind, list] : subjectManager->GET_dictionary_TypeSubject_listGameSubject_all())
    for (GameSubject* s : list.ToVector()) {
      h.Add(static_cast<int>(kind));
      h.Add(s->isMy);
      engine::Vec3 p = s->object().transform().Position();
      h.Add(p.x);
      h.Add(p.y);
      // Taken from the first of House, Unit and Hero found on the object. A subject with none of
      // them adds 0, so each subject gives five values: kind, side, x, y and health.
      float health = 0;
      if (auto* house = s->object().GetComponent<House>()) health = house->health;
      else if (auto* unit = s->object().GetComponent<Unit>()) health = unit->health;
      else if (auto* hero = s->object().GetComponent<Hero>()) health = hero->health;
      h.Add(health);
    }
}

}  // namespace zonehold
