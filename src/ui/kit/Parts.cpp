#include "ui/kit/Parts.h"

#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Layout.h"
#include "ui/kit/Theme.h"

namespace kit {

GameObject& MakePart(GameObject& parent, std::string name) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  RectOf(object);
  return object;
}

Label& MakeLabel(GameObject& parent, std::string name, const Words& words, const TextStyle& style) {
  GameObject& object = MakePart(parent, std::move(name));
  Label& label = object.AddComponent<Label>();
  label.SetStyle(style);
  label.SetRaycastTarget(false);
  words.ShowOn(label);
  return label;
}

Button& MakeInfoButton(GameObject& parent, Callback<> onClick) {
  GameObject& info = MakePart(parent, "Info");
  Fix(info, Vec2(Selectable::MinimumTarget), {0, 0});
  Theme::Paint(info.AddComponent<Image>(), Theme::Disc(), Theme::Of(Tone::Card));
  Label& mark = MakeLabel(info, "Mark", "UI/Info", Theme::Text(TextRole::Title, Tone::Muted));
  RectOf(mark.Object()).Fill();
  auto& button = info.AddComponent<Button>();
  button.OnClick += std::move(onClick);
  return button;
}

SpritePtr PictureOf(std::string_view picture) { return picture.empty() ? nullptr : Art::Get(picture); }

Image& MakePicture(GameObject& parent, std::string_view picture) {
  GameObject& object = MakePart(parent, "Picture");
  Image& image = object.AddComponent<Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  image.SetSprite(PictureOf(picture));
  if (picture.empty()) image.SetColor(Color::Clear);
  return image;
}

void Fix(GameObject& object, Vec2 preferred, Vec2 flexible) {
  auto& element = object.GetOrAddComponent<LayoutElement>();
  element.SetPreferredSize(preferred);
  element.SetMinSize(preferred);
  element.SetFlexibleSize(flexible);
}

void PlayClick() { Sounds::Play("click"); }

}  // namespace kit
