#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "abilities/AbilityEntity.h"
#include "abilities/StatusEffectEntity.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "content/ContentKinds.h"
#include "content/ContentLoader.h"
#include "engine/art/Art.h"
#include "engine/art/Outline.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "engine/data/Terms.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/missions/GoalData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"

namespace fs = std::filesystem;

namespace {

class ContentCheck : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterContentKinds();
    registryHolder = ContentLoader::LoadFolder(Paths::Asset("data/content"), &namedThings);
    registry = registryHolder.get();
    Terms::LoadFolder(Paths::Asset("data/text"));
  }
  // Accessors keep what they found while it lives, so the tables go with the suite.
  static void TearDownTestSuite() {
    registry = nullptr;
    registryHolder.reset();
    namedThings.clear();
  }

  template <class T>
  static std::vector<T*> All() {
    std::vector<T*> all;
    if (const auto* list = FEntityManager::GetAllItemsOfType<T>()) {
      for (FEntity* entry : *list) all.push_back(static_cast<T*>(entry));
    }
    return all;
  }

  template <class T>
  static std::shared_ptr<T> Config() {
    return ContentLoader::LoadConfig<T>(Paths::Asset("data/config"), TypeName<T>());
  }

  static inline std::shared_ptr<FEntityManagerData> registryHolder;
  static inline FEntityManagerData* registry = nullptr;
  /// What the files named, as the load of the suite found it.
  static inline std::vector<ContentLoader::NamedThing> namedThings;
};

TEST_F(ContentCheck, EveryNamedKindHasItsFullCatalogue) {
  const std::tuple<std::string_view, size_t, size_t> counts[] = {
      {"achievements", All<AchievementEntity>().size(), 128u},
      {"ascension skills", All<AscensionSkillEntity>().size(), 68u},
      {"biomes", All<BiomeData>().size(), 24u},
      {"blocks", All<BlockData>().size(), 377u},
      {"items", All<PPSItem>().size(), 1105u},
      {"mobs", All<MobData>().size(), 69u},
      // The catalogue's 154, and the one the player draws in the creator.
      {"pickaxes", All<PickaxeData>().size(), 155u},
      {"seasons", All<SeasonEntity>().size(), 15u},
      {"status effects", All<StatusEffectEntity>().size(), 20u},
  };
  for (const auto& [kind, have, want] : counts) EXPECT_EQ(have, want) << kind;
}

TEST_F(ContentCheck, AccessorsFindTheirEntryByTheLowerCasedName) {
  const std::pair<FEntity* (*)(), std::string_view> cases[] = {
      {[]() -> FEntity* { return PPSItem::null_chestpate(); }, "null_chestpate"},
      {[]() -> FEntity* { return BlockData::mlpartyballoons(); }, "mlpartyballoons"},
      {[]() -> FEntity* { return BlockData::VEZESoul(); }, "vezesoul"},
      {[]() -> FEntity* { return BlockData::ArtifactBlockData(); }, "artifactblockdata"},
      {[]() -> FEntity* { return AscensionSkillEntity::AbilitySwapEnable(); }, "abilityswapenable"},
      {[]() -> FEntity* { return PPSItem::PPS_LegacyRelic4(); }, "pps_legacyrelic4"},
      {[]() -> FEntity* { return PPSItem::FrankPieBossRank(); }, "frankpiebossrank"},
      {[]() -> FEntity* { return MobData::MobData_Hydra_Child(); }, "mobdata_hydra_child"},
      {[]() -> FEntity* { return PickaxeData::PotofGoldPickaxe(); }, "potofgoldpickaxe"},
      {[]() -> FEntity* { return StatusEffectEntity::StatusEffect_Purity(); }, "statuseffect_purity"},
      {[]() -> FEntity* { return SeasonEntity::SpookySeasonEntity(); }, "spookyseasonentity"},
  };
  for (const auto& [accessor, id] : cases) {
    const FEntity* entry = accessor();
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_EQ(entry->id, id);
  }
  EXPECT_EQ(BiomeData::Plain(), BiomeData::Plain());
  EXPECT_NE(dynamic_cast<PlainBiomeData*>(BiomeData::Plain()), nullptr);
  EXPECT_NE(dynamic_cast<RunicBlockData*>(BlockData::Runic()), nullptr);
}

TEST_F(ContentCheck, EveryNameAndNamedTermHasAText) {
  for (const auto& entry : registry->fEntityList()) {
    if (entry->GenerateEnumShortcuts()) EXPECT_TRUE(Terms::Has(entry->NameKey())) << entry->NameKey();
  }
  for (const auto& named : namedThings) {
    if (named.kind == ContentNotes::Kind::Term) EXPECT_TRUE(Terms::Has(named.name)) << named.place;
  }
  // The info popups show these; a missing one would show its key.
  for (const AbilityEntity* ability : All<AbilityEntity>()) {
    EXPECT_TRUE(Terms::Has(ability->AbilityDescriptionKey())) << ability->AbilityDescriptionKey();
  }
  for (const ChestEntity* chest : All<ChestEntity>()) EXPECT_TRUE(Terms::Has(chest->DescKey())) << chest->DescKey();
  for (const PickaxeData* pickaxe : All<PickaxeData>()) {
    if (pickaxe->isPurchasable) EXPECT_TRUE(Terms::Has(pickaxe->NameKey() + "_DESC")) << pickaxe->id;
    // The pickaxe's info popup names its power and says what it does.
    for (const PickaxePowerData* power : {&pickaxe->pickaxePowerData, &pickaxe->pickaxePowerDataForSeason}) {
      if (power->id.empty()) continue;
      const std::string key = "PICKAXE_POWERS/" + power->id;
      EXPECT_TRUE(Terms::Has(key) && Terms::Has(key + "_DESC")) << pickaxe->id << ": " << key;
    }
  }
}

TEST_F(ContentCheck, EveryPictureAndSoundIsAuthored) {
  size_t pictures = 0;
  for (const auto& named : namedThings) {
    if (named.kind == ContentNotes::Kind::Picture) {
      ++pictures;
      EXPECT_TRUE(Art::Recipes().Has(named.name)) << named.place << ": no picture " << named.name;
    }
    if (named.kind == ContentNotes::Kind::Sound) {
      EXPECT_TRUE(Sounds::Has(named.name)) << named.place << ": no sound " << named.name;
    }
  }
  EXPECT_GT(pictures, 1900u);
  // Whatever can stand in a wall is dug and broken with a sound of its material.
  std::set<std::string> inAWall;
  for (const BiomeData* biome : All<BiomeData>()) {
    for (const BlockConfig& row : biome->biomeBlockDropConfig.defaultBlocks) inAWall.insert(row.blockData.Id());
  }
  for (const BlockData* block : All<BlockData>()) {
    EXPECT_TRUE(block->Icon.IsSet()) << block->id;
    if (inAWall.contains(block->id)) {
      EXPECT_TRUE(block->digSound.IsSet() && block->breakSound.IsSet()) << block->id << " has no dig or break sound";
      EXPECT_TRUE(Art::Recipes().Has(block->Icon.Name() + "/tile")) << block->id << " has no tile for the wall";
    }
  }
}

namespace {

/// Whether a code point is drawn from the colour emoji font rather than the text fonts: the pictographs, the
/// symbols and dingbats, the arrows and clocks of the technical block, and the selector that asks for the colour form.
bool IsEmoji(char32_t point) {
  return (point >= 0x1F000 && point <= 0x1FAFF) || (point >= 0x2600 && point <= 0x27BF) ||
         (point >= 0x2300 && point <= 0x23FF) || (point >= 0x2B00 && point <= 0x2BFF) || point == 0xFE0F;
}

/// The first emoji in UTF-8 `text`, as its bytes, or nothing.
std::string FirstEmoji(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length && at + i < text.size(); ++i)
      point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    if (IsEmoji(point)) return text.substr(at, length);
    at += length;
  }
  return "";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

/// Every picture is pixel art: no text on a screen carries an emoji, no picture recipe is cut from the emoji font,
/// and the places a player meets first (the menu bar, the counters, More's buttons, a chest's list of what it holds,
/// the fight's bars, the skill points, the skill trees and the ascension tree, the status cards and every ability in
/// the bar and on its card) each have a picture.
TEST_F(ContentCheck, TextsAndPicturesAreFreeOfStockEmoji) {
  // The phone's own notifications, outside the game, are the one text that keeps its emoji.
  for (const auto& entry : fs::recursive_directory_iterator(Paths::Asset("data/text"))) {
    if (!entry.is_regular_file() || entry.path().filename() == "platform.json") continue;
    const std::string emoji = FirstEmoji(ReadAll(entry.path()));
    EXPECT_EQ(emoji, "") << entry.path().filename().string() << " carries an emoji";
  }

  std::set<std::string> cut;
  for (const auto& entry : fs::directory_iterator(Paths::Asset("data/art"))) {
    if (entry.path().extension() != ".json") continue;
    const auto root = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false, true);
    if (!root.is_object() || !root.contains("glyphs")) continue;
    for (const auto& [name, recipe] : root["glyphs"].items()) cut.insert(entry.path().stem().string() + "/" + name);
  }
  // No picture at all is cut from the emoji font: each is drawn from shapes.
  for (const std::string& picture : cut) ADD_FAILURE() << picture << " is cut from the emoji font";
  std::vector<std::pair<std::string, std::string>> pictures = {
      {"the menu bar", "ui/items"},  {"the menu bar", "ui/store"},
      {"the menu bar", "ui/hero"},   {"the menu bar", "ui/chests"},
      {"the menu bar", "ui/map"},    {"the menu bar", "ui/more"},
      {"the counters", "ui/picks"},  {"the counters", "ui/runic"},
      {"the counters", "ui/inbox"},  {"More", "ui/cta_invitefriend"},
      {"More", "ui/trophy"},         {"More", "ui/star"},
      {"a chest's list", "ui/card"}, {"a chest's list", "ui/artifact"},
      {"the fight", "ui/heart"},     {"the fight", "ui/hourglass"},
      {"the fight", "ui/sparkle"},   {"skills", "ui/skillpoint"},
  };
  for (const AbilityEntity* ability : All<AbilityEntity>())
    pictures.emplace_back("ability " + ability->id, ability->abilityIcon.Name());
  for (const StatusEffectEntity* effect : All<StatusEffectEntity>())
    pictures.emplace_back("status " + effect->id, effect->statusIcon.Name());
  for (const SkillEntity* skill : All<SkillEntity>()) {
    if (skill->tree.IsSet()) pictures.emplace_back("skill " + skill->id, skill->icon.Name());
  }
  for (const AscensionSkillEntity* skill : All<AscensionSkillEntity>())
    pictures.emplace_back("ascension skill " + skill->id, skill->icon.Name());
  for (const auto& [place, picture] : pictures) {
    EXPECT_TRUE(Art::Recipes().Has(picture)) << place << ": no picture " << picture;
  }
}

/// Things of one kind that a player must tell apart: each needs a picture of its own, and no two may even draw
/// the same pixels under different names.
TEST_F(ContentCheck, NoTwoThingsOfAKindLookAlike) {
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> kinds(6);
  kinds[0].first = "blocks";
  for (const BlockData* block : All<BlockData>()) kinds[0].second.emplace_back(block->id, block->Icon.Name());
  kinds[1].first = "pickaxes";
  for (const PickaxeData* pickaxe : All<PickaxeData>()) {
    for (const Picture& level : pickaxe->pickaxeLevelSprites) kinds[1].second.emplace_back(pickaxe->id, level.Name());
  }
  kinds[2].first = "items";
  for (const PPSItem* item : All<PPSItem>()) kinds[2].second.emplace_back(item->id, item->itemSprite.Name());
  kinds[3].first = "mobs";
  for (const MobData* mob : All<MobData>()) kinds[3].second.emplace_back(mob->id, mob->MobIcon.Name());
  kinds[4].first = "biomes";
  for (const BiomeData* biome : All<BiomeData>()) kinds[4].second.emplace_back(biome->id, biome->biomeIcon.Name());
  kinds[5].first = "chests";
  for (const ChestEntity* chest : All<ChestEntity>())
    kinds[5].second.emplace_back(chest->id, chest->chestSprite.Name());

  for (const auto& [kind, entries] : kinds) {
    std::map<std::string, std::string> byPicture;
    std::map<std::vector<uint8_t>, std::string> byPixels;
    for (const auto& [id, picture] : entries) {
      if (!Art::Recipes().Has(picture)) continue;  // reported by the check above
      const auto [named, fresh] = byPicture.emplace(picture, id);
      EXPECT_TRUE(fresh) << kind << ": " << id << " and " << named->second << " both show " << picture;
      if (!fresh) continue;
      const Bitmap drawn = Art::Recipes().Draw(picture);
      const auto* bytes = reinterpret_cast<const uint8_t*>(drawn.Data());
      std::vector<uint8_t> key(bytes, bytes + sizeof(Pixel) * drawn.Width() * drawn.Height());
      key.push_back(static_cast<uint8_t>(drawn.Width()));
      const auto [same, unique] = byPixels.emplace(std::move(key), picture);
      EXPECT_TRUE(unique) << kind << ": " << picture << " draws exactly like " << same->second;
    }
  }
}

/// How far apart two pictures look at a glance: the distance, in the CIE L*a*b* space that follows the eye, between
/// the mean colours of their drawn pixels, taken over the whole picture and over each ninth of it, the largest of
/// these. Two chests of one shape and two near greys stay close; a mark of another colour on one of them, a lock
/// turned into a boss's face, sets them apart.
double LookApart(const Bitmap& one, const Bitmap& other) {
  constexpr int CELLS = 3;
  using Lab = std::array<double, 3>;
  // The mean colour of the whole picture first, then of each cell, row by row.
  const auto meanLabs = [](const Bitmap& picture) {
    const auto linear = [](uint8_t channel) {
      const double c = channel / 255.0;
      return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
    };
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    std::array<Lab, 1 + CELLS * CELLS> sums{};
    std::array<int, 1 + CELLS * CELLS> counts{};
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const Pixel pixel = picture.At(x, y);
        if (pixel.a == 0) continue;
        const double r = linear(pixel.r), g = linear(pixel.g), b = linear(pixel.b);
        const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
        const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
        const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
        const Lab lab = {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
        const int cell = 1 + (y * CELLS / picture.Height()) * CELLS + x * CELLS / picture.Width();
        for (const int index : {0, cell}) {
          for (int channel = 0; channel < 3; ++channel) sums[index][channel] += lab[channel];
          ++counts[index];
        }
      }
    }
    for (size_t index = 0; index < sums.size(); ++index) {
      for (double& channel : sums[index]) channel /= std::max(counts[index], 1);
    }
    return sums;
  };
  const auto a = meanLabs(one), b = meanLabs(other);
  double apart = 0;
  for (size_t index = 0; index < a.size(); ++index) {
    apart =
        std::max(apart, std::hypot(a[index][0] - b[index][0], a[index][1] - b[index][1], a[index][2] - b[index][2]));
  }
  return apart;
}

/// The chests a player holds stand side by side in the slots, most of one shape: each is told from the others at a
/// glance by its own look, not by its name under it. Every chest can land in a slot, so every pair is measured.
TEST_F(ContentCheck, TheChestsInTheSlotsLookClearlyApart) {
  std::vector<const ChestEntity*> chests;
  for (const ChestEntity* chest : All<ChestEntity>()) {
    if (Art::Recipes().Has(chest->chestSprite.Name())) chests.push_back(chest);
  }
  ASSERT_GT(chests.size(), 5u);
  std::vector<Bitmap> drawn;
  for (const ChestEntity* chest : chests) drawn.push_back(Art::Recipes().Draw(chest->chestSprite.Name()));
  for (size_t one = 0; one < chests.size(); ++one) {
    for (size_t other = one + 1; other < chests.size(); ++other) {
      // Copper and gold, told apart by their hue, stand about 24 apart; the bunny's and the paper boss's chests, two
      // pale bodies with one lock that a player took for one chest, stood under 13.
      EXPECT_GE(LookApart(drawn[one], drawn[other]), 16) << chests[one]->id << " and " << chests[other]->id;
    }
  }
}

/// The blocks of one biome stand side by side on its wall and in the items: each is told from the others at a glance by
/// its own look. The desert's sand and sandstone, two pale cubes of one grain that a player took for one block,
/// stood under 4.5; the nearest pairs told apart by their pattern or a hue stand a little over 6.
TEST_F(ContentCheck, TheBlocksOfABiomeLookClearlyApart) {
  std::map<std::string, std::vector<const BlockData*>> byBiome;
  for (const BlockData* block : All<BlockData>()) {
    if (block->biomeDataAffinity.Get() && Art::Recipes().Has(block->Icon.Name())) {
      byBiome[block->biomeDataAffinity.Get()->id].push_back(block);
    }
  }
  ASSERT_GT(byBiome["desert"].size(), 4u);
  for (const auto& [biome, blocks] : byBiome) {
    std::vector<Bitmap> drawn;
    for (const BlockData* block : blocks) drawn.push_back(Art::Recipes().Draw(block->Icon.Name()));
    for (size_t one = 0; one < blocks.size(); ++one) {
      for (size_t other = one + 1; other < blocks.size(); ++other) {
        EXPECT_GE(LookApart(drawn[one], drawn[other]), 6)
            << biome << ": " << blocks[one]->id << " and " << blocks[other]->id;
      }
    }
  }
}

/// Pickaxes stand side by side in the Items list in their own order, and a biome's rungs, which follow each other in
/// that order, stand together in the store: each is told from the one beside it by its shape, not by its colour alone.
/// Two of one head and one handle length differ in no pixel of their outline, as the bamboo and jade pickaxes once did,
/// and one head on a short and a long handle in 32, as the martian and opal ones; another head parts them by 70 or
/// more. Neighbours in the list take heads of two kinds as well: the endstone and purpur pickaxes, a wide crescent
/// and a hooked one, passed on their outlines and read as one head. The store groups the rungs still to buy by the
/// biome their price is dug in, deepest first, so any rung may stand beside another of its biome or one of the biome
/// before it: those are told apart by their shape and take heads of two kinds as well, as a store row is too small
/// to tell two crescents apart by their outlines.
TEST_F(ContentCheck, PickaxesSideBySideDifferInShape) {
  std::vector<const PickaxeData*> listed;
  for (const PickaxeData* pickaxe : All<PickaxeData>()) {
    // A custom pickaxe is drawn by its player; every other one has a picture of its own.
    EXPECT_TRUE(pickaxe->isCustomPickaxe || (!pickaxe->pickaxeLevelSprites.empty() &&
                                             Art::Recipes().Has(pickaxe->pickaxeLevelSprites.front().Name())))
        << pickaxe->id << " has no picture of its own";
    if (!pickaxe->pickaxeLevelSprites.empty() && Art::Recipes().Has(pickaxe->pickaxeLevelSprites.front().Name()))
      listed.push_back(pickaxe);
  }
  ASSERT_GT(listed.size(), 100u);
  std::ranges::sort(listed, [](const PickaxeData* a, const PickaxeData* b) {
    return std::tie(a->sortOrderIndex, a->id) < std::tie(b->sortOrderIndex, b->id);
  });
  const auto outline = [](const PickaxeData* pickaxe) {
    const Bitmap drawn = Art::Recipes().Draw(pickaxe->pickaxeLevelSprites.front().Name());
    std::vector<bool> filled;
    for (int y = 0; y < drawn.Height(); ++y) {
      for (int x = 0; x < drawn.Width(); ++x) filled.push_back(IsFilled(drawn.At(x, y)));
    }
    return filled;
  };
  // Outlines apart are not enough: two crescents, a wide one and a hook, part by some 130 pixels, as far as a square
  // head from a crescent, and still read as one head. Each picture's head is of a kind, its shape's name up to a
  // second underscore ("head_crescent_hook" is a crescent), and two side by side take two kinds.
  std::map<std::string, std::string> headKind;
  const auto art = nlohmann::json::parse(ReadAll(Paths::Asset("data/art/pickaxes.json")), nullptr, false, true);
  ASSERT_FALSE(art.is_discarded());
  for (const auto& [key, item] : art.at("items").items()) {
    if (!item.contains("layers")) continue;
    for (const auto& layer : item.at("layers")) {
      const std::string shape = layer.at("shape").get<std::string>();
      if (!shape.starts_with("head_")) continue;
      headKind["pickaxes/" + item.at("name").get<std::string>()] = shape.substr(0, shape.find('_', 5));
      break;
    }
  }
  ASSERT_GT(headKind.size(), 100u);
  const auto kindOf = [&headKind](const PickaxeData* pickaxe) {
    const auto found = headKind.find(pickaxe->pickaxeLevelSprites.front().Name());
    return found == headKind.end() ? pickaxe->id : found->second;
  };
  const auto expectApart = [&outline](const PickaxeData* a, const PickaxeData* b) {
    const std::vector<bool> one = outline(a), other = outline(b);
    ASSERT_EQ(one.size(), other.size()) << b->id;
    size_t differing = 0;
    for (size_t pixel = 0; pixel < one.size(); ++pixel) differing += one[pixel] != other[pixel];
    EXPECT_GE(differing, 48u) << a->id << " and " << b->id;
  };
  for (size_t index = 1; index < listed.size(); ++index) {
    expectApart(listed[index - 1], listed[index]);
    EXPECT_NE(kindOf(listed[index - 1]), kindOf(listed[index]))
        << listed[index - 1]->id << " and " << listed[index]->id << " have heads of one kind";
  }
  // The rungs are the pickaxes that belong to a biome; each biome with rungs is counted in its place on the way down.
  const auto isRung = [](const PickaxeData* pickaxe) {
    return pickaxe->biomeAffinity.Get() && !pickaxe->isVanity && !pickaxe->isCustomPickaxe;
  };
  std::map<const BiomeData*, int> depth;
  const auto biomes = Config<BiomeManagerData>();
  for (const auto& biome : biomes->biomeDataCollection) {
    if (std::ranges::any_of(listed,
                            [&](const PickaxeData* p) { return isRung(p) && p->biomeAffinity.Get() == biome.Get(); }))
      depth.emplace(biome.Get(), static_cast<int>(depth.size()));
  }
  const auto depthOf = [&](const PickaxeData* pickaxe) {
    const auto found = depth.find(pickaxe->biomeAffinity.Get());
    return !isRung(pickaxe) || found == depth.end() ? -1 : found->second;
  };
  size_t pairs = 0;
  for (const PickaxeData* a : listed) {
    for (const PickaxeData* b : listed) {
      const int one = depthOf(a), other = depthOf(b);
      if (one < 0 || other < 0 || !(other == one + 1 || (other == one && b->sortOrderIndex > a->sortOrderIndex)))
        continue;
      expectApart(a, b);
      EXPECT_NE(kindOf(a), kindOf(b)) << a->id << " and " << b->id << " may stand side by side in the store";
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 100u);
}

// One currency, one picture: runic dust that an offer, a chest or a price in blocks pays or asks shows the crystals of
// its counter in the header, which the store's packs and the runic prices show.
TEST_F(ContentCheck, RunicDustShowsItsCountersPictureEverywhere) {
  const auto blocks = Config<BlockManagerData>();
  ASSERT_NE(blocks->Runic.Get(), nullptr);
  EXPECT_EQ(blocks->Runic->Icon.Name(), "ui/runic");
}

TEST_F(ContentCheck, EveryBiomeTableCanBeRolledAndThePlainsStartWithDirt) {
  // A currency block dug from a wall would pile up where no price or balance ever reads it.
  const auto blocks = Config<BlockManagerData>();
  const std::set<std::string> currencies = {blocks->Runic.Id(), blocks->enderPearl.Id(), blocks->artifactDust.Id()};
  // A chest pays runic dust for the runic block it rolls; pearls and dust it pays as themselves, never as blocks.
  for (const std::string& currency : {blocks->enderPearl.Id(), blocks->artifactDust.Id()}) {
    const auto* block = FEntityManager::Get<BlockData>(currency);
    EXPECT_TRUE(block && !block->DropsInChest) << currency << " falls from chests as a block";
  }
  for (const BiomeData* biome : All<BiomeData>()) {
    const auto& rows = biome->biomeBlockDropConfig.defaultBlocks;
    for (const auto* wall : {&rows, &biome->biomeBlockDropConfigForUpgrade.defaultBlocks}) {
      for (const BlockConfig& row : *wall) {
        EXPECT_FALSE(currencies.contains(row.blockData.Id())) << biome->id << "'s wall gives " << row.blockData.Id();
      }
    }
    const auto common = std::count_if(rows.begin(), rows.end(), [](const BlockConfig& row) {
      return row.blockData.IsSet() && !row.blockData.Get()->isRareBlock;
    });
    EXPECT_GE(common, 1) << biome->id;
    EXPECT_LE(common, 20) << biome->id;
    // The roll takes the first row whose running weight is at least the draw, so a last row of 1 is never hit.
    EXPECT_GE(rows.back().blockWeight, 2) << biome->id;
    const auto& upgraded = biome->biomeBlockDropConfigForUpgrade.defaultBlocks;
    // An upgrade skill that leaves the wall as it was would take the player's points for nothing.
    EXPECT_EQ(upgraded.empty(), !biome->skillEntityForBiomeUpgrade.IsSet()) << biome->id << " upgraded";
    if (upgraded.empty()) continue;
    EXPECT_GE(upgraded.back().blockWeight, 2) << biome->id << " upgraded";
    const auto weighing = [](const std::vector<BlockConfig>& wall) {
      std::vector<std::tuple<std::string, int32_t, int32_t>> each;
      for (const BlockConfig& row : wall) each.emplace_back(row.blockData.Id(), row.blockWeight, row.blockLuckWeight);
      return each;
    };
    EXPECT_NE(weighing(upgraded), weighing(rows)) << biome->id << "'s upgraded wall is its wall";
    for (const BlockConfig& row : rows) {
      const bool kept = std::any_of(upgraded.begin(), upgraded.end(), [&](const BlockConfig& other) {
        return other.blockData.Id() == row.blockData.Id();
      });
      EXPECT_TRUE(kept) << biome->id << "'s upgraded wall lacks " << row.blockData.Id();
    }
  }
  const auto& plains = BiomeData::Plain()->biomeBlockDropConfig.defaultBlocks;
  EXPECT_EQ(plains.front().blockData.Id(), "dirt");
  EXPECT_LE(plains.front().blockHealth, 3);
  const BlockData& clay = *BlockData::Clay();
  EXPECT_EQ(clay.biomeDataAffinity.Id(), "plain");
  ASSERT_EQ(clay.FurnaceRecipe.size(), 1u);
  EXPECT_EQ(clay.FurnaceRecipe[0].blockData.Id(), "dirt");
  EXPECT_LE(clay.FurnaceRecipe[0].number, 5);
}

TEST_F(ContentCheck, AMobPaysInItsBiomesBlocksAndEveryChestBlockHasABiome) {
  size_t listed = 0;
  for (const BiomeData* biome : All<BiomeData>()) {
    for (const MobConfig& row : biome->biomeMobDropConfig.defaultMobs) {
      const MobData* mob = row.mobData.Get();
      ASSERT_NE(mob, nullptr) << biome->id << " lists " << row.mobData.Id();
      EXPECT_GT(row.mobWeight, 0) << biome->id << ": " << mob->id;
      ASSERT_FALSE(mob->BlockTypeAward.empty()) << mob->id;
      for (const BlockIndexQuantityMap& award : mob->BlockTypeAward) {
        EXPECT_EQ(award.blockData->biomeDataAffinity.Id(), biome->id) << mob->id << " pays " << award.blockData.Id();
        EXPECT_LT(award.NumberRange.Min, award.NumberRange.Max) << mob->id;
      }
      ++listed;
    }
  }
  // Each open biome sends its own visitors; without tables every biome would share one crowd paying in dirt.
  EXPECT_GE(listed, 50u);
  // Chests hand out blocks biome by biome, so a chest block without one could never be found.
  for (const BlockData* block : All<BlockData>()) {
    if (block->DropsInChest)
      EXPECT_TRUE(block->biomeDataAffinity.Get()) << block->id << " drops in chests from nowhere";
  }
  const BlockData& fang = *FEntityManager::Get<BlockData>("batfang");
  EXPECT_EQ(fang.biomeDataAffinity.Id(), "lavafields");
  const auto chestBlocks = fang.biomeDataAffinity->ChestBlocks();
  EXPECT_NE(std::ranges::find(chestBlocks, &fang), chestBlocks.end());
}

// A season on the calendar brings everything a player meets while it runs: goals any player can start on, badges,
// a chest of its own that drops the season's gear, and a boss order. A season left out of the calendar is never met.
TEST_F(ContentCheck, EverySeasonRunsOnTheCalendarWithGoalsGearAChestAndABossOrder) {
  std::ifstream file(Paths::Asset("data/config/EventPayload.json"));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EventPayloadBundle calendar;
  FromJson(text, calendar, JsonOptions{.strict = false}, "EventPayload");
  const auto goals = Config<SeasonalGoalManagerData>();
  const auto goalData = Config<GoalDataSO>();
  const auto chests = All<ChestEntity>();
  for (const SeasonEntity* season : All<SeasonEntity>()) {
    EXPECT_TRUE(std::ranges::any_of(calendar.eventPayloadList,
                                    [&](const auto& run) { return run->eventName == season->serverCode; }))
        << season->id << " never runs";
    const SeasonalGoalData* data = nullptr;
    for (const SeasonalGoalData& each : goals->seasonalGoals) {
      if (each.seasonEntity.Get() == season) data = &each;
    }
    ASSERT_NE(data, nullptr) << season->id << " has no goals";
    EXPECT_FALSE(data->badgeLevelData.empty()) << season->id;
    EXPECT_FALSE(data->badgeGoals.empty()) << season->id;
    const auto always = std::ranges::count_if(data->eventGoals, [&](const auto& entry) {
      const auto goal = std::ranges::find(goalData->goalData, entry.goalId, &GoalData::goalId);
      return goal != goalData->goalData.end() && !goal->useCustomProgress;
    });
    EXPECT_GE(always, 3) << season->id << ": a newcomer could not be given three side missions";
    EXPECT_GE(data->bossRotation.size(), 2u) << season->id << " keeps the usual boss order";
    std::set<std::string> gear;
    for (const PPSItem* item : All<PPSItem>()) {
      if (item->isSeasonalItem && item->seasonEntity.Get() == season) gear.insert(item->id);
    }
    const auto chest = std::ranges::find_if(chests, [&](const ChestEntity* each) {
      return each->canBeDiscovered && each->isSeasonal && each->seasonEntity.Get() == season;
    });
    ASSERT_NE(chest, chests.end()) << season->id << " has no chest";
    for (const auto& drop : (*chest)->chestDropData.SEASONAL_GEAR_DATA)
      EXPECT_TRUE(gear.contains(drop.itemEnum.Id())) << (*chest)->id << " drops " << drop.itemEnum.Id();
    EXPECT_EQ((*chest)->chestDropData.SEASONAL_GEAR_DATA.empty(), gear.empty()) << (*chest)->id;
  }
}

TEST_F(ContentCheck, EveryClipMobHasAClipThatEndsOffScreen) {
  size_t clipMobs = 0;
  for (const MobData* mob : All<MobData>()) {
    if (mob->MobAnimation != MobAnimationType::DefinedAnimation) continue;
    ++clipMobs;
    // Without a clip nothing would move it, and only its clip ends it.
    ASSERT_FALSE(mob->AnimationClips.empty()) << mob->id;
    for (const MobClip& clip : mob->AnimationClips) {
      ASSERT_GE(clip.keys.size(), 2u) << mob->id << " " << clip.name;
      for (size_t at = 1; at < clip.keys.size(); ++at)
        EXPECT_LT(clip.keys[at - 1].time, clip.keys[at].time) << mob->id << " " << clip.name;
      const auto offScreen = [](const MobClip::Key& key) {
        return key.x < 0 || key.x > 1 || key.y < 0.15f || key.y > 0.8f;
      };
      EXPECT_TRUE(offScreen(clip.keys.front()) && offScreen(clip.keys.back()))
          << mob->id << " " << clip.name << " would pop in or out in sight";
    }
  }
  EXPECT_GT(clipMobs, 0u);
}

/// For every prestige level from a new player's up to the one that opens the last biome, walks the main chain as far as
/// that level lets the player go and proves that every biome, item and pickaxe on offer is priced in a block the
/// player can have by then: a block of a biome already open, or one the furnace makes from such blocks.
TEST_F(ContentCheck, EveryPrestigeLevelCanPayForWhatItOffers) {
  const auto biomes = Config<BiomeManagerData>();
  const auto inChain = [](const BiomeData& biome) {
    return !biome.isTeleportBiome && !biome.IsSeasonalBiome && !biome.IsAscensionBiome;
  };
  std::vector<const BiomeData*> chain;
  for (const auto& ref : biomes->biomeDataCollection) {
    if (inChain(*ref.Get())) chain.push_back(ref.Get());
  }
  ASSERT_GE(chain.size(), 5u);
  std::vector<std::string> firstFour;
  for (size_t i = 0; i < 4; ++i) firstFour.push_back(chain[i]->id);
  EXPECT_EQ(firstFour, (std::vector<std::string>{"plain", "desert", "tundra", "cave"}));
  const auto required = [](const BiomeData& biome) {
    return biome.IsPrestigeBiome ? biome.PrestigeRequiredToUnlock : 0;
  };
  // The first prestige biome opens at level 1, each later one no earlier than the one before it, and the cave is
  // among the biomes a first run goes through.
  int lastLevel = 0;
  bool caveBeforePrestige = false;
  for (const BiomeData* biome : chain) {
    EXPECT_GE(required(*biome), lastLevel) << biome->id << " opens before a biome that comes ahead of it";
    lastLevel = std::max(lastLevel, required(*biome));
    if (biome->id == "cave") caveBeforePrestige = lastLevel == 0;
  }
  EXPECT_TRUE(caveBeforePrestige);
  const auto firstPrestigeBiome = std::find_if(chain.begin(), chain.end(), [](auto b) { return b->IsPrestigeBiome; });
  ASSERT_NE(firstPrestigeBiome, chain.end());
  EXPECT_EQ((*firstPrestigeBiome)->PrestigeRequiredToUnlock, 1);

  for (int level = 0; level <= lastLevel; ++level) {
    const std::string at = " at prestige " + std::to_string(level);
    std::set<std::string> reachable;
    std::set<std::string> open;
    for (const BiomeData* biome : chain) {
      if (required(*biome) > level) break;
      if (biome->hasBiomeCost) {
        EXPECT_TRUE(reachable.contains(biome->biomeUnlockCostConfig.blockData.Id()))
            << biome->id << " costs " << biome->biomeUnlockCostConfig.blockData.Id() << at;
      }
      for (const BlockConfig& row : biome->biomeBlockDropConfig.defaultBlocks) reachable.insert(row.blockData.Id());
      open.insert(biome->id);
      // The furnace makes a block of an open biome once everything it is made of can be had.
      for (bool grew = true; grew;) {
        grew = false;
        for (const BlockData* block : All<BlockData>()) {
          if (!block->HasRecipe || !open.contains(block->biomeDataAffinity.Id()) || reachable.contains(block->id))
            continue;
          const bool made = std::all_of(block->FurnaceRecipe.begin(), block->FurnaceRecipe.end(),
                                        [&](const auto& part) { return reachable.contains(part.blockData.Id()); });
          if (made) {
            reachable.insert(block->id);
            grew = true;
          }
        }
      }
    }
    for (const PPSItem* item : All<PPSItem>()) {
      if (!item->hasItemCost || !item->biomeData.IsSet() || !open.contains(item->biomeData.Id())) continue;
      EXPECT_TRUE(reachable.contains(item->blockDataCost.Id()))
          << item->id << " costs " << item->blockDataCost.Id() << at;
    }
    for (const PickaxeData* pickaxe : All<PickaxeData>()) {
      if (!pickaxe->isPurchasable || pickaxe->isBossPickaxe || !open.contains(pickaxe->biomeAffinity.Id())) continue;
      EXPECT_TRUE(reachable.contains(pickaxe->currencyBlockData.Id())) << pickaxe->id << at;
      if (pickaxe->hasDifferentUpgradeCurrency) {
        EXPECT_TRUE(reachable.contains(pickaxe->upgradeBlockData.Id())) << pickaxe->id << " upgrades" << at;
      }
    }
    // Nothing on offer may belong to a biome that is not open yet at the last level.
    if (level == lastLevel) {
      for (const PickaxeData* pickaxe : All<PickaxeData>()) {
        if (pickaxe->isPurchasable && !pickaxe->isBossPickaxe)
          EXPECT_TRUE(open.contains(pickaxe->biomeAffinity.Id())) << pickaxe->id;
      }
    }
  }
  // The biomes off the chain (portals, lairs) sell their items for what some wall gives or the furnace makes.
  std::set<std::string> mined;
  for (const BiomeData* biome : All<BiomeData>()) {
    for (const BlockConfig& row : biome->biomeBlockDropConfig.defaultBlocks) mined.insert(row.blockData.Id());
  }
  for (const PPSItem* item : All<PPSItem>()) {
    if (!item->hasItemCost || !item->biomeData.IsSet() || !item->blockDataCost.IsSet()) continue;
    EXPECT_TRUE(mined.contains(item->blockDataCost.Id()) || item->blockDataCost->HasRecipe)
        << item->id << " costs " << item->blockDataCost.Id() << ", which no wall gives";
  }

  // Ender pearls and artifact dust are bought or earned, never mined enough to climb a store with.
  const auto blocks = Config<BlockManagerData>();
  const std::set<std::string> premium = {blocks->enderPearl.Id(), blocks->artifactDust.Id()};
  ASSERT_FALSE(premium.contains(""));
  for (const PPSItem* item : All<PPSItem>()) {
    if (!item->hasItemCost) continue;
    EXPECT_LT(item->blockCost, std::numeric_limits<int32_t>::max() / 19) << item->id;
    EXPECT_FALSE(premium.contains(item->blockDataCost.Id())) << item->id << " costs " << item->blockDataCost.Id();
  }
}

/// A chain is bought piece after piece, so one piece the player cannot pay for yet holds back all that follow it.
TEST_F(ContentCheck, EveryGearChainClimbsInBiomeOrder) {
  const auto biomes = Config<BiomeManagerData>();
  std::map<std::string, size_t> place;
  for (const auto& ref : biomes->biomeDataCollection) place.emplace(ref.Id(), place.size());
  // Blocks that only an upgrade skill brings into a wall: a chain open to everyone may not wait for them.
  std::set<std::string> inAWall;
  std::set<std::string> upgradeOnly;
  for (const BiomeData* biome : All<BiomeData>()) {
    for (const BlockConfig& row : biome->biomeBlockDropConfig.defaultBlocks) inAWall.insert(row.blockData.Id());
  }
  for (const BiomeData* biome : All<BiomeData>()) {
    for (const BlockConfig& row : biome->biomeBlockDropConfigForUpgrade.defaultBlocks) {
      if (!inAWall.contains(row.blockData.Id())) upgradeOnly.insert(row.blockData.Id());
    }
  }
  const auto chains = All<PPSEquipmentData>();
  ASSERT_FALSE(chains.empty());
  for (const PPSEquipmentData* each : chains) {
    const PPSEquipmentData& chain = *each;
    size_t last = 0;
    for (const auto& piece : chain.ppsEquipments) {
      const PPSItem& item = *piece.Get();
      if (!chain.isGatedBySkillEntity && item.hasItemCost) {
        EXPECT_FALSE(upgradeOnly.contains(item.blockDataCost.Id()))
            << chain.id << ": " << item.id << " costs " << item.blockDataCost.Id()
            << ", found only in an upgraded wall";
      }
      if (!item.biomeData.IsSet()) continue;
      ASSERT_TRUE(place.contains(item.biomeData.Id())) << item.id;
      const size_t at = place.at(item.biomeData.Id());
      EXPECT_GE(at, last) << chain.id << ": " << item.id << " of " << item.biomeData.Id()
                          << " comes after a later biome";
      last = std::max(last, at);
    }
  }
}

/// A bought piece of gear is replaced on its store row by the next piece of its chain, one material up, and the
/// player sees the row change its name: the picture must change too, by its shape and not by its colour alone. The
/// wood and clay axes, one shape in two browns, read as one axe. Two pictures are laid over each other by their
/// centres and the pixels that only one of them fills are counted.
TEST_F(ContentCheck, EachPieceOfGearLooksUnlikeTheOneBeforeItInItsChain) {
  const auto filled = [](const Bitmap& drawn, int width, int height) {
    std::vector<bool> cells(static_cast<size_t>(width * height));
    const int left = (width - drawn.Width()) / 2, top = (height - drawn.Height()) / 2;
    for (int y = 0; y < drawn.Height(); ++y) {
      for (int x = 0; x < drawn.Width(); ++x) cells[(top + y) * width + left + x] = IsFilled(drawn.At(x, y));
    }
    return cells;
  };
  size_t pairs = 0;
  for (const PPSEquipmentData* chain : All<PPSEquipmentData>()) {
    for (size_t index = 1; index < chain->ppsEquipments.size(); ++index) {
      const PPSItem* before = chain->ppsEquipments[index - 1].Get();
      const PPSItem* after = chain->ppsEquipments[index].Get();
      ASSERT_TRUE(before && after) << chain->id;
      const std::string one = before->itemSprite.Name(), other = after->itemSprite.Name();
      if (!Art::Recipes().Has(one) || !Art::Recipes().Has(other)) continue;  // reported by the check above
      const Bitmap a = Art::Recipes().Draw(one), b = Art::Recipes().Draw(other);
      const int width = std::max(a.Width(), b.Width()), height = std::max(a.Height(), b.Height());
      const std::vector<bool> first = filled(a, width, height), second = filled(b, width, height);
      size_t differing = 0;
      for (size_t pixel = 0; pixel < first.size(); ++pixel) differing += first[pixel] != second[pixel];
      EXPECT_GE(differing, 48u) << chain->id << ": " << before->id << " and " << after->id;
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 300u);
}

TEST_F(ContentCheck, TheFirstPurchasesAreCheapAndTheWoodPickaxeIsPlain) {
  const auto items = Config<PPSItemManagerData>();
  const PPSItem& tutorial = *items->ppsItemForTutorial.Get();
  const PPSEquipmentData& chain = *tutorial.parentPPSEquipment.Get();
  EXPECT_FALSE(chain.isGatedBySkillEntity);
  EXPECT_EQ(chain.ppsEquipments.front().Id(), tutorial.id);
  EXPECT_EQ(tutorial.blockDataCost.Id(), "dirt");
  EXPECT_LE(tutorial.blockCost, 10);
  EXPECT_GE(tutorial.GetPPSItemValueForLevel(1), 1);
  for (const auto* set :
       {&items->allClothArmor, &items->allLeatherArmor, &items->allChainArmor, &items->allIronArmor,
        &items->allGoldArmor, &items->allDiamondArmor, &items->allEmeraldArmor, &items->allRubyArmor}) {
    EXPECT_FALSE(set->empty());
  }

  const PickaxeData& wood = *PickaxeData::OakWoodPickaxe();
  EXPECT_EQ(wood.pickMultiplier, 1);
  EXPECT_EQ(wood.pickaxePowerData.pickaxePowerPrefab, PickaxePowerTemplates::DefaultPower);
  EXPECT_TRUE(wood.effectScripts.empty() && wood.powerScripts.empty());
  EXPECT_EQ(wood.upgradeBlockData.Id(), "oakwood");
  std::vector<const PickaxeData*> ranked;
  for (const PickaxeData* pickaxe : All<PickaxeData>()) {
    if (pickaxe->strRank > 0) ranked.push_back(pickaxe);
  }
  std::sort(ranked.begin(), ranked.end(), [](auto a, auto b) { return a->strRank < b->strRank; });
  ASSERT_GE(ranked.size(), 2u);
  EXPECT_LE(ranked[1]->blockCostBase, 20);
  for (size_t i = 1; i < ranked.size(); ++i) EXPECT_GT(ranked[i]->baseDamage, ranked[i - 1]->baseDamage);
  // A boss's pickaxe is a trophy to show: it borrows its strength, takes no place in the ranks, and is bought with
  // what its boss leaves behind.
  for (const PickaxeData* pickaxe : All<PickaxeData>()) {
    if (!pickaxe->isBossPickaxe) continue;
    EXPECT_TRUE(pickaxe->isVanity) << pickaxe->id;
    EXPECT_EQ(pickaxe->strRank, 0) << pickaxe->id;
    EXPECT_TRUE(pickaxe->isPurchasable && pickaxe->currencyBlockData->isBossSoul) << pickaxe->id;
  }
}

class BrokenContent : public testing::Test {
 protected:
  void SetUp() override {
    RegisterContentKinds();
    folder = fs::temp_directory_path() / ("content-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string ErrorOf(std::string_view json) {
    std::ofstream(folder / "plains.json") << json;
    try {
      ContentLoader::LoadFolder(folder);
    } catch (const DataError& error) {
      return error.what();
    }
    return "";
  }

  fs::path folder;
};

TEST_F(BrokenContent, AMistakeNamesItsFileAndEntry) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"BlockData": {"Dirt": {"biomeDataAffinity": "plians"}}})",
       "plains.json: Dirt: nothing has the id \"plians\""},
      {R"({"BlockData": {"Dirt": {"OrderRank": "first"}}})", "plains.json"},
      {R"({"BlockData": {"Dirt": {"colour": 1}}})", "colour"},
      {R"({"BlockData": {"Dirt": {}}, "PPSItem": {"dirt": {}}})", "the id \"dirt\" is already taken"},
      {R"({"BiomeData": {"Plain": {}}, "BlockData": {"Dirt": {"biomeDataAffinity": "dirt"}}})",
       "\"dirt\" is a BlockData, not a BiomeData"},
  };
  for (const auto& [json, message] : cases) EXPECT_NE(ErrorOf(json).find(message), std::string::npos) << ErrorOf(json);
}

TEST_F(BrokenContent, ThePickaxeWiringNamesRealPickaxesAndScripts) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"PickaxeData": {"Fire": {}}, "pickaxeWiring": {"pickaxes": {"Fire": {"powerScripts": ["Flames"]}}}})",
       "plains.json: pickaxeWiring: Fire: no effect script is named Flames"},
      {R"({"PickaxeData": {"Fire": {}}, "pickaxeWiring": {"pickaxes": {"Ice": {"scripts": ["ChestPickaxeScript"]}}}})",
       "plains.json: pickaxeWiring: Ice: no pickaxe has this id"},
      {R"({"pickaxeWiring": {"pickaxes": {"Fire": {"sripts": []}}}})", "sripts"},
  };
  for (const auto& [json, message] : cases) EXPECT_NE(ErrorOf(json).find(message), std::string::npos) << ErrorOf(json);

  std::ofstream(folder / "plains.json")
      << R"({"PickaxeData": {"Fire": {}}, "pickaxeWiring": {"pickaxes": {"Fire": {"template": "Pickaxes/Fire",
            "powerTemplate": "Powers/Fire", "scripts": ["ChestPickaxeScript"], "powerScripts": ["FirePickaxeScript"]}}}})";
  const auto registry = ContentLoader::LoadFolder(folder);
  const auto& fire = *static_cast<PickaxeData*>(registry->FindById("fire"));
  EXPECT_EQ(fire.pickaxePrefab, "Pickaxes/Fire");
  EXPECT_EQ(fire.pickaxePowerData.pickaxePowerPrefab, "Powers/Fire");
  EXPECT_EQ(fire.pickaxePowerData.id, "Fire") << "a power without its own id takes the pickaxe's";
  EXPECT_EQ(fire.effectScripts, std::vector<std::string>{"ChestPickaxeScript"});
  EXPECT_EQ(fire.powerScripts, std::vector<std::string>{"FirePickaxeScript"});
}

TEST_F(BrokenContent, ABiomeTableAndTheLadderFollowTheirRulesAndTheirExceptions) {
  std::ofstream(folder / "plains.json") << R"({
    "BiomeData": {"Plain": {}},
    "BlockData": {"Dirt": {}, "Oak": {}, "Clay": {}},
    "biomeTable": {"biome": "plain", "health": 10, "blocks": ["dirt", "oak"], "itemCost": 100, "itemPps": 2,
                   "upgrade": {"weights": [40, 8], "luckWeights": [24, 16], "blocks": ["clay"]},
                   "items": ["Bed", "Lamp", "Rug"], "except": {"oak": {"weight": 3}, "rug": {"cost": 7}}},
    "pickaxeLadder": {"biomes": [{"biome": "plain", "rungs": {"WoodPickaxe": "oak", "ClayPickaxe": "clay"}}],
                      "except": {"WoodPickaxe": {"cost": 0, "upgradeBlock": "oak"}}}
  })";
  const auto registry = ContentLoader::LoadFolder(folder);
  const auto& rows = static_cast<BiomeData*>(registry->FindById("plain"))->biomeBlockDropConfig.defaultBlocks;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::tuple(rows[0].blockData.Id(), rows[0].blockWeight, rows[0].blockLuckWeight, rows[0].blockHealth),
            std::tuple(std::string("dirt"), 40, 24, 10));
  EXPECT_EQ(std::tuple(rows[1].blockWeight, rows[1].blockLuckWeight, rows[1].blockHealth), std::tuple(3, 50, 14));
  // The upgraded wall keeps every block and its health, and adds its own after them; exceptions hold there too.
  const auto& upgraded =
      static_cast<BiomeData*>(registry->FindById("plain"))->biomeBlockDropConfigForUpgrade.defaultBlocks;
  ASSERT_EQ(upgraded.size(), 3u);
  EXPECT_EQ(std::tuple(upgraded[1].blockWeight, upgraded[1].blockLuckWeight, upgraded[1].blockHealth),
            std::tuple(3, 16, 14));
  EXPECT_EQ(std::tuple(upgraded[2].blockData.Id(), upgraded[2].blockWeight, upgraded[2].blockHealth),
            std::tuple(std::string("clay"), 8, 17));
  const auto item = [&](const char* id) { return static_cast<PPSItem*>(registry->FindById(id)); };
  // The third item goes round the wall to its first block again.
  EXPECT_EQ(std::tuple(item("lamp")->blockDataCost.Id(), item("lamp")->blockCost, item("lamp")->itemDamage),
            std::tuple(std::string("oak"), 145, 2.6f));
  EXPECT_EQ(std::tuple(item("rug")->blockDataCost.Id(), item("rug")->blockCost), std::tuple(std::string("dirt"), 7));
  EXPECT_EQ(item("bed")->itemSprite.Name(), "items/bed");
  const auto* wood = static_cast<PickaxeData*>(registry->FindById("woodpickaxe"));
  const auto* clay = static_cast<PickaxeData*>(registry->FindById("claypickaxe"));
  EXPECT_EQ(std::tuple(wood->strRank, wood->baseDamage, wood->blockCostBase, wood->upgradeBlockData.Id()),
            std::tuple(1, 1.0, 0, std::string("oak")));
  EXPECT_EQ(std::tuple(clay->strRank, clay->baseDamage, clay->blockCostBase, clay->isPurchasable),
            std::tuple(2, 1.55, 31, true));
}

TEST_F(BrokenContent, AnUpgradeBoostWeighsTheRarerHalfOfTheWall) {
  std::ofstream(folder / "plains.json") << R"({
    "BiomeData": {"Plain": {}},
    "BlockData": {"Dirt": {}, "Oak": {}, "Clay": {}},
    "biomeTable": {"biome": "plain", "health": 10, "blocks": ["dirt", "oak", "clay"], "upgrade": {"boost": 3},
                   "except": {"oak": {"weight": 3}}}
  })";
  const auto registry = ContentLoader::LoadFolder(folder);
  std::vector<std::tuple<std::string, int32_t, int32_t, int32_t>> upgraded;
  for (const BlockConfig& row :
       static_cast<BiomeData*>(registry->FindById("plain"))->biomeBlockDropConfigForUpgrade.defaultBlocks) {
    upgraded.emplace_back(row.blockData.Id(), row.blockWeight, row.blockLuckWeight, row.blockHealth);
  }
  const decltype(upgraded) expected{{"dirt", 40, 24, 10}, {"oak", 3, 50, 14}, {"clay", 45, 90, 17}};
  EXPECT_EQ(upgraded, expected);
}

TEST_F(BrokenContent, ARuleThatCannotBeAppliedSaysWhere) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"biomeTable": {"biome": "plain", "blocks": ["dirt"]}})", "plains.json: biomeTable: there is no biome"},
      {R"({"BiomeData": {"Plain": {}}, "BlockData": {"Dirt": {}},
           "biomeTable": {"biome": "plain", "blocks": ["dirt"], "except": {"dirtt": {"weight": 2}}}})",
       "dirtt: the exception is for nothing the rule makes"},
      {R"({"BiomeData": {"Plain": {}}, "biomeTable": {"biome": "plain", "blocks": ["dirt"]}})",
       "nothing has the id \"dirt\""},
      {R"({"BiomeData": {"Plain": {"biomeBlockDropConfig": {"defaultBlocks": [{"blockData": "dirt"}]}}},
           "BlockData": {"Dirt": {}}, "biomeTable": {"biome": "plain", "blocks": ["dirt"]}})",
       "plain: the wall is written out as well as by rule"},
      {R"({"BiomeData": {"Plain": {}}, "pickaxeLadder": {"biomes": [{"biome": "plain", "rungs": {"P": "mud"}}]}})",
       "nothing has the id \"mud\""},
      {R"({"BiomeData": {"Plain": {}}, "BlockData": {"Dirt": {}},
           "biomeTable": {"biome": "plain", "blocks": ["dirt"], "upgrade": {"blocks": ["dirt"]}}})",
       "plain: the upgraded wall needs a boost or weights"},
      {R"({"BiomeData": {"Plain": {}}, "BlockData": {"Dirt": {}},
           "equipment": {"slots": {"boots": {"picture": "gear/{material}_boots"}}, "sets": {"armour": ["boot"]},
                         "materials": {"dirt": {"sets": ["armour"], "biome": "plain", "tier": 1}}}})",
       "plains.json: equipment: armour: there is no slot \"boot\""},
  };
  for (const auto& [json, message] : cases) EXPECT_NE(ErrorOf(json).find(message), std::string::npos) << ErrorOf(json);
}

TEST_F(BrokenContent, AnAccessorKeepsWhatItFoundAndLooksAgainAfterAMissOrANewLoad) {
  const auto load = [&](std::string_view json) {
    std::ofstream(folder / "plains.json") << json;
    return ContentLoader::LoadFolder(folder);
  };
  auto registry = load(R"({"PlainBiomeData": {"Plain": {}}})");
  BiomeData* first = BiomeData::Plain();
  ASSERT_NE(dynamic_cast<PlainBiomeData*>(first), nullptr);
  EXPECT_EQ(BiomeData::Plain(), first);
  EXPECT_EQ(StatusEffectEntity::StatusEffect_Purity(), nullptr);
  // Once the content it came from is gone, the accessor looks again, and an entry of another class is none.
  registry.reset();
  registry = load(R"({"BlockData": {"Plain": {}}})");
  EXPECT_EQ(BiomeData::Plain(), nullptr);
  registry.reset();
  registry = load(R"({"BiomeData": {"Plain": {}}, "StatusEffectEntity": {"StatusEffect_Purity": {}}})");
  EXPECT_EQ(BiomeData::Plain(), registry->FindById("plain"));
  ASSERT_NE(StatusEffectEntity::StatusEffect_Purity(), nullptr);
  EXPECT_EQ(StatusEffectEntity::StatusEffect_Purity()->id, "statuseffect_purity");
}

TEST_F(BrokenContent, DefaultsOfAFileApplyToItsEntriesOnly) {
  std::ofstream(folder / "a.json")
      << R"({"defaults": {"BlockData": {"OrderRank": 7}}, "BlockData": {"Dirt": {}, "Sand": {"OrderRank": 2}}})";
  std::ofstream(folder / "b.json") << R"({"BlockData": {"Snow": {}}})";
  const auto registry = ContentLoader::LoadFolder(folder);
  const auto rank = [&](const char* id) { return static_cast<BlockData*>(registry->FindById(id))->OrderRank; };
  EXPECT_EQ(rank("dirt"), 7);
  EXPECT_EQ(rank("sand"), 2);
  EXPECT_EQ(rank("snow"), 0);
}

}  // namespace
