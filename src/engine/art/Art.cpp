#include "engine/art/Art.h"

#include <string>
#include <unordered_map>

#include "engine/art/Outline.h"
#include "engine/core/Paths.h"

namespace {

struct Store {
  RecipeBook recipes = RecipeBook::FromFolder(Paths::Asset("data/art"));
  Atlas atlas;
  std::unordered_map<std::string, SpritePtr> drawn;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

SpritePtr Art::Get(std::string_view id) {
  Store& store = TheStore();
  std::string key(id);
  if (const auto found = store.drawn.find(key); found != store.drawn.end()) return found->second;
  SpritePtr sprite = store.atlas.Add(store.recipes.Draw(id), store.recipes.PixelSize(id));
  store.drawn.emplace(std::move(key), sprite);
  return sprite;
}

SpritePtr Art::Halo(std::string_view id) {
  Store& store = TheStore();
  std::string key = "halo:" + std::string(id);
  if (const auto found = store.drawn.find(key); found != store.drawn.end()) return found->second;
  const int pixelSize = store.recipes.PixelSize(id);
  SpritePtr sprite = store.atlas.Add(::Halo(store.recipes.Draw(id), pixelSize, HALO_REACH), pixelSize);
  store.drawn.emplace(std::move(key), sprite);
  return sprite;
}

const RecipeBook& Art::Recipes() { return TheStore().recipes; }

const Atlas& Art::SharedAtlas() { return TheStore().atlas; }
