#pragma once
// The name entry of a window: the field shows the stored name each time the window opens; OK stores
// the typed name cleaned (CleanName) and closes the window, or does nothing when nothing is left.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/saves/DataMain.h"

namespace zonehold {

class AbstractWind;
class IDataMainManager;
class ISceneState;

class SetUserName : public AbstractBehaviour, public IOnStateActivate {
 public:
  /// The longest name stored, in characters.
  static constexpr int kMaxName = DataMain::kMaxName;

  engine::Handle<engine::InputField> myInputField;
  engine::Handle<engine::Button> myButton;

  void Inject(engine::Container& c) override;
  void OnStart() override;
  void ClickOK();
  /// Shows the stored name in the field.
  void Do() override;

  /// Control characters dropped, blanks trimmed at both ends, at most kMaxName characters: the
  /// main data store's rule (DataMain::CleanName), by which a stored name is checked too.
  static std::string CleanName(const std::string& typed);

 protected:
  void OnEnable() override;

 private:
  IDataMainManager* dataMainManager = nullptr;
  ISceneState* sceneState = nullptr;
  AbstractWind* abstractWind = nullptr;
};

}  // namespace zonehold
