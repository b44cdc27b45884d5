#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Math.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"

class Label;
struct SpecialOfferSaveData;
enum class IAP : int32_t;

// Small helpers on scene objects, vectors, numbers and texts.

namespace TransformExtensions {
inline void SetScale(Transform& transform, float scale) { transform.SetLocalScale(Vec3(scale)); }
inline void SetScaleX(Transform& transform, float scaleX) {
  transform.SetLocalScale(Vec3(scaleX, transform.LocalScale().y, transform.LocalScale().z));
}
}  // namespace TransformExtensions

/// The insets of a stretched rectangle: how far each edge stands in from where its anchors put it. Left and bottom
/// are the lower-left offset; right and top are the upper-right offset, negated.
namespace RectTransformExtensions {
inline void SetLeft(RectTransform& rect, float left) { rect.SetOffsetMin(Vec2(left, rect.OffsetMin().y)); }
inline void SetBottom(RectTransform& rect, float bottom) { rect.SetOffsetMin(Vec2(rect.OffsetMin().x, bottom)); }
inline void SetRight(RectTransform& rect, float right) { rect.SetOffsetMax(Vec2(-right, rect.OffsetMax().y)); }
inline void SetTop(RectTransform& rect, float top) { rect.SetOffsetMax(Vec2(rect.OffsetMax().x, -top)); }
/// All four insets at once.
inline void SetLeftTopRightBottom(RectTransform& rect, float left, float top, float right, float bottom) {
  rect.SetOffsetMin(Vec2(left, bottom));
  rect.SetOffsetMax(Vec2(-right, -top));
}

inline void SetPosX(RectTransform& rect, float posX) {
  rect.SetAnchoredPosition(Vec2(posX, rect.AnchoredPosition().y));
}
inline void SetPosY(RectTransform& rect, float posY) {
  rect.SetAnchoredPosition(Vec2(rect.AnchoredPosition().x, posY));
}
inline void SetPosXY(RectTransform& rect, float posX, float posY) { rect.SetAnchoredPosition(Vec2(posX, posY)); }

/// The size delta's x and y: the size itself where the anchors meet, the growth beyond them where they stretch.
inline void SetWidth(RectTransform& rect, float width) { rect.SetSizeDelta(Vec2(width, rect.SizeDelta().y)); }
inline void SetHeight(RectTransform& rect, float height) { rect.SetSizeDelta(Vec2(rect.SizeDelta().x, height)); }
inline void SetWidthHeight(RectTransform& rect, float width, float height) { rect.SetSizeDelta(Vec2(width, height)); }
/// The width and height as laid out.
inline float GetWidth(const RectTransform& rect) { return rect.Size().x; }
inline float GetHeight(const RectTransform& rect) { return rect.Size().y; }
inline void SetPosAndSize(RectTransform& rect, float posX, float posY, float width, float height) {
  SetPosXY(rect, posX, posY);
  SetWidthHeight(rect, width, height);
}

/// Anchors as fractions of the parent: left and bottom from the lower-left corner, right and top from the upper-right.
inline void SetLeftAnchorOffset(RectTransform& rect, float p) { rect.SetAnchorMin(Vec2(p, rect.AnchorMin().y)); }
inline void SetBottomAnchorOffset(RectTransform& rect, float p) { rect.SetAnchorMin(Vec2(rect.AnchorMin().x, p)); }
inline void SetRightAnchorOffset(RectTransform& rect, float p) { rect.SetAnchorMax(Vec2(1 - p, rect.AnchorMax().y)); }
inline void SetTopAnchorOffset(RectTransform& rect, float p) { rect.SetAnchorMax(Vec2(rect.AnchorMax().x, 1 - p)); }
inline void SetAnchorOffset(RectTransform& rect, float left, float top, float right, float bottom) {
  rect.SetAnchors(Vec2(left, bottom), Vec2(1 - right, 1 - top));
}
/// Fills the parent exactly, pivoted at the centre.
inline void SetStretchAnchorAll(RectTransform& rect) {
  rect.SetPivot(Vec2(0.5f));
  rect.SetAnchors(Vec2(0), Vec2(1));
  rect.SetAnchoredPosition(Vec2(0));
  rect.SetSizeDelta(Vec2(0));
}
}  // namespace RectTransformExtensions

namespace GameObjectExtensions {
/// The direct child of that name, made when there is none.
GameObject& GetOrAddChild(GameObject& parentGo, const std::string& childName);
inline GameObject* GetParent(const GameObject* child) { return child ? child->Parent() : nullptr; }
/// "Root/Panel/Title".
std::string GetGameObjectPath(const GameObject& self);
/// False for none or an object already going; otherwise destroys it at the frame's end.
bool Destroy(GameObject* self);
}  // namespace GameObjectExtensions

namespace PlexaExtensions {
/// The mask has the bit of `layer`, taken modulo 32.
inline bool Contains(uint32_t mask, int layer) { return (mask >> (static_cast<unsigned>(layer) % 32) & 1) != 0; }
/// Whether the camera draws the layer, taken modulo 32.
inline bool IsLayerRendered(const Camera& camera, int layer) { return Contains(camera.layerMask, layer); }
inline void SetLayerRendered(Camera& camera, int layer, bool rendered) {
  const uint32_t bit = 1u << (static_cast<unsigned>(layer) % 32);
  camera.layerMask = rendered ? camera.layerMask | bit : camera.layerMask & ~bit;
}
}  // namespace PlexaExtensions

namespace VectorExtensions {
inline Vec3 ToVector3(Vec2 v) { return Vec3(v, 0); }
/// The point of the line through `linePnt` along `lineDir` closest to `pnt`.
Vec3 NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt);
/// Degrees from `p1` towards `p2`.
float Angle(Vec2 p1, Vec2 p2);
/// The point at `angle` degrees (clamped to 0..360) on a circle of `radius`.
Vec2 OnUnitCircle(float angle, float radius);
inline bool DistanceGreaterThan(Vec3 p1, Vec3 p2, float distance) {
  const Vec3 d = p1 - p2;
  return glm::dot(d, d) > distance * distance;
}
}  // namespace VectorExtensions

namespace MathExtensions {
/// Not clamped.
inline float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin, float newRangeMax) {
  return (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin) + newRangeMin;
}
/// Clamped to the new range; the new low end when the old range is empty.
inline float Remap(float input, float oldLow, float oldHigh, float newLow, float newHigh) {
  const float t = oldLow == oldHigh ? 0 : Clamp01((input - oldLow) / (oldHigh - oldLow));
  return newLow + (newHigh - newLow) * t;
}
inline bool isZero(double value) { return std::abs(value) < 1e-10; }
}  // namespace MathExtensions

namespace DateTimeExtensions {
/// The two unix times fall on the same UTC calendar day.
inline bool SameDay(double date, double compare) {
  constexpr double DAY = 86400;
  return std::floor(date / DAY) == std::floor(compare / DAY);
}
}  // namespace DateTimeExtensions

namespace StringExtensions {
bool IsNullOrWhitespace(std::string_view text);
}

namespace ListExtensions {
template <class T>
void AddIfDoesNotContain(std::vector<T>& list, const T& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}
}  // namespace ListExtensions

namespace ExtensionMethods {
/// The zero-width space, U+200B.
inline constexpr char32_t zeroWidthCharacter = 8203;
/// Trims white space and cuts at the first zero-width space, for text typed into the account fields.
std::string FormatStringForPlayfab(std::string_view inputString);
/// The first running special offer of `offerList` (the save's `currentSpecialOffers`) sold as `iapToFind`, or none.
SpecialOfferSaveData* GetSpecialOfferSaveDataForIAP(std::vector<SpecialOfferSaveData>& offerList, IAP iapToFind);
}  // namespace ExtensionMethods

namespace TextTweenExtensions {
enum class CountModeFormatter : int32_t { SimpleCount = 0, StartValueOutOfEndValue = 1, PercentCount = 2 };
/// The text of a counting number: "7", "7/10" or "7%", the value rounded with halves to even.
std::string FormatCount(float currentValue, float totalValue, CountModeFormatter countModeFormatter);
/// Counts the label's number from `startValue` to `endValue` over `duration` game seconds, writing each step through
/// `FormatCount`. The tween belongs to the label and dies with it.
TweenId DOCount(Label& target, float startValue, float endValue, float totalValue, double duration,
                CountModeFormatter countModeFormatter);
/// The same into the parameter `param` of the label's term, which is translated again at each step.
TweenId DOCount(Label& target, const std::string& param, float startValue, float endValue, float totalValue,
                double duration, CountModeFormatter countModeFormatter);
}  // namespace TextTweenExtensions
