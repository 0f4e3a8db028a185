/*
 * Feeds typed values into the label, slider or image chosen by editor templates. Init groups
 * template indices by the kind of value they take, and each update overload asks Find for the
 * template at its position within its own kind. The overload then matches both the target and its
 * property before it writes. Until Init has run there is nothing to find, so updates have no
 * effect.
 */
#include "framework/overlays/UIElemExtension.h"

#include <stdexcept>

#include "engine/ui/Graphic.h"
#include "engine/ui/Controls.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

void UIElemExtension::Init() {
  // Run once, after the templates are final: indices are appended and point into shablonS.
  // Templates Float, Int, Float give Float {0, 2} and Int {1}, so a float sent to position 1
  // drives shablonS[2].
  for (size_t i = 0; i < shablonS.size(); ++i) dictionary_TypeParamIn_ListShablon[shablonS[i].typeIn].push_back(i);
}

const UIElemExtension::Shablon* UIElemExtension::Find(TypeParamIn kind, int indexParam) const {
  auto it = dictionary_TypeParamIn_ListShablon.find(kind);
  if (it == dictionary_TypeParamIn_ListShablon.end()) return nullptr;
  // Must precede the cast below: -1 as size_t is huge and would pass for a position past the end.
  // A kind without templates has already returned null, whatever the position.
  if (indexParam < 0)
    throw std::out_of_range(Path() + ": negative value position " + std::to_string(indexParam));
  if (static_cast<size_t>(indexParam) >= it->second.size()) return nullptr;
  return &shablonS[it->second[indexParam]];
}

engine::Label& UIElemExtension::Label(const Shablon& s) const {
  if (!s.myTMP) throw std::logic_error(Path() + ": a label template has no label");
  return *s.myTMP;
}

engine::Image& UIElemExtension::Image(const Shablon& s) const {
  if (!s.myImage) throw std::logic_error(Path() + ": an image template has no image");
  return *s.myImage;
}

void UIElemExtension::Unfit(const char* value, const Shablon& s) const {
  throw std::out_of_range(Path() + ": a " + value + " cannot drive target kind " +
                          std::to_string(static_cast<int>(s.typeChangeObject)));
}

void UIElemExtension::UpdateParam(float float1, int indexParam) {
  const Shablon* s = Find(TypeParamIn::Float, indexParam);
  if (!s) return;
  if (s->typeChangeObject == TypeChangeObject::TMP && s->typeChangeTMP == TypeChangeTMP::text) {
    Label(*s).SetText(NumberFormat::Fixed(float1, 2));  // fixed point, two decimals by default
  } else if (s->typeChangeObject == TypeChangeObject::TMP && s->typeChangeTMP == TypeChangeTMP::color) {
    // A float sent to a colour property changes the alpha alone; the colour overload replaces the
    // whole colour.
    Label(*s).SetAlpha(float1);
  } else if (s->typeChangeObject == TypeChangeObject::Slider && s->typeChangeSlider == TypeChangeSlider::value) {
    if (!s->mySlider) throw std::logic_error(Path() + ": a slider template has no slider");
    s->mySlider->SetValue(float1);
  } else if (s->typeChangeObject == TypeChangeObject::Image && s->typeChangeImage == TypeChangeImage::color) {
    Image(*s).SetAlpha(float1);
  } else {
    Unfit("float", *s);
  }
}

void UIElemExtension::UpdateParam(int32_t int1, int indexParam) {
  // The argument's type picks the template list: a literal 5 looks among the Int templates, 5.0f
  // among the Float ones.
  const Shablon* s = Find(TypeParamIn::Int, indexParam);
  if (!s) return;
  if (s->typeChangeObject == TypeChangeObject::TMP && s->typeChangeTMP == TypeChangeTMP::text)
    Label(*s).SetText(std::to_string(int1));
  else
    Unfit("integer", *s);
}

void UIElemExtension::UpdateParam(const std::string& string1, int indexParam) {
  const Shablon* s = Find(TypeParamIn::String_text, indexParam);
  if (!s) return;
  if (s->typeChangeObject == TypeChangeObject::TMP && s->typeChangeTMP == TypeChangeTMP::text)
    Label(*s).SetText(string1);
  else
    Unfit("text", *s);
}

void UIElemExtension::UpdateParam(const engine::Sprite& sprite1, int indexParam) {
  const Shablon* s = Find(TypeParamIn::Sprite_img, indexParam);
  if (!s) return;
  if (s->typeChangeObject == TypeChangeObject::Image && s->typeChangeImage == TypeChangeImage::sprite)
    Image(*s).SetSprite(sprite1);
  else
    Unfit("picture", *s);
}

void UIElemExtension::UpdateParam(engine::Color color1, int indexParam) {
  const Shablon* s = Find(TypeParamIn::Color, indexParam);
  if (!s) return;
  // A text property does not match here, so such a template ends in Unfit even though it has a
  // label.
  if (s->typeChangeObject == TypeChangeObject::TMP && s->typeChangeTMP == TypeChangeTMP::color)
    Label(*s).SetColor(color1);
  else if (s->typeChangeObject == TypeChangeObject::Image && s->typeChangeImage == TypeChangeImage::color)
    Image(*s).SetColor(color1);
  else
    Unfit("colour", *s);
}

}  // namespace zonehold
