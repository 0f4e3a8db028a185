/*
 * Splits marked-up text into runs of one look in a single pass from left to right. ParseRichText
 * builds the current run and keeps a stack of the looks that opening tags replaced, from which a
 * closing tag restores. The value parsers leave their output untouched on failure, so a refused
 * tag changes nothing and its characters stay in the text.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace engine {

namespace {

enum class TagKind { Color, Size, Bold };

// The look in force before a tag opened, not the one it set. All three properties are saved,
// whatever the kind, so closing an outer tag also undoes the tags inside it.
struct Open {
  TagKind kind;
  Color color;
  float size;
  bool bold;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour names a text may use in place of a hex colour.
bool ParseNamedColor(std::string_view v, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", Color::Rgba8(0, 0, 0)},          {"blue", Color::Rgba8(0, 0, 255)},
      {"green", Color::Rgba8(0, 128, 0)},        {"lime", Color::Rgba8(0, 255, 0)},
      {"red", Color::Rgba8(255, 0, 0)},          {"white", Color::Rgba8(255, 255, 255)},
      {"yellow", Color::Rgba8(255, 255, 0)},     {"orange", Color::Rgba8(255, 165, 0)},
      {"grey", Color::Rgba8(128, 128, 128)},     {"gray", Color::Rgba8(128, 128, 128)},
      {"purple", Color::Rgba8(128, 0, 128)},
  };
  for (const Named& n : kNames)
    if (n.name == v) {
      out = n.color;
      return true;
    }
  return false;
}

// Takes a colour name as well as hex digits. "#ff8000" gives 255, 128, 0.
bool ParseHexColor(std::string_view v, Color& out) {
  if (ParseNamedColor(v, out)) return true;
  if (v.empty() || v[0] != '#') return false;
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour.
  int c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < v.size(); i += 2) {
    int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
    if (hi < 0 || lo < 0) return false;
    c[i / 2] = hi * 16 + lo;
  }
  out = Color::Rgba8(c[0], c[1], c[2], c[3]);
  return true;
}

// An absolute size, or one relative to the current size ("+4", "-3").
bool ParseSize(std::string_view v, float current, float& out) {
  // Zero marks an absolute size.
  float sign = 0;
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    sign = v[0] == '+' ? 1.0f : -1.0f;
    v.remove_prefix(1);
  }
  float f = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The number must fill the whole value, so "12px" is refused. A second sign, as in "+-4", parses
  // as -4 and fails the last test, as does NaN.
  if (ec != std::errc() || end != v.data() + v.size() || !(f >= 0)) return false;
  if (sign != 0) f = current + sign * f;
  // The limits apply to the resulting size: "-30" from 24 would give -6 and is refused.
  if (!(f > 0) || f > 1000) return false;
  out = f;
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool bold, bool richText) {
  std::vector<TextRun> runs;
  TextRun cur{"", color, size, bold};
  // Must run before the look in `cur` changes, or text already gathered would take the new look.
  // Merging here means a bold tag opened and closed around nothing leaves its neighbours as one
  // run.
  auto flush = [&] {
    if (cur.text.empty()) return;
    if (!runs.empty() && runs.back().color == cur.color && runs.back().size == cur.size &&
        runs.back().bold == cur.bold)
      runs.back().text += cur.text;
    else
      runs.push_back(cur);
    cur.text.clear();
  };
  if (!richText) {
    cur.text = std::string(text);
    flush();
    return runs;
  }

  std::vector<Open> stack;
  size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    size_t close = ch == '<' ? text.find('>', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      cur.text += ch;
      ++i;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (!tag.empty() && tag[0] == '/') {
      std::string_view name = tag.substr(1);
      TagKind kind{};
      bool known = true;
      if (name == "color") kind = TagKind::Color;
      else if (name == "size") kind = TagKind::Size;
      else if (name == "b") kind = TagKind::Bold;
      else known = false;
      // Closes the innermost open tag of its kind (and whatever opened after it).
      for (size_t k = stack.size(); known && k-- > 0;) {
        if (stack[k].kind != kind) continue;
        flush();
        cur.color = stack[k].color;
        cur.size = stack[k].size;
        cur.bold = stack[k].bold;
        // Entry k goes too, along with those above it. If b was opened inside color, closing color
        // also ends the bold, and a later closing b finds nothing open and is shown as text.
        stack.resize(k);
        handled = true;
        break;
      }
    } else if (tag == "b") {
      flush();
      stack.push_back({TagKind::Bold, cur.color, cur.size, cur.bold});
      cur.bold = true;
      handled = true;
    } else if (tag.starts_with("color=")) {
      Color c;
      if (ParseHexColor(tag.substr(6), c)) {
        flush();
        stack.push_back({TagKind::Color, cur.color, cur.size, cur.bold});
        cur.color = c;
        handled = true;
      }
    } else if (tag.starts_with("size=")) {
      float s = 0;
      // Relative sizes build on the enclosing one: "+4" inside "+4" from 24 gives 32.
      if (ParseSize(tag.substr(5), cur.size, s)) {
        flush();
        stack.push_back({TagKind::Size, cur.color, cur.size, cur.bold});
        cur.size = s;
        handled = true;
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the opening bracket becomes text and the scan resumes right after it, so a valid tag
      // that starts before the same closing bracket is still recognised.
      cur.text += ch;
      ++i;
    }
  }
  flush();
  return runs;
}

}  // namespace engine
