/*
 * Gives each kind of window a fixed 32-bit number, which the window manager uses as the key of its
 * registry and prints in its errors. The explicit values leave gaps, so a kind can be added
 * without renumbering others.
 */
#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of windows.
enum class TypeWind : int32_t {
  // A value-initialised TypeWind{} equals this entry.
  not_ = 0,
  std_ = 1,
  BottomBuild = 11,
  Start_ShowAllCart = 12,
  Start_WaitingOpponent = 13,
  Battle_ProcessBattle = 14,
  WinArena = 15,
  WinArena2 = 16,
  LossArena2 = 17,
  GameInfo_Barrack = 212,
  GameInfo_Tower = 213,
  GameInfo_Sklad = 214,
  GameInfo_Beacon = 215,
  Meta_Shop = 1001,
  Meta_Cards = 1101,
  Meta_ChooseSlot = 1102,
  Meta_NewCard = 1103,
  Meta_Battle = 1201,
  Meta_Battle_SetName = 1202,
  Meta_Battle_SetAvatar = 1203,
  Meta_FindOpponent = 1204,
  Meta_InfoArena = 1205,
  Meta_InfoFaction = 1206,
  Meta_CheckBeforBattle = 1207,
  Meta_NoInter = 1208,
  Meta_Chest = 1210,
  Meta_OpenChest = 1211,
  Meta_Profile = 1212,
  Meta_Base = 1213,
  Meta_Setting = 1214,
  Meta_Events = 1301,
  Meta_Ranks = 1302,
  Meta_RanksMini = 1303,
  Meta_Collect = 1401,
};

}  // namespace zonehold
