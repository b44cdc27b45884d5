#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class AudioSource;
class BlockData;
class Button;
class ChestDrops;
class ChestEntity;
class GameObject;
class Image;
class Label;
class RenderImage;
class UIChestRewardItem;
class UIGridLayout;
class UILayoutRebuilder;
class psChest;

/// The opening scene of one chest: it falls in, a tap throws its lid open in a flash of light and a burst of the blocks
/// it holds, each further tap pulls out one reward with a few more blocks and flies it into the grid (or one tap on
/// "Open all" pulls out the rest), and the tap after the last sends the rewards to where they are kept, ends the scene
/// and opens the next pending chest. Everything shown was already paid; the scene only empties the shared drop result
/// as it shows it.
///
/// It draws on a canvas above every screen, tutorial overlay and the click blocker, so that its taps come first. Its
/// parts stand on one card laid out for the shape of the space it fills: upright, the chest above the grid; sideways,
/// the chest beside it. The card is scaled to fit that space, so its text keeps its size against the screen.
class ChestAnimationNew : public Component {
 public:
  /// The sorting order of the scene's canvas: above the click blocker.
  static constexpr int CanvasOrder = 1100;
  /// Wait before the last reward's dimming starts.
  static constexpr float DELAY_BETWEEN_ITEMS = 0.5f;
  /// Base tween time of a reward, and that of a highlighted one.
  static constexpr float ANIM_SPEED = 0.5f;
  static constexpr float ANIM_STALL_SPEED = 1.5f;
  /// How long a highlighted reward holds the taps.
  static constexpr float ANIM_HIGHLIGHT_WAIT = 1.0f;
  /// The fall-in.
  static constexpr float INTRO_SECONDS = 0.6f;
  /// The lid flying open, and the time between two rewards when the rest come out at once.
  static constexpr float LID_SECONDS = 0.3f;
  /// Blocks a second from each of the stage's emitters while the lid flies open, after the one each throws at once.
  static constexpr int OPEN_BLOCK_RATE = 8;
  static constexpr float REVEAL_STEP_SECONDS = 0.2f;
  /// The tap that throws the lid open, and once everything is out the tap that ends the scene, is one that follows a
  /// pause of this many real seconds since the tap before it: a finger that goes on tapping as steadily as it tapped
  /// at the wall or at a boss neither opens the chest unseen nor leaves its result, and a tap made after looking
  /// does either at once.
  static constexpr double LEAVING_PAUSE = 0.4;
  /// Wait between the lid opening and the first reward.
  float DELAY_BEFORE_START_OPEN_CHEST = 0.4f;

  /// Called once the last chest of a chain has been shown.
  std::vector<Callback<>> Callback;

  bool IntroComplete = false;
  bool DropStarted = false;
  bool DropFinished = false;
  bool ShouldContinueToPulse = true;
  bool IsHighlightDrop = false;
  bool OpeningInProgress = false;

  void SetupWithChestData(ChestDrops& drops);
  /// This is the second of a doubled chest, which follows its first straight away: its name says so, and once the
  /// chain ends the player is told that the slot it came from already holds its next chest.
  void MarkAsTwin();
  /// The end of the fall-in.
  void ChestIntroComplete();
  /// The player's tap: opens the chest, shows the next reward, or ends the scene after the last.
  void OpenChest();
  /// Pulls out every reward still in the chest, one after another, each highlighted one holding the rest as long as
  /// a tap would wait for it.
  void RevealAll();
  /// Hands the chain on to the next pending chest, or ends it; then removes the scene.
  void EndChestAnimation();
  /// Rewards shown so far, oldest first.
  const std::vector<Ref<UIChestRewardItem>>& ShownItems() const { return spawned; }
  int32_t Shown() const { return static_cast<int32_t>(spawned.size()); }
  /// The lid has been thrown open.
  bool LidOpen() const { return lidOpen; }
  /// The stage whose blocks pour out of the chest; made with the scene's first need of it and gone with the scene.
  psChest* Blocks();
  /// The parts are laid out side by side, for a space wider than tall.
  bool Sideways() const { return sideways; }

  /// The parts the scene moves; `BuildChestStages` makes them.
  struct Parts {
    Ref<GameObject> chestStage, rewardStage;
    Ref<GameObject> chest, body, lid, inside, rays;
    Ref<GameObject> name, panel, glow;
    /// Where the rewards fly, the dimming, the flash and the tap hint.
    Ref<GameObject> canvasRoot;
    /// The chest's blocks as its stage films them, over the whole card behind the rewards.
    Ref<RenderImage> blocksView;
    Ref<Image> fadeGUIImage, flash;
    Ref<GameObject> tapOpenTut;
    Ref<GameObject> revealAll;
    Ref<UIGridLayout> layout;
    /// Lays the grid out at once whenever its cells or its place change, so that rewards aim at where cells are.
    Ref<UILayoutRebuilder> layoutRebuilder;
  };
  void Wire(const Parts& parts);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BeginDrops();
  void DropStep();
  void RevealNext();
  /// Takes the next reward out of the result into a new item; none when nothing is left. `highlight` tells whether it
  /// is one of the rare ones that hold the taps.
  UIChestRewardItem* TakeNextReward(bool& highlight);
  void EmitDrop(UIChestRewardItem& item, bool useStallTime, bool autoScaleOut);
  void SendToGrid(GameObject& item, int32_t cell, float delay);
  /// The last reward is out and the dimming done: the scene waits for the tap that ends it.
  void FinishDrops();
  void Pulse();
  void ThrowLidOpen();
  /// Throws the chest's blocks out of its mouth: each emitter's one cube, and then `rate` a second for a moment.
  void ThrowBlocks(int rate);
  /// Gives the stage's emitters the chest's kinds of block, taken in turn until each emitter has one.
  void PaintBlocks();
  /// Films the stage into the card's picture, with the blocks leaving from where the chest stands.
  void ShowBlocks();
  /// Where a reward lands in its cell of the grid, in the rewards' own space.
  Vec2 CellPosition(int32_t cell);
  /// Keeps a place in the grid for each reward the chest holds, so that the rows are balanced before the first lands.
  /// A place takes room in its row only once a reward is sent to it, so that each row's rewards stand centred.
  void ReserveCells(int32_t count);
  /// Opens the first `count` places of the grid; whether any was closed.
  bool OpenCells(int32_t count);
  /// The rewards already in the grid move to their cells, which the one just sent to its row has moved apart.
  void SpreadLanded(const GameObject& coming);
  /// The cell lies on a row after the first.
  bool OnLaterRow(int32_t cell);
  /// Sideways, moves the chest, its name and its hint aside to stand beside the grid.
  void StandBesideTheGrid();
  /// Lays the parts out for a space of `size` units and scales the card to fit it; rewards already in the grid move
  /// with it.
  void Arrange(Vec2 size);
  void ShowRevealAll(bool shown);
  void SendRewardsHome();
  void ResumePowerMeter();

  ChestDrops* m_drops = nullptr;
  /// The wait before the last reward's dimming, set as the first reward comes out.
  float m_currDelayBetweenItems = 0;
  int32_t m_dropIndex = 0;
  int32_t totalItems = 0;
  Ref<GameObject> m_prevEmit;
  int32_t prevCell = 0;
  bool prevHighlight = false;
  std::vector<Ref<UIChestRewardItem>> spawned;
  /// The kinds of block the chest holds, in the order it shows them.
  std::vector<const BlockData*> blockKinds;
  Ref<psChest> blocks;
  bool blocksMade = false;
  /// The cell of each reward shown, and whether it has been sent there.
  std::vector<int32_t> cells;
  Parts parts;
  /// One of the first chests ever opened, whose hints tell how the scene is played.
  bool newcomer = false;
  bool ended = false;
  bool lidOpen = false;
  bool revealing = false;
  bool sideways = false;
  /// Whether a reward has gone to the grid; until then a chest turned sideways stands in the middle of its card.
  bool gridInUse = false;
  bool powerPaused = false;
  /// Real time of the latest tap, heard or not.
  double lastTapAt = -1e300;
  /// The chest before this one in the chain showed a newcomer the hint.
  bool chainedNewcomer = false;
  /// This chest, or one before it in the chain, was the second of a doubled chest.
  bool followsATwin = false;
  /// The looping ambiance, borrowed from the audio manager for the scene's life.
  AudioSource* InterruptableAudioSource = nullptr;
  Vec2 arrangedFor{0};
};

/// Creates the opening scene of `chest` above every other screen.
GameObject& BuildChestOpenScene(const ChestEntity& chest);
/// The chest, its name, the rewards' grid and the dimming under `root`, which takes the scene's behaviour; the caller
/// decides what a tap does.
ChestAnimationNew& BuildChestStages(GameObject& root, const ChestEntity& chest);
