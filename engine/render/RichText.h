#pragma once
// The rich-text subset of labels: <color=#rrggbb> (or #rrggbbaa, or a common name such as green), <size=N>
// (or +N / -N from the current size), <b>, each closed by its
// </...> tag and nestable. A tag that is not one of these, is malformed, or closes nothing that is open
// is shown as text. With rich text off the whole text is one run shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A stretch of text drawn with one colour, size and weight.
struct TextRun {
  std::string text;
  Color color;
  float size = 24;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

/// Splits `text` into runs, starting from the base colour, size and weight. Adjacent runs with
/// the same look are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool bold, bool richText);

}  // namespace engine
