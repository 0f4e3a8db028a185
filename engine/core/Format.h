#pragma once
// A small "{}" formatter (g++ 12 has no <format>): each "{}" takes the next argument through
// operator<<; "{{" and "}}" are literal braces. Floats print in the invariant, shortest form.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
inline void FormatRest(std::ostringstream& out, std::string_view fmt) {
  for (size_t i = 0; i < fmt.size(); ++i) {
    if ((fmt[i] == '{' || fmt[i] == '}') && i + 1 < fmt.size() && fmt[i + 1] == fmt[i]) ++i;
    out << fmt[i];
  }
}
template <class A, class... R>
void FormatRest(std::ostringstream& out, std::string_view fmt, const A& a, const R&... rest) {
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if ((c == '{' || c == '}') && i + 1 < fmt.size() && fmt[i + 1] == c) {
      out << c;
      ++i;
    } else if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
      out << a;
      FormatRest(out, fmt.substr(i + 2), rest...);
      return;
    } else {
      out << c;
    }
  }
}
}  // namespace detail

/// Formats `fmt`, replacing each "{}" with the next argument.
template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  detail::FormatRest(out, fmt, args...);
  return out.str();
}

/// `text` as an error message may echo it: whole when it has at most `most` bytes, else its start
/// (never splitting a UTF-8 letter) and how long it was.
inline std::string Shortened(std::string_view text, size_t most = 160) {
  if (text.size() <= most) return std::string(text);
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return Format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

}  // namespace engine
