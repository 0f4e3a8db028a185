#include "meta/menu/M_ActMM.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/tasks/TaskManager.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/flow/SceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/Journal.h"
#include "framework/saves/RotatingSaveFile.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/windows/IWindManager.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/ladder/M_Experience.h"
#include "meta/ladder/M_liga.h"
#include "meta/menu/MatchSettling.h"

namespace zonehold {

using namespace engine;
using K = DataMainPeremen;

namespace {
// Unlocking chests move this far back in time on a faked match (ticks of 100 ns: 30 minutes).
constexpr int64_t kDebugChestShift = 30LL * 60 * 10'000'000;
}  // namespace

void M_ActMM::Inject(Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  windManager = &c.Resolve<IWindManager>();
  sceneStateManager = &c.Resolve<ISceneStateManager>();
  sceneManager = &c.Resolve<ISceneManager>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  dataChestMM = &c.Resolve<DataChestMM>();
  dataLigaMM = &c.Resolve<DataLigaMM>();
  cardSaver = &c.Resolve<CardSaver>();
  m_ArenaMM = &c.Resolve<M_ArenaMM>();
  m_ChestMM = &c.Resolve<M_ChestMM>();
  configManager = &c.Resolve<ConfigManager>();
  settings = &c.Resolve<SettingsStore>();
  tasks = &c.Resolve<TaskManager>();
  tweens = &c.Resolve<TweenManager>();
}

void M_ActMM::OnCreate() {
  m_liga = object().scene().FindFirst<M_liga>();
  m_Experience = object().scene().FindFirst<M_Experience>();
}

void M_ActMM::OnEnable() { Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain()); }

void M_ActMM::OnDestroy() {
  // The menu goes away mid-settling: what the settling paid into the main data, which outlives
  // this scene, goes back with the rest, and the next menu settles the match again.
  if (settling_ && !settlingKey_.empty()) {
    try {
      LeaveSettlingUnderWay(*settings, *dataMainManager, settlingKey_);
    } catch (const std::exception& e) {
      // (The entry stays under way: the next start puts the stores back from it.)
      Log::Error("M_ActMM: the main data could not be put back from the settling left under way: {}", e.what());
    }
  }
  cts.Cancel();
  AbstractService::OnDestroy();
}

SceneState* M_ActMM::OwnState() {
  if (auto* s = object().GetComponent<SceneState>()) return s;
  return object().FindInChildren<SceneState>();
}

void M_ActMM::StartAct() {
  run_ = tasks->Start(*this, StartAct1());
}

bool M_ActMM::ArenaKnown(int numberArena) const {
  for (const ArenaTable& t : dataArenaMM->Get_arenaTableS())
    if (t.numberArena == numberArena) return true;
  return false;
}

void M_ActMM::ResetFlags() {
  dataMainManager->SetDataMain(K::GAME_numberArena, int32_t{-1}, false);
  for (K k : {K::GAME_isPlayStart, K::GAME_isPlayEnd, K::GAME_isHaveReward_win, K::GAME_isHaveReward_loss})
    dataMainManager->SetDataMain(k, false, false);
  dataMainManager->Save();
}

void M_ActMM::PayAndReset(const std::function<void()>& pay) {
  pay();
  ResetFlags();
}

SettlingStores M_ActMM::Stores() {
  return {*settings, *dataMainManager, *dataArenaMM, *dataChestMM, *dataLigaMM, *cardSaver};
}

void M_ActMM::Fade(const Handle<UiGroup>& group) {
  UiGroup* g = group.Get();
  if (!g) return;
  tweens->Kill(g);
  tweens->To(
            *this, [group] { return group.Get() ? group.Get()->Alpha() : 1.0f; },
            [group](float a) { if (UiGroup* u = group.Get()) u->SetAlpha(a); }, 1.0f, 0.3f)
      .SetTarget(g);
}

void M_ActMM::SetAlphas0() {
  for (auto* g : {&group_Experience, &group_Arena, &group_MainButton, &group_Chest})
    if (UiGroup* u = g->Get()) u->SetAlpha(0);
}

void M_ActMM::EndSettling() {
  isLockUpdate = false;
  isLockUpdateInfoRes = false;
  settling_ = false;
  settlingKey_.clear();
  actEnded_ = true;
  for (IOnEndAct& o : onEndAct_.Enumerate()) o.Do();
}

void M_ActMM::ChooseStartPage() {
  int gems = dataMainManager->Get<int32_t>(K::Meta_Gem);
  int page = 0;
  bool found = false;
  auto& list = dataArenaMM->Get_list_ArenaSave();
  for (int pass = 0; pass < 2 && !found; ++pass) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (!it->isOpen || (pass == 0 && it->isComplete)) continue;
      if (!ArenaKnown(it->numberArena) || dataArenaMM->Get_Enter_Gem(it->numberArena) > gems) continue;
      page = it->numberArena - 1;
      found = true;
      break;
    }
  }
  m_ArenaMM->Init(page);
}

Task<> M_ActMM::StartAct1() {
  cts.Renew();
  CancellationToken ct = cts.Token();
  actEnded_ = false;
  settleFailed_ = false;
  const bool forBattle = std::exchange(forBattle_, false);
  int arena = dataMainManager->Get<int32_t>(K::GAME_numberArena);
  bool started = dataMainManager->Get<bool>(K::GAME_isPlayStart);
  bool ended = dataMainManager->Get<bool>(K::GAME_isPlayEnd);
  bool won = dataMainManager->Get<bool>(K::GAME_isHaveReward_win);
  bool lost = dataMainManager->Get<bool>(K::GAME_isHaveReward_loss);

  // A match end not wholly saved is saved, and a settling the game stopped in undone, first, so
  // this start settles that match whole.
  try {
    if (UndoInterruptedSettling(Stores())) {
      arena = dataMainManager->Get<int32_t>(K::GAME_numberArena);
      started = dataMainManager->Get<bool>(K::GAME_isPlayStart);
      ended = dataMainManager->Get<bool>(K::GAME_isPlayEnd);
      won = dataMainManager->Get<bool>(K::GAME_isHaveReward_win);
      lost = dataMainManager->Get<bool>(K::GAME_isHaveReward_loss);
    }
  } catch (const SaveError& e) {
    WarnFailedSave(e, "M_ActMM: the last match is not settled: its end or its interrupted settling could not be saved");
    settleFailed_ = true;
    EndSettling();
    co_return;
  }

  // (A start that completed a match's end or settling from the journal owed this settling; it is
  // made now.)
  if (settings->HasKey(kJournalOwedSettlingKey)) settings->DeleteKey(kJournalOwedSettlingKey);

  if (dataLigaMM->list_LiderSave.empty()) {
    try {
      SaveOrWarn([this] { dataLigaMM->Set_LiderBoard(dataMainManager->Get<int32_t>(K::Meta_lvlLiga)); });
    } catch (const std::exception& e) {
      Log::Error("M_ActMM: the leaderboard could not be made: {}", e.what());
    }
  }

  bool settle = started && arena != -1;
  if (settle && !ArenaKnown(arena)) {
    Log::Warning("M_ActMM: the last match names arena {}, which has no row; nothing to settle", arena);
    settle = false;
  }
  if (!settle) {
    bool ok = true;
    try {
      // Nothing to undo here: a flag reset that cannot be saved warns, and the menu starts.
      SaveOrWarn([this] { ResetFlags(); });
      ChooseStartPage();
    } catch (const std::exception& e) {
      Log::Error("M_ActMM: the menu start failed: {}", e.what());
      ok = false;
    }
    if (ok) {
      co_await NextFrame(ct);
      co_await NextFrame(ct);
      try {
        co_await TRY_ArenaOpen();
      } catch (const TaskCanceled&) {
        throw;
      } catch (const std::exception& e) {
        Log::Error("M_ActMM: opening arenas failed: {}", e.what());
      }
    }
    EndSettling();
    co_return;
  }

  SetAlphas0();
  isLockUpdate = true;
  isLockUpdateInfoRes = true;
  settling_ = true;
  co_await NextFrame(ct);
  SceneState* state = OwnState();
  if (state) sceneStateManager->Push(*state);
  // The stores as they stand before the first payment: a stop before the last step is saved
  // leaves this entry, and the next start puts back the steps saved so far.
  const std::string key = NoteSettling(Stores(), forBattle);
  settlingKey_ = key;
  // A failed save puts the steps made so far back, and the match is left whole to be settled
  // again (before a new match starts, or at the next start).
  auto putBack = [&] {
    settleFailed_ = true;
    if (!UndoSettling(Stores(), key)) Log::Info("M_ActMM: the stores are put back in memory; the next saves write them");
  };
  try {
    if (!ended) co_await StartAct_LOSS_AUTO(arena);
    else if (won) co_await StartAct_WIN(arena);
    else if (lost) co_await StartAct_LOSS(arena);
    else co_await StartAct_LOSS_AUTO(arena);
    if (!SettlingSaved(Stores(), key)) {
      // A save that played on failed while the settling ran (it warned then): not whole on disk.
      if (forBattle) {
        // Settled again for the battle button, and whole in memory: kept so, for the saves that
        // follow or the next start to write, so that the new match can start.
        Log::Info("M_ActMM: the match in arena {} is settled; a save made while it was settled failed, the next "
                  "saves write it", arena);
        KeepSettling(Stores(), key);
      } else {
        Log::Info("M_ActMM: the match in arena {} is not settled: a save made while it was settled failed", arena);
        putBack();
      }
    }
  } catch (const TaskCanceled&) {
    throw;  // (the menu went away: OnDestroy put the main data back, the entry stays under way)
  } catch (const SaveError& e) {
    WarnFailedSave(e, Format("M_ActMM: the match in arena {} is not settled", arena));
    putBack();
  } catch (const std::exception& e) {
    // A fault, not the disk: the settling goes back whole and is settled again with the draws it
    // made (a fault is no way to draw again); one that fails so a second time is given up, its
    // stores put back and its flags reset, rather than tried again at every start.
    settleFailed_ = true;
    if (!UndoFaultedSettling(Stores(), key)) {
      Log::Error("M_ActMM: settling arena {} failed: {}; its stores are put back and it is settled again", arena,
                 e.what());
    } else {
      Log::Error("M_ActMM: settling arena {} failed again: {}; its stores are put back and the match is given up", arena,
                 e.what());
      settleFailed_ = false;
      try {
        SaveOrWarn([this] { ResetFlags(); });
      } catch (const std::exception& reset) {
        Log::Error("M_ActMM: the given-up match's flags could not be reset: {}", reset.what());
      }
    }
  }
  if (state && state->IsVisible()) sceneStateManager->Pop(*state);
  EndSettling();
}

bool M_ActMM::SettleAgainFirst() {
  if (!settleFailed_ || !actEnded_) return false;
  if (!dataMainManager->Get<bool>(K::GAME_isPlayStart) || dataMainManager->Get<int32_t>(K::GAME_numberArena) == -1)
    return false;
  Log::Info("M_ActMM: the last match is settled again before a new one starts");
  forBattle_ = true;
  StartAct();
  return true;
}

M_ActMM::Before M_ActMM::Begin(int numberArena) {
  const ArenaTable& row = dataArenaMM->Get_ArenaTable(numberArena);
  ArenaSave* record = dataArenaMM->Get_ArenaSave(numberArena);
  Before b{&row, record && record->isComplete, dataMainManager->Get<int32_t>(K::Meta_CupCurent),
           dataMainManager->Get<int32_t>(K::Meta_Experience)};
  m_ArenaMM->Init(numberArena - 1);
  return b;
}

Task<> M_ActMM::LeagueStep(int cupsBefore, bool firstFrame) {
  CancellationToken ct = cts.Token();
  if (firstFrame) co_await NextFrame(ct);
  co_await Delay(0.3, ct);
  bool rose = m_liga && m_liga->UpdateLiga(1, cupsBefore);
  co_await Delay(rose ? 2.5 : 1, ct);
}

Task<> M_ActMM::StartAct_WIN(int numberArena) {
  CancellationToken ct = cts.Token();
  IDataMainManager& d = *dataMainManager;
  int nLevel = d.Get<int32_t>(K::nLevel);
  Before b = Begin(numberArena);
  const ArenaTable& row = *b.row;
  bool completeBefore = b.complete;
  int cupsBefore = b.cups;
  int experienceBefore = b.experience;

  PayAndReset([&] {
    d.PlusDataMain(K::STAT_countWin, int32_t{1}, false);
    d.PlusDataMain(K::Meta_Gem, int32_t{row.Win_Gem}, false);
    d.PlusDataMain(K::Meta_hamer, int32_t{row.Win_Gem * ConfigMM::X_gemToHamer}, false);
    d.PlusDataMain(K::Meta_key, int32_t{row.Win_Key}, false);
    d.PlusDataMain(K::Meta_Experience, int32_t{completeBefore ? 10 : 20}, false);
    if (!completeBefore) {
      d.PlusDataMain(K::Meta_CupCurent, int32_t{row.countCup_win}, false);
      d.PlusDataMain(K::Meta_CupOnlyPlus, int32_t{row.countCup_win}, false);
    }
  });
  co_await NextFrame(ct);

  if (!completeBefore && nLevel >= 4) {
    windManager->OpenWind(TypeWind::Meta_RanksMini);
    windManager->UpdateParam(TypeWind::Meta_RanksMini, int32_t{cupsBefore}, 0);
    co_await WaitUntil([this] { return !windManager->IsOpenWind(TypeWind::Meta_RanksMini); }, ct);
  }
  if (!completeBefore) {
    if (const LigaTable* t = dataLigaMM->Get_LigaTable_fromCup(d.Get<int32_t>(K::Meta_CupCurent));
        t && t->lvlLiga != d.Get<int32_t>(K::Meta_lvlLiga)) {
      // Saved with the store before the new board is, so the stored league and board agree.
      d.SetDataMain(K::Meta_lvlLiga, int32_t{t->lvlLiga}, true);
      SettleLeagueBoard(Stores(), t->lvlLiga);  // (a settling done again keeps its first board)
    }
  }
  co_await LeagueStep(cupsBefore, false);
  if (nLevel >= 3) {
    Fade(group_Experience);
    co_await Delay(0.3, ct);
    if (m_Experience) m_Experience->UpdateExperience(1, experienceBefore);
    co_await Delay(1, ct);
  }
  Fade(group_Arena);
  co_await Delay(0.3, ct);
  co_await m_ArenaMM->Get_MArena(numberArena - 1).ArenaWin(ct);
  ArenaSave* record = dataArenaMM->Get_ArenaSave(numberArena);
  if (!completeBefore && record && record->isComplete) {
    windManager->OpenWind(TypeWind::Meta_OpenChest);
    windManager->UpdateParam(TypeWind::Meta_OpenChest, int32_t{row.Win_lvlChest + 1}, 0);
    co_await WaitUntil([this] { return !windManager->IsOpenWind(TypeWind::Meta_OpenChest); }, ct);
  }
  Fade(group_Chest);
  co_await Delay(0.3, ct);
  if (m_ChestMM->AddChest(row.Win_lvlChest, true)) co_await Delay(2, ct);
  co_await TRY_ArenaOpen();
  Fade(group_MainButton);
  co_await Delay(0.3, ct);
}

Task<> M_ActMM::StartAct_LOSS(int numberArena) {
  CancellationToken ct = cts.Token();
  IDataMainManager& d = *dataMainManager;
  Before b = Begin(numberArena);
  PayAndReset([&] {
    d.PlusDataMain(K::STAT_countLost, int32_t{1}, false);
    d.PlusDataMain(K::Meta_key, int32_t{static_cast<int32_t>(std::ceil(static_cast<float>(b.row->Win_Key) / 3.0f))}, false);
    d.PlusDataMain(K::Meta_Experience, int32_t{b.complete ? 5 : 10}, false);
    if (!b.complete) d.MinusDataMain(K::Meta_CupCurent, int32_t{b.row->countCup_loss}, false);
  });
  co_await LeagueStep(b.cups, true);
  Fade(group_Experience);
  co_await Delay(0.3, ct);
  bool newCard = m_Experience && m_Experience->UpdateExperience(1, b.experience);
  co_await Delay(1, ct);
  if (newCard)
    co_await WaitUntil([this] { return !windManager->IsOpenWind(TypeWind::Meta_NewCard); }, ct);
  Fade(group_Arena);
  co_await Delay(0.3, ct);
  co_await m_ArenaMM->Get_MArena(numberArena - 1).ArenaLoss(ct, false);
  Fade(group_MainButton);
  Fade(group_Chest);
  co_await Delay(0.3, ct);
}

Task<> M_ActMM::StartAct_LOSS_AUTO(int numberArena) {
  CancellationToken ct = cts.Token();
  IDataMainManager& d = *dataMainManager;
  Before b = Begin(numberArena);
  PayAndReset([&] {
    d.PlusDataMain(K::STAT_countLost, int32_t{1}, false);
    if (!b.complete) d.MinusDataMain(K::Meta_CupCurent, int32_t{b.row->countCup_loss}, false);
  });
  co_await LeagueStep(b.cups, true);
  Fade(group_Experience);
  Fade(group_Arena);
  co_await Delay(0.3, ct);
  co_await m_ArenaMM->Get_MArena(numberArena - 1).ArenaLoss(ct, true);
  Fade(group_MainButton);
  Fade(group_Chest);
  co_await Delay(0.3, ct);
}

Task<> M_ActMM::TRY_ArenaOpen() {
  CancellationToken ct = cts.Token();
  int need = 0;
  std::vector<Handle<M_Arena>> cards = m_ArenaMM->list_M_Arena;
  for (const Handle<M_Arena>& h : cards) {
    M_Arena* card = h.Get();
    if (!card) continue;
    need += dataArenaMM->Get_ArenaTable(card->nomerArena).plusCup_forOpenArena;
    card->Update_needCupForOpen(need);
  }
  for (const Handle<M_Arena>& h : cards) {
    M_Arena* card = h.Get();
    if (!card || !card->isNeedOpen || card->isOpen) continue;
    if (PagedScrollView* view = m_ArenaMM->ScrollView()) view->GotoPage(card->indexArena);
    co_await Delay(1, ct);
    if (M_Arena* c = h.Get()) c->OpenArena();
    co_await Delay(0.5, ct);
  }
}

void M_ActMM::Do(DataMainPeremen key, const BoxedValue& oldValue, const BoxedValue&) {
  if (isLockUpdate) return;
  if (key != K::Meta_CupCurent && key != K::Meta_Experience) return;
  const int32_t* old = std::get_if<int32_t>(&oldValue);
  if (!old) return;
  int from = *old;
  tweens->DelayedCall(*this, 0.1f, [this, key, from] {
    if (key == K::Meta_CupCurent) {
      if (m_liga) m_liga->UpdateLiga(1, from);
    } else if (m_Experience) {
      m_Experience->UpdateExperience(1, from);
    }
  });
}

void M_ActMM::DEBAG_WIN(bool isWin) {
  if (m_ArenaMM->indexArenaCurent < 0) return;
  int numberArena = m_ArenaMM->Get_MArenaCurent().nomerArena;
  ArenaSave* record = dataArenaMM->Get_ArenaSave(numberArena);
  if (!record || !record->isOpen) return;
  int fee = dataArenaMM->Get_Enter_Gem(numberArena);
  IDataMainManager& d = *dataMainManager;
  if (d.Get<int32_t>(K::Meta_Gem) < fee) return;
  d.MinusDataMain(K::Meta_Gem, int32_t{fee}, false);
  d.SetDataMain(K::GAME_numberArena, int32_t{numberArena}, false);
  d.SetDataMain(K::GAME_isPlayStart, true, false);
  d.SetDataMain(K::GAME_isPlayEnd, true, false);
  d.SetDataMain(K::GAME_isHaveReward_win, isWin, false);
  d.SetDataMain(K::GAME_isHaveReward_loss, !isWin, false);
  configManager->SetGEME_END(isWin);
  for (ChestPlaceSave& p : dataChestMM->Get_list_ChestPlaceSave())
    if (p.isHaveChest && p.have_statusChest == StatusChest::processOpen) p.have_timeStartOpen -= kDebugChestShift;
  dataChestMM->Save_ChestSave(false);
  sceneManager->LoadSceneAsync(kBootScene);
}

}  // namespace zonehold
