/*
 * Makes the child objects that the kit's builders put together, and sets their looks, sizes and
 * click sound. The makers go through MakePart, so a part hangs under its parent from the start.
 * Labels, pictures and glows take no raycasts, which leaves taps to the button they lie on.
 * ShowPicture and ShowGlow can be called again on the same image whenever its picture changes.
 */
#include "ui/kit/Parts.h"

#include <algorithm>

#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Layout.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {
constexpr const char* CLICK = "click";
}  // namespace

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

Image& MakeGlow(GameObject& parent) {
  GameObject& object = MakePart(parent, "Glow");
  Image& image = object.AddComponent<Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  object.SetActive(false);
  return image;
}

void ShowGlow(Image& glow, std::string_view picture, std::optional<Color> color) {
  // Both a colour and a picture are needed; returning early also keeps an empty id from Art::Get.
  const bool shown = color && !picture.empty();
  glow.Object().SetActive(shown);
  if (!shown) return;
  // The halo is larger than its picture by its reach on every side; scaled up by as much about its centre, it is
  // shown at the picture's own scale and its band lies just outside the picture.
  const Vec2 size = Art::Get(picture)->Size();
  const float side = std::max(size.x, size.y);
  const float reach = static_cast<float>(2 * Art::HALO_REACH * Art::Recipes().PixelSize(picture));
  // The reach already counts both sides. A picture 100 by 60 with a reach of 20 gives (100 + 20) /
  // 100 = 1.2; one of no size keeps scale 1 rather than divide by zero.
  const float scale = side > 0 ? (side + reach) / side : 1;
  glow.SetSprite(Art::Halo(picture));
  glow.SetColor(*color);
  glow.GetTransform().SetLocalScale(Vec3(scale, scale, 1));
}

SpritePtr PictureOf(std::string_view picture) { return picture.empty() ? nullptr : Art::Get(picture); }

Image& MakePicture(GameObject& parent, std::string_view picture) {
  GameObject& object = MakePart(parent, "Picture");
  Image& image = object.AddComponent<Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  ShowPicture(image, picture);
  return image;
}

void ShowPicture(Image& image, std::string_view picture) {
  image.SetSprite(PictureOf(picture));
  // An image with no sprite would draw a plain square.
  if (picture.empty()) {
    image.SetColor(Color::Clear);
  } else if (image.GetColor() == Color::Clear) {
    // Clear is the mark left by the branch above, so an image tinted before it was emptied comes
    // back white, not in its old tint.
    image.SetColor(Color::White);
  }
}

void Fix(GameObject& object, Vec2 preferred, Vec2 flexible) {
  // An element already there is reused, so a later call, as when the menu bar turns, replaces the
  // sizes.
  auto& element = object.GetOrAddComponent<LayoutElement>();
  element.SetPreferredSize(preferred);
  element.SetMinSize(preferred);
  element.SetFlexibleSize(flexible);
}

void PictureAlone(Button& button) {
  GameObject& part = button.Object();
  if (GameObject* caption = part.Find("Caption")) caption->SetActive(false);
  if (auto* face = part.GetComponent<HorizontalLayoutGroup>()) {
    Padding edge = face->GetPadding();
    const float picture = part.ChildCount() > 0 ? Layout::Sizes(part.Child(0), 0).preferred : 0;
    // Half the width left over goes to each side: were the target 90 and the picture 44, (90 - 44)
    // / 2 = 23. A picture wider than the target gets 0, not a negative margin.
    edge.left = edge.right = std::max(0, static_cast<int>((Selectable::MinimumTarget - picture) / 2));
    face->SetPadding(edge);
  }
  Fix(part, Vec2(Selectable::MinimumTarget), {0, 0});
}

void PlayClick() { Sounds::Play(CLICK); }

void ClickSound(Button& button) {
  // The sound behaviour is reused, but the subscription below is added on each call, so call this
  // once per button.
  auto& sound = button.Object().GetOrAddComponent<UIPlaySound>();
  sound.clip = CLICK;
  button.OnClick += {sound, &UIPlaySound::PlaySound};
}

}  // namespace kit
