/*
 * Finds, names and destroys scene objects, does small vector geometry, cleans typed text, looks up
 * a saved offer and animates counting labels. The helpers keep no state between calls. Both
 * `DOCount` overloads pass every tween step through `FormatCount`, so a plain label and a term
 * parameter show a count in the same way.
 */
#include "foundation/Extensions.h"

#include <cctype>

#include "economy/RewardData.h"
#include "engine/canvas/Label.h"

GameObject& GameObjectExtensions::GetOrAddChild(GameObject& parentGo, const std::string& childName) {
  // Only direct children are compared, and the first match wins when several share the name.
  for (GameObject* child : parentGo.Children()) {
    if (child->Name() == childName) return *child;
  }
  return GameObject::Create(childName, &parentGo);
}

std::string GameObjectExtensions::GetGameObjectPath(const GameObject& self) {
  std::string path = self.Name();
  for (const GameObject* at = self.Parent(); at; at = at->Parent()) path = at->Name() + "/" + path;
  return path;
}

bool GameObjectExtensions::Destroy(GameObject* self) {
  // An object that is already doomed gives false, so true marks the call that really started the
  // destruction.
  if (!self || self->IsDoomed()) return false;
  ::Destroy(*self);
  return true;
}

Vec3 VectorExtensions::NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt) {
  const float length = glm::length(lineDir);
  // Dividing by a length near zero would give infinities or NaN. With a zero direction the
  // projection vanishes and the result is `linePnt`.
  const Vec3 dir = length > 0.00001f ? lineDir / length : Vec3(0);
  // The line has no ends, so a negative dot product lands behind `linePnt`. With `linePnt`
  // (1,0,0), `lineDir` (0,2,0) and `pnt` (4,5,0) the dot product is 5 and the result (1,5,0).
  return linePnt + glm::dot(pnt - linePnt, dir) * dir;
}

// The result lies between -180 and 180: from (0,0) to (0,-3) it is -90.
float VectorExtensions::Angle(Vec2 p1, Vec2 p2) { return glm::degrees(std::atan2(p2.y - p1.y, p2.x - p1.x)); }

Vec2 VectorExtensions::OnUnitCircle(float angle, float radius) {
  // The angle is clamped, not wrapped: 450 gives the same point as 360, and -90 the same as 0.
  const float radians = std::clamp(angle, 0.0f, 360.0f) * (3.1415927f / 180);
  return Vec2(std::cos(radians), std::sin(radians)) * radius;
}

bool StringExtensions::IsNullOrWhitespace(std::string_view text) {
  // Empty text counts as blank. The letter is taken as unsigned because `std::isspace` is
  // undefined for negative values, which UTF-8 bytes can be in a signed char.
  return std::ranges::all_of(text, [](unsigned char letter) { return std::isspace(letter) != 0; });
}

std::string ExtensionMethods::FormatStringForPlayfab(std::string_view inputString) {
  constexpr std::string_view ZERO_WIDTH_SPACE = "\xE2\x80\x8B";  // zeroWidthCharacter in UTF-8
  const auto isSpace = [](unsigned char letter) { return std::isspace(letter) != 0; };
  while (!inputString.empty() && isSpace(inputString.front())) inputString.remove_prefix(1);
  while (!inputString.empty() && isSpace(inputString.back())) inputString.remove_suffix(1);
  // Without a zero-width space `find` gives `npos`, and `substr` then keeps the whole text.
  return std::string(inputString.substr(0, inputString.find(ZERO_WIDTH_SPACE)));
}

TweenId TextTweenExtensions::DOCount(Label& target, float startValue, float endValue, float totalValue, double duration,
                                     CountModeFormatter countModeFormatter) {
  Ref<Label> label = target;
  return Tweens::Number(target, startValue, endValue, duration, [label, totalValue, countModeFormatter](float value) {
    label->SetText(FormatCount(value, totalValue, countModeFormatter));
  });
}

TweenId TextTweenExtensions::DOCount(Label& target, const std::string& param, float startValue, float endValue,
                                     float totalValue, double duration, CountModeFormatter countModeFormatter) {
  Ref<Label> label = target;
  return Tweens::Number(target, startValue, endValue, duration,
                        [label, param, totalValue, countModeFormatter](float value) {
                          label->SetParameter(param, FormatCount(value, totalValue, countModeFormatter));
                        });
}

std::string TextTweenExtensions::FormatCount(float currentValue, float totalValue,
                                             CountModeFormatter countModeFormatter) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const int64_t n = ToLong(RoundToEven(currentValue));
  switch (countModeFormatter) {
    case CountModeFormatter::SimpleCount:
      return std::to_string(n);
    case CountModeFormatter::StartValueOutOfEndValue:
      // Only the current value is rounded; the total is written as the float it is, so 7.4 of 10.5
      // reads "7 / 10.5".
      return fmt::format("{} / {}", n, totalValue);
    case CountModeFormatter::PercentCount:
      // `totalValue` plays no part here, so the counted value must already be a percentage.
      return fmt::format("{}%", n);
  }
  return "";
}

SpecialOfferSaveData* ExtensionMethods::GetSpecialOfferSaveDataForIAP(std::vector<SpecialOfferSaveData>& offerList,
                                                                      IAP iapToFind) {
  for (SpecialOfferSaveData& offer : offerList) {
    // The pointer leads into the caller's vector and holds only until that vector reallocates or
    // erases the offer.
    if (offer.SpecialOfferIAP == static_cast<int32_t>(iapToFind)) return &offer;
  }
  return nullptr;
}
