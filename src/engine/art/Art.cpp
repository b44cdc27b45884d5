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

/// A picture drawn onto the atlas, and the place on its page that it may give up.
struct Drawn {
  SpritePtr sprite;
  /// The free space it was given, which it may fill only in part.
  PixelRect place;
  /// Its pixels were copied where no holder is counted, and its place is never given up.
  bool kept = false;
  /// The store's count of pictures drawn when it was last asked for.
  uint64_t lastAsked = 0;
};

struct Store {
  RecipeBook recipes = TakeRecipes();
  Atlas atlas;
  std::unordered_map<std::string, Drawn> drawn;
  uint64_t pictures = 0;
};

/// A picture asked for while fewer than this many others were drawn keeps its place even when nothing holds it: the
/// wall's cracks, asked for with each hit and let go, and the pictures drawn ahead for a screen still to come.
constexpr uint64_t RECENT_PICTURES = 64;

/// A place given up goes only to a picture that fills at least this share of it.
constexpr int MOST_WASTE = 2;

/// A long game moves on from place to place, and each place brings its own pictures while those of the places left
/// behind are held by nothing any more. A new picture takes the place of the smallest such picture, not asked for
/// lately, that it fits in, so that the atlas's pages stop growing once the game has seen a few places; a picture
/// given up so is drawn again when next asked for. Without one that fits it goes to the atlas's free end, unless that
/// would begin a new page: then it takes the smallest place it fits in however much of it goes unused, since a
/// page once begun is kept for good.
SpritePtr Place(Store& store, const Bitmap& picture, int texelsPerPixel, PixelRect& place) {
  const int width = picture.Width(), height = picture.Height();
  const int64_t needed = static_cast<int64_t>(width) * height;
  auto best = store.drawn.end(), roomy = store.drawn.end();
  int64_t bestArea = 0, roomyArea = 0;
  for (auto entry = store.drawn.begin(); entry != store.drawn.end(); ++entry) {
    const Drawn& drawn = entry->second;
    // A picture on a page of its own has its place at the page's corner; the shared pages keep a gap there.
    if (drawn.kept || drawn.sprite.use_count() > 1 || drawn.place.x == 0 || drawn.place.y == 0) continue;
    if (store.pictures - drawn.lastAsked < RECENT_PICTURES) continue;
    if (drawn.place.width < width || drawn.place.height < height) continue;
    const int64_t area = static_cast<int64_t>(drawn.place.width) * drawn.place.height;
    if (roomy == store.drawn.end() || area < roomyArea) {
      roomy = entry;
      roomyArea = area;
    }
    if (area > MOST_WASTE * needed || (best != store.drawn.end() && area >= bestArea)) continue;
    best = entry;
    bestArea = area;
  }
  if (best == store.drawn.end() && !store.atlas.HasRoomFor(width, height)) best = roomy;
  if (best == store.drawn.end()) {
    SpritePtr sprite = store.atlas.Add(picture, texelsPerPixel);
    place = sprite->area;
    return sprite;
  }
  place = best->second.place;
  const TexturePtr page = best->second.sprite->texture;
  store.drawn.erase(best);
  // What the picture leaves uncovered of the place goes clear, as the atlas's gaps must stay.
  Bitmap cleared(place.width, place.height);
  cleared.Paste(picture, 0, 0);
  page->Paste(cleared, place.x, place.y);
  return std::make_shared<const Sprite>(Sprite{page, {place.x, place.y, width, height}, texelsPerPixel});
}

SpritePtr Remember(Store& store, std::string key, const Bitmap& picture, int texelsPerPixel) {
  PixelRect place;
  SpritePtr sprite = Place(store, picture, texelsPerPixel, place);
  ++store.pictures;
  store.drawn.emplace(std::move(key), Drawn{.sprite = sprite, .place = place, .lastAsked = store.pictures});
  return sprite;
}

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
  if (const auto found = store.drawn.find(key); found != store.drawn.end()) {
    found->second.lastAsked = store.pictures;
    return found->second.sprite;
  }
  return Remember(store, std::move(key), store.recipes.Draw(id), store.recipes.PixelSize(id));
}

SpritePtr Art::Halo(std::string_view id) {
  Store& store = TheStore();
  std::string key = "halo:" + std::string(id);
  if (const auto found = store.drawn.find(key); found != store.drawn.end()) {
    found->second.lastAsked = store.pictures;
    return found->second.sprite;
  }
  const int pixelSize = store.recipes.PixelSize(id);
  return Remember(store, std::move(key), ::Halo(store.recipes.Draw(id), pixelSize, HALO_REACH), pixelSize);
}

void Art::Keep(const SpritePtr& sprite) {
  for (auto& [key, drawn] : TheStore().drawn) {
    if (drawn.sprite == sprite) drawn.kept = true;
  }
}

const RecipeBook& Art::Recipes() { return TheStore().recipes; }

const Atlas& Art::SharedAtlas() { return TheStore().atlas; }
