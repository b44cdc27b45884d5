#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class BlockData;
class Image;
class RectTransform;

/// Gained items fly into the menu button where they are kept and shrink away there with a sound; a run of blocks
/// broken at once reports itself as a short kill-feed line beside the play area. Pictures and lines come from pools.
/// Lives on its own canvas over the menu bar.
class InventoryPop : public Component {
 public:
  static constexpr int BUTTONINDEX_INVENTORY = 0, BUTTONINDEX_STORE = 1, BUTTONINDEX_EQUIP = 2, BUTTONINDEX_CHEST = 3,
                       BUTTONINDEX_MAP = 4, BUTTONINDEX_RUNIC = 5;
  /// The canvas's sorting order: just over the menu bar.
  static constexpr int CanvasOrder = 26;
  static inline const std::string PicturePool = "InventoryPop", KillfeedPool = "KillfeedPop";
  static inline const std::string PictureTemplate = "UI/Legacy/InventoryPopPicture",
                                  KillfeedTemplate = "UI/Legacy/KillfeedLine";

  /// Seconds a kill-feed line takes to fade in (a tenth) and out (0.42 of it), and the wait before it starts fading.
  static constexpr float killfeedTime = 3, killfeedDelay = 1;
  /// From its spawn until it has faded out, when the line's template sends it back to its pool.
  static constexpr float KillfeedLineSeconds = killfeedDelay + (0.71f + 0.42f) * killfeedTime;

  /// The button rectangles, by button index: inventory, store, equipment, chests, map, runic.
  std::array<Ref<RectTransform>, 6> tweenPopLocations;
  Ref<RectTransform> killfeedRoot, landscapeKillfeedRoot;

  /// `quantity` pictures of `image` drop into the button, half a second apart.
  void AddPopCanvas(const SpritePtr& image, int quantity, bool oversized, int buttonIndex);
  void AddPopWithDelay(const SpritePtr& image, float delay);
  /// A picture flies from `origin` (window pixels, y down) on `leaving` (none: the wall) to the button, then drops
  /// into it. Leaving a popup, it is seen over it the whole way; leaving what a popup covers, it stays under that.
  void TweenIntoPopCanvas(const SpritePtr& image, const Rect& origin, float speed, float delay, Ease easing,
                          int buttonIndex, const GameObject* leaving);
  /// A picture at `origin` (window pixels, y down) under `parent`, such as a popup, flies to the button in a second
  /// (whatever `speed` says) and shrinks to nothing there, from 0.85 s on, without dropping in.
  void TweenIntoPopCanvasWithTransform(const SpritePtr& sprite, const Rect& origin, GameObject& parent, float speed,
                                       float delay, Ease easing, int buttonIndex);
  /// A picture `startSize` units square flies from `origin` to `destination` (window pixels, y down) and goes back to
  /// its pool, and then `callback` runs. Returns the picture's rectangle, none when the pool gives no picture.
  RectTransform* TweenFromToCanvas(const SpritePtr& image, Vec2 origin, Vec2 destination, Vec2 startSize, float speed,
                                   float delay, Ease easing, Callback<> callback);
  /// This canvas's pixels to a unit.
  float CanvasScale() const;
  /// Shows one kill-feed line: the block's icon and "+" with the suffixed count.
  void TweenKillFeedPopCanvas(const BlockData& blockData, int64_t number);

  RectTransform& GetKillfeedRootForOrientation() const;
  /// Where `rect` lies on the window, as `TweenIntoPopCanvas` takes its origin: window pixels, y down.
  static Rect WindowRectOf(const RectTransform& rect);
  static void RegisterTemplates();

 protected:
  void Start() override;

 private:
  Image* GetCanvasPop();
  /// Where the button's rectangle lies on this canvas: its top-left corner and its size.
  Rect ButtonRect(int buttonIndex);
  /// The menu bar's buttons, once the bar is up.
  void FindButtons();
  Vec2 ToCanvas(Vec2 window) const;
  Routine KillFeed(const BlockData* blockData, int64_t number);
  Routine PopAfter(SpritePtr image, float delay);
};
