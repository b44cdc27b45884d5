#pragma once

#include <vector>

#include "engine/canvas/Graphic.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class LayoutElement;
class RectTransform;

/// Behaviours that fit a part to the screen's orientation and the layout around it.

/// Stretches a rectangle over a share of its parent that depends on the orientation, and shows it only in the
/// orientations it is meant for; checked at start and on every resize. Centred, it keeps the size the anchors gave it
/// but sits in the middle of its parent.
class UILandscapeScaler : public Component {
 public:
  /// Anchors and flags for one use, shared by all scalers that name it.
  struct Setting {
    Vec2 landscapeMinAnchor{0}, landscapeMaxAnchor{1};
    Vec2 portraitMinAnchor{0}, portraitMaxAnchor{1};
    bool activeLandscape = true, activePortrait = true;
    bool shouldCenterScreen = false;
  };

  /// Its own rectangle when none.
  Ref<RectTransform> rt;
  Setting own;
  bool doResize = true;
  /// Read in place of `own` when set.
  const Setting* landscapeScalerSettingEntity = nullptr;

  void Apply();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Switches a layout element between authored sizes by id, at once or tweened: the ability buttons take their upright
/// or sideways size through it.
class UISetLayoutElementConfig : public Component {
 public:
  struct UILayoutConfig {
    int layoutID = 0;
    bool minWidth = false;
    float minWidthFloat = 0;
    bool minHeight = false;
    float minHeightFloat = 0;
    bool prefWidth = false;
    float preferredWidthFloat = 0;
    bool prefHeight = false;
    float preferredHeightFloat = 0;
    bool flexWidth = false;
    float flexibleWidthFloat = 0;
    bool flexHeight = false;
    float flexibleHeightFloat = 0;
    bool withTween = false;
    float tweenDuration = 0.25f;
  };

  Ref<LayoutElement> target;
  std::vector<UILayoutConfig> layoutConfigs;

  /// The first configuration of that id; nothing when none has it.
  void SetLayoutConfig(int id);
};

/// Sets a rectangle's width, keeping its height: the status bubble folds and opens through it.
class UIRectHelper : public Component {
 public:
  Ref<RectTransform> rectTransformTarget;
  void ChangeRectWidth(float value);
};

/// Makes a rectangle fill its parent across, up, or both, when started: for a template, such as the confetti, that
/// covers whatever it is dropped into.
class UIResetAnchors : public Component {
 public:
  Ref<RectTransform> rectTransform;
  bool resetX = false;
  bool resetY = false;

 protected:
  void Start() override;
};

/// Lays a rectangle out now, or asks for it at the next layout pass: for a list or grid whose rows have just changed
/// and must be placed before anything reads their positions.
class UILayoutRebuilder : public Component {
 public:
  Ref<RectTransform> target;

  void ForceRebuildTargetLayout();
  void ForceRebuildParameterLayout(RectTransform& rect);
  void MarkTargetForRebuild();
  void MarkParameterLayout(RectTransform& rect);
};

/// An invisible graphic that takes taps: placed over an area that must catch them without a picture. It draws nothing,
/// so it costs the renderer nothing.
class UITouchable : public Graphic {
 public:
  void Build(std::vector<LocalQuad>&) override {}
  bool KeepsItsQuads() const override { return true; }
};
