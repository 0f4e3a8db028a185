#pragma once
// Well-formed UTF-8: no stray continuation byte, no sequence cut short, no overlong form, no
// surrogate, no code point past U+10FFFF. Editor text files and save streams hold only such text.
#include <string>
#include <string_view>

namespace engine {

/// The byte offset of the first ill-formed sequence in `s`; npos when `s` is well-formed.
size_t IllFormedUtf8At(std::string_view s);
/// True when `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);
/// `s` with each maximal ill-formed subsequence replaced by U+FFFD ("\xEF\xBF\xBD").
std::string RepairUtf8(std::string_view s);

}  // namespace engine
