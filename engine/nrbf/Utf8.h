#pragma once
// Text in a save stream is UTF-8. The peer runtime decodes it leniently: every ill-formed
// sequence (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a code
// point past U+10FFFF) becomes one U+FFFD per maximal ill-formed part, and so do we, so that a
// text we read back, and write again, is always well-formed.
#include <string>
#include <string_view>

namespace engine::nrbf {

/// True when `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);
/// `s` with each maximal ill-formed subsequence replaced by U+FFFD ("\xEF\xBF\xBD").
std::string RepairUtf8(std::string_view s);

}  // namespace engine::nrbf
