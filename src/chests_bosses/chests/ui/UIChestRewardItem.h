#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "foundation/ResourceManager.h"

class Ability;
struct ArtifactData;
class BlockData;
class GameObject;
class ItemDefinition;
class Image;
class Label;
class PPSItem;
class PickaxeData;

/// One reward as the opening scene shows it: a picture, a count, a name, a glow for the rare ones and a "new" mark.
/// Each setter also picks the sound that the scene plays when the reward comes out, and the counter it flies to
/// when the scene is over.
class UIChestRewardItem : public Component {
 public:
  /// The card: the count in its top corner, the picture, and the name on up to two lines under it; a name that needs a
  /// third line takes it from the picture.
  static constexpr Vec2 CardSize{96, 132};
  static constexpr float CountHeight = 24, PictureSide = 52, NameHeight = 50, Inset = 4;

  /// The sound the scene plays for this reward.
  AudioLabel audioLabel = AudioLabel::ChestItem;
  /// The counter (`kit::Counter`) of where the reward is kept; empty when it is kept nowhere on screen.
  std::string keptIn;

  void SetForBlockId(const BlockData& block, int32_t count, bool forceRare);
  void SetPPSItem(const PPSItem& item);
  void SetPPSItemWithCount(const PPSItem& item, int32_t count);
  void SetPickaxe(const PickaxeData& pickaxe);
  /// `count` cards of `ability`; it glows and wears the "new" mark when these cards unlocked it.
  void SetAbility(const Ability& ability, int32_t count);
  void SetForSkillPoint(int32_t count);
  void SetForEnderPearl(int32_t count);
  void SetForRunic(int32_t count);
  void SetForArtifact(const ArtifactData& artifact);
  void SetItemDefinition(const ItemDefinition& item);
  void SetEggBundle(int32_t count);
  /// The winter visitor is back at once: the VorOre builder's wait is over.
  void SetForVisitor();

  /// The ability was unlocked by exactly these cards (or these and the one it started with).
  static bool IsNewAbility(const Ability& ability, int32_t count);
  std::string NameText() const;
  std::string CountText() const;
  const SpritePtr& Picture() const;
  /// The rarity's colour round the card, while it wears one.
  std::optional<Color> GlowColor() const;

  void Wire(Image& icon, Label& count, Label& name, GameObject& glow, GameObject& isNew);
  /// Gives the name the height its lines take at the smallest text, out of the picture's when two are too few. Every
  /// setter calls it.
  void FitName();

 private:
  /// `glow` is the colour of the rarity the reward wears round its card; none for an ordinary one.
  void Show(const std::string& picture, const std::string& nameTerm, const std::string& count,
            std::optional<Color> glow, AudioLabel sound, std::string_view kept);

  Ref<Image> icon;
  Ref<Label> countText;
  Ref<Label> nameText;
  Ref<GameObject> glowRoot;
  Ref<GameObject> isNewRoot;
};

/// Builds a reward item under `parent`: a card of `CardSize` with the picture, the count in its corner and the name
/// below, which wraps and shrinks to stay within the card.
UIChestRewardItem& BuildChestRewardItem(GameObject& parent);
