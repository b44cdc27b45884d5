#pragma once

#include <vector>

#include "engine/canvas/RectTransform.h"

class CanvasScaler;

/// A surface of interface objects. A root canvas covers the screen: its rectangle is the screen's size in canvas units,
/// from the bottom left, y up. A canvas under another is nested: it draws with its parent unless it sorts itself.
///
/// Disabling the component (not the object) stops the canvas and everything under it from drawing, while its objects
/// stay active and keep their state and layout. Hit tests reach its graphics only while it also has an enabled
/// `CanvasRaycaster`.
class Canvas : public Component {
 public:
  /// Canvases that sort themselves draw from the lowest order up; equal orders keep the order they were made in.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }
  /// A nested canvas that overrides sorting draws at its own order, apart from its parent.
  bool OverrideSorting() const { return overrideSorting; }
  void SetOverrideSorting(bool on) { overrideSorting = on; }

  bool IsRoot() const;
  /// The canvas this one draws with: itself when it is a root or overrides sorting.
  Canvas& SortingCanvas();
  /// The order it draws at, inherited from its sorting canvas.
  int EffectiveOrder() { return SortingCanvas().sortingOrder; }
  /// Canvas units to screen pixels; 1 unless a `CanvasScaler` says otherwise.
  float ScaleFactor() const;
  /// It and every canvas above it are enabled and active, so it draws.
  bool IsShown() const;

  RectTransform& Rect() const;
  /// Counts up as canvases are made; breaks ties of order.
  long Sequence() const { return sequence; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Canvases;

  /// The highest canvas from this one up, whose scaler sets the scale.
  const Canvas& RootCanvas() const;

  int sortingOrder = 0;
  bool overrideSorting = false;
  long sequence = 0;
  // Asked for at every text measure; the answer holds while the tree keeps its shape.
  mutable const Canvas* knownRoot = nullptr;
  mutable uint64_t knownRootShape = UINT64_MAX;
  // The scaler on this canvas, looked for again only when the tree changes shape: every label asks for the scale
  // every frame.
  mutable const CanvasScaler* knownScaler = nullptr;
  mutable uint64_t knownScalerShape = UINT64_MAX;
  // Its rectangle, which the layout asks for every frame: an object holds one for as long as it lasts.
  mutable Ref<RectTransform> knownRect;
};

/// Scales a root canvas so that screens drawn for a reference size fit the real one.
///
/// The scale is the width ratio raised to (1 - match) times the height ratio raised to match: 0 follows the width,
/// 1 the height, 0.5 their geometric mean. Without a scaler a canvas unit is a pixel.
class CanvasScaler : public Component {
 public:
  Vec2 ReferenceSize() const { return referenceSize; }
  void SetReferenceSize(Vec2 size) { referenceSize = size; }
  float Match() const { return match; }
  void SetMatch(float widthOrHeight) { match = widthOrHeight; }

  /// The scale for a screen of that many pixels.
  float ScaleFor(Vec2 screen) const;

 private:
  Vec2 referenceSize{540, 960};
  float match = 0;
};

/// Fades, and stops interaction with, everything under its object.
class CanvasGroup : public Component {
 public:
  ~CanvasGroup() override;

  /// Multiplies the alpha of every graphic below.
  float Alpha() const { return alpha; }
  void SetAlpha(float alpha) { this->alpha = alpha; }
  /// Off: controls below take no presses, though they still block hits.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  /// Off: hit tests pass through everything below.
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
  /// On: groups above this one do not apply below it.
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups = on; }

  /// The combined effect of the groups over `object`.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Over(const GameObject& object);
  /// `Over(object).interactable`, for what asks it of its controls on every frame: only the few groups switched off
  /// are looked at, and the parents' parts only when one of them stands over `object`.
  static bool LetPressesThrough(const GameObject& object);

 private:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// Lets hit tests reach the graphics of the canvas on its object. Switching it off makes that canvas deaf to presses
/// and lets them through to whatever lies below.
class CanvasRaycaster : public Component {};

/// Cuts off what is drawn below its object at the edges of its rectangle, and keeps hits outside it from landing. Clips
/// are axis-aligned on screen.
class RectClip : public Component {
 public:
  /// Extends the clip beyond the rectangle, in canvas units: left, bottom, right, top.
  Vec4 Padding() const { return padding; }
  void SetPadding(Vec4 padding) { this->padding = padding; }

 private:
  Vec4 padding{0};
};
