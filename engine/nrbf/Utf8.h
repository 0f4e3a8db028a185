#pragma once
// Text in a save stream is UTF-8. The peer runtime's formatter refuses a stream holding a text
// that is not well-formed (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, a code point past U+10FFFF), and so does our reader: that copy is damaged. What game
// code hands the writer is repaired instead, one U+FFFD per maximal ill-formed part, so that every
// stream we write reads back, here and in the runtime.
#include <string>
#include <string_view>

namespace engine::nrbf {

/// True when `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);
/// `s` with each maximal ill-formed subsequence replaced by U+FFFD ("\xEF\xBF\xBD").
std::string RepairUtf8(std::string_view s);

}  // namespace engine::nrbf
