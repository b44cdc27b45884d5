#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"

/// A sprite on a rectangle, or a plain colour when it has none.
///
/// - `Simple` stretches the sprite over the rectangle, or fits it inside with `PreserveAspect`.
/// - `Sliced` keeps the sprite's border (in sprite pixels) at its size times `BorderScale`, and stretches the middle:
///   a panel with rounded corners of any size. A border that does not fit shrinks evenly.
/// - `Filled` shows `FillAmount` (0..1) of the sprite, growing from one edge, or clockwise from the top for `Radial`.
///   Growing from an edge, a sprite with a border is sliced over the part shown, so a rounded bar keeps round ends.
/// Its preferred size is the sprite's size.
class Image : public Graphic, public LayoutSource {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class Fill { Horizontal, Vertical, Radial };

  const SpritePtr& GetSprite() const { return sprite; }
  void SetSprite(SpritePtr sprite);
  Type GetType() const { return type; }
  void SetType(Type value) { Set(type, value); }
  /// Left, bottom, right, top, in sprite pixels.
  Vec4 Border() const { return border; }
  void SetBorder(Vec4 value) { Set(border, value); }
  float BorderScale() const { return borderScale; }
  void SetBorderScale(float scale) { Set(borderScale, scale); }
  Fill FillMethod() const { return fill; }
  void SetFillMethod(Fill value) { Set(fill, value); }
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount) { Set(fillAmount, Clamp01(amount)); }
  /// Horizontal fills grow from the left unless this is set, vertical ones from the bottom.
  bool FillFromEnd() const { return fillFromEnd; }
  void SetFillFromEnd(bool on) { Set(fillFromEnd, on); }
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool on) { Set(preserveAspect, on); }
  /// Makes the rectangle the sprite's size.
  void SetNativeSize();

  void Build(std::vector<LocalQuad>& quads) override;
  bool KeepsItsQuads() const override { return true; }
  /// Where in its rectangle the sprite is drawn, in local units: all of it, or the part a fitted sprite fills.
  ::Rect DrawnArea() const;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    LookChanged();
  }
  ::Rect Fitted(::Rect area) const;
  void BuildSimple(std::vector<LocalQuad>& quads, ::Rect area) const;
  /// The nine pieces over `area`; with `clip`, only what of them lies inside it.
  void BuildSliced(std::vector<LocalQuad>& quads, ::Rect area, const ::Rect* clip = nullptr) const;
  void BuildFilled(std::vector<LocalQuad>& quads, ::Rect area) const;
  void BuildRadial(std::vector<LocalQuad>& quads, ::Rect area, ::Rect uv) const;
  ::Rect SpriteUv() const;

  SpritePtr sprite;
  Type type = Type::Simple;
  Vec4 border{0};
  float borderScale = 1;
  Fill fill = Fill::Horizontal;
  float fillAmount = 1;
  bool fillFromEnd = false;
  bool preserveAspect = false;
};
