#include "engine/art/Art.h"

#include <future>
#include <string>
#include <unordered_map>

#include "engine/art/Outline.h"
#include "engine/core/Paths.h"

namespace {

/// The recipes being read on a worker thread since `ReadAhead`, until the store takes them.
std::future<RecipeBook>& RecipesOnTheirWay() {
  static std::future<RecipeBook> reading;
  return reading;
}

RecipeBook TakeRecipes() {
  if (std::future<RecipeBook>& reading = RecipesOnTheirWay(); reading.valid()) return reading.get();
  return RecipeBook::FromFolder(Paths::Asset("data/art"));
}

struct Store {
  RecipeBook recipes = TakeRecipes();
  Atlas atlas;
  std::unordered_map<std::string, SpritePtr> drawn;
};

bool storeMade = false;

Store& TheStore() {
  static Store store;
  storeMade = true;
  return store;
}

}  // namespace

Art::ReadingAhead::ReadingAhead() {
  if (storeMade || RecipesOnTheirWay().valid()) return;
  RecipesOnTheirWay() = std::async(std::launch::async, RecipeBook::FromFolder, Paths::Asset("data/art"));
}

Art::ReadingAhead::~ReadingAhead() {
  if (RecipesOnTheirWay().valid()) RecipesOnTheirWay().wait();
}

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
