#pragma once
// A service of the menu without behaviour yet: it holds the window manager and the card collection.
#include "framework/core/AbstractService.h"

namespace zonehold {

class IWindManager;
class M_CardMM;

class OpenCardMM : public AbstractService<OpenCardMM> {
 public:
  void Inject(engine::Container& c) override;

 private:
  IWindManager* windManager = nullptr;
  M_CardMM* m_CardMM = nullptr;
};

}  // namespace zonehold
