#include "meta/profile/SetUserName.h"

#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/windows/AbstractWind.h"

namespace zonehold {

using K = DataMainPeremen;

void SetUserName::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneState = &c.Resolve<ISceneState>();
}

void SetUserName::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void SetUserName::OnStart() {
  abstractWind = object().GetComponentInParent<AbstractWind>();
  if (engine::InputField* f = myInputField.Get()) f->SetCharacterLimit(kMaxName);
  Do();
  if (engine::Button* b = myButton.Get()) b->onClick.AddListener([this] { ClickOK(); });
}

void SetUserName::Do() {
  if (engine::InputField* f = myInputField.Get()) f->SetTextWithoutNotify(dataMainManager->Get<std::string>(K::Meta_namePL));
}

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The byte length of the UTF-8 sequence that `lead` starts (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string SetUserName::CleanName(const std::string& typed) {
  // Characters as UTF-8 sequences; control characters (C0, DEL and the C1 range) are dropped.
  std::vector<std::string> chars;
  for (size_t i = 0; i < typed.size();) {
    auto lead = static_cast<unsigned char>(typed[i]);
    size_t n = std::min(SequenceLength(lead), typed.size() - i);
    std::string ch = typed.substr(i, n);
    i += n;
    bool control = (n == 1 && (lead < 0x20 || lead == 0x7F) && !IsBlank(lead)) ||
                   (n == 2 && lead == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0);
    if (n == 1 && IsBlank(lead) && lead != ' ') ch.assign(1, ' ');  // tabs and line breaks count as blanks
    if (!control) chars.push_back(ch);
  }
  auto blank = [](const std::string& c) { return c == " "; };
  size_t b = 0, e = chars.size();
  while (b < e && blank(chars[b])) ++b;
  while (e > b && blank(chars[e - 1])) --e;
  if (e - b > static_cast<size_t>(kMaxName)) e = b + kMaxName;
  while (e > b && blank(chars[e - 1])) --e;
  std::string out;
  for (size_t i = b; i < e; ++i) out += chars[i];
  return out;
}

void SetUserName::ClickOK() {
  engine::InputField* f = myInputField.Get();
  if (!f) return;
  std::string name = CleanName(f->Text());
  if (name.empty()) return;
  dataMainManager->SetDataMain(K::Meta_namePL, name, false);
  SaveOrWarn(*dataMainManager);
  if (abstractWind) abstractWind->DoCloseWind();
}

}  // namespace zonehold
