#pragma once
#include <cstdint>

namespace zonehold {

/// The one-shot banners.
enum class TypeUIJust : int32_t {
  not_ = 0,
  Win_Battle = 11,
  Win_Arena = 12,
  Win_Continue = 13,
  Lost_Battle = 14,
  Lost_Continue = 15,
  Lost_Arena = 16,
  newTier = 17,
  Notion_Build = 301,
  Notion_Battle = 302,
  Notion_Wave = 303,
  Notion_Text = 304,
  Home_cup = 500,
};

/// How a banner enters and leaves: at once, growing or shrinking, fading, or (leaving only)
/// flying to a target.
enum class TypeOneJustElem_show : int32_t { not_ = 0, scale = 1, fade = 2, FromToUI = 3 };

}  // namespace zonehold
