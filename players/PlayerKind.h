#pragma once
// Who plays the player's side of a match run by itself.

namespace zonehold {

/// Who plays the player's side of a headless match: nobody but the fight button (idle), a simple
/// builder and buyer (sensible), or the computer opponent itself on the player's side (mirror).
enum class PlayerKind { Idle, Sensible, Mirror };

}  // namespace zonehold
