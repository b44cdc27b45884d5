#pragma once

#include <string>

#include "engine/core/Tracked.h"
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
/// Each setter also picks the sound that the scene plays when the reward comes out.
class UIChestRewardItem : public Component {
 public:
  /// The sound the scene plays for this reward.
  AudioLabel audioLabel = AudioLabel::ChestItem;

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

  void Wire(Image& icon, Label& count, Label& name, GameObject& glow, GameObject& isNew);

 private:
  void Show(const std::string& picture, const std::string& nameTerm, const std::string& count, bool glow,
            AudioLabel sound);

  Ref<Image> icon;
  Ref<Label> countText;
  Ref<Label> nameText;
  Ref<GameObject> glowRoot;
  Ref<GameObject> isNewRoot;
};

/// Builds a reward item under `parent`: a card with the picture, the count in its corner and the name below.
UIChestRewardItem& BuildChestRewardItem(GameObject& parent);
