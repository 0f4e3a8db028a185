#pragma once
// The general value-fed element: editor templates say, for each kind of incoming value and each
// position among the templates of that kind, which label, slider or image the value drives.
// Overlay elements (flying icons, followers, banners) derive from it.
#include <map>
#include <vector>

#include "framework/core/AbstractBehaviour.h"
#include "framework/overlays/IUIElemExtension.h"

namespace engine {
class Image;
class Label;
class Slider;
}  // namespace engine

namespace zonehold {

class UIElemExtension : public AbstractBehaviour, public virtual IUIElemExtension {
 public:
  enum class TypeParamIn : int32_t { not_ = 0, Float = 1, Int = 2, String_text = 3, Sprite_img = 4, Color = 5 };
  enum class TypeChangeObject : int32_t { not_ = 0, TMP = 10, Slider = 20, Image = 30 };
  enum class TypeChangeTMP : int32_t { not_ = 0, text = 1, color = 2 };
  enum class TypeChangeSlider : int32_t { not_ = 0, value = 1 };
  enum class TypeChangeImage : int32_t { not_ = 0, sprite = 1, color = 2 };

  /// One template: the kind of value it takes and the target it drives.
  struct Shablon {
    TypeParamIn typeIn = TypeParamIn::not_;
    TypeChangeObject typeChangeObject = TypeChangeObject::not_;
    TypeChangeTMP typeChangeTMP = TypeChangeTMP::not_;
    engine::Label* myTMP = nullptr;
    TypeChangeSlider typeChangeSlider = TypeChangeSlider::not_;
    engine::Slider* mySlider = nullptr;
    TypeChangeImage typeChangeImage = TypeChangeImage::not_;
    engine::Image* myImage = nullptr;
  };

  /// Editor data.
  std::vector<Shablon> shablonS;
  /// Template indices by kind, in array order (filled by Init); an update's position indexes this.
  std::map<TypeParamIn, std::vector<size_t>> dictionary_TypeParamIn_ListShablon;

  /// Files every template under its kind. Subclasses call this first in their own Init.
  void Init() override;
  /// Each update does nothing when its kind has no template at `indexParam` (at or past the
  /// count); a negative position or a target that does not take the value's kind throws
  /// std::out_of_range; a template whose target is not set throws std::logic_error.
  void UpdateParam(float float1, int indexParam) override;
  void UpdateParam(int32_t int1, int indexParam) override;
  void UpdateParam(const std::string& string1, int indexParam) override;
  void UpdateParam(const engine::Sprite& sprite1, int indexParam) override;
  void UpdateParam(engine::Color color1, int indexParam) override;

 private:
  /// The template at `indexParam` among those of `kind`, or null when there is none.
  const Shablon* Find(TypeParamIn kind, int indexParam) const;
  engine::Label& Label(const Shablon& s) const;
  engine::Image& Image(const Shablon& s) const;
  [[noreturn]] void Unfit(const char* value, const Shablon& s) const;
};

}  // namespace zonehold
