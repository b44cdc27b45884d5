#include "engine/art/RecipeBook.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/art/Glyph.h"
#include "engine/art/Outline.h"
#include "engine/art/Shape.h"
#include "engine/art/Tile.h"

using Json = nlohmann::ordered_json;

struct RecipeBook::Recipe {
  /// A tile drawn flat, for the wall, rather than as its cube.
  struct Flat {
    TileRecipe tile;
  };

  std::variant<TileRecipe, Flat, ShapeRecipe, GlyphRecipe> kind;
  int scale = 1;
};

RecipeBook::RecipeBook() = default;
RecipeBook::RecipeBook(RecipeBook&&) noexcept = default;
RecipeBook& RecipeBook::operator=(RecipeBook&&) noexcept = default;
RecipeBook::~RecipeBook() = default;

/// Turns the parsed files into recipes, naming the file and the entry in every complaint.
class RecipeReader {
 public:
  explicit RecipeReader(RecipeBook& book) : book(book) {}

  void ReadRamps(const RecipeBook::File& file, const Json& root) {
    Enter(file.name, "ramps");
    if (!root.contains("ramps")) return;
    for (const auto& [name, value] : Object(root["ramps"], "the ramps").items()) {
      entry = name;
      if (ramps.contains(name)) Fail("this ramp is named twice");
      const auto color = value.is_string() ? Color::Parse(value.get<std::string>()) : std::nullopt;
      if (!color) Fail("a ramp is a colour such as \"#7d7a8c\"");
      ramps.emplace(name, Ramp::From(*color));
    }
  }

  void ReadPictures(const RecipeBook::File& file, const Json& root) {
    Enter(file.name, "");
    for (const auto& [section, _] : root.items()) {
      if (!std::set<std::string>{"ramps", "key", "shapes", "tiles", "items", "glyphs"}.contains(section)) {
        Fail(fmt::format("\"{}\" is not a section; the sections are ramps, key, shapes, tiles, items and glyphs",
                         section));
      }
    }
    prefix = std::filesystem::path(file.name).stem().string() + "/";
    ReadShapes(root);
    if (root.contains("tiles")) {
      for (const auto& [name, value] : Object(root["tiles"], "the tiles").items()) ReadTile(name, value);
    }
    if (root.contains("items")) {
      for (const auto& [name, value] : Object(root["items"], "the items").items()) ReadItem(name, value);
    }
    if (root.contains("glyphs")) {
      for (const auto& [name, value] : Object(root["glyphs"], "the glyphs").items()) ReadGlyph(name, value);
    }
  }

 private:
  void Enter(const std::string& fileName, std::string entryName) {
    file = fileName;
    entry = std::move(entryName);
  }

  [[noreturn]] void Fail(std::string_view problem) const {
    throw RecipeError(entry.empty() ? fmt::format("{}: {}", file, problem)
                                    : fmt::format("{}, {}: {}", file, entry, problem));
  }

  const Json& Object(const Json& value, std::string_view what) const {
    if (!value.is_object()) Fail(fmt::format("{} must be an object", what));
    return value;
  }

  /// Checks that `value` is an object with no fields but `allowed`.
  void Fields(const Json& value, std::initializer_list<std::string_view> allowed) const {
    Object(value, "a recipe");
    for (const auto& [field, _] : value.items()) {
      if (std::find(allowed.begin(), allowed.end(), field) == allowed.end()) {
        Fail(fmt::format("\"{}\" is not a field here", field));
      }
    }
  }

  std::string String(const Json& value, std::string_view field) const {
    if (!value.contains(field)) Fail(fmt::format("\"{}\" is missing", field));
    if (!value[field].is_string()) Fail(fmt::format("\"{}\" must be text", field));
    return value[field].get<std::string>();
  }

  int Integer(const Json& value, std::string_view field, int fallback, int min, int max) const {
    if (!value.contains(field)) return fallback;
    if (!value[field].is_number_integer() || value[field].get<int64_t>() < min || value[field].get<int64_t>() > max) {
      Fail(fmt::format("\"{}\" must be a whole number from {} to {}", field, min, max));
    }
    return value[field].get<int>();
  }

  const Ramp& RampNamed(const std::string& name) const {
    const auto found = ramps.find(name);
    if (found == ramps.end()) Fail(fmt::format("there is no ramp \"{}\"", name));
    return found->second;
  }

  /// "#rrggbb" for a colour of its own, a digit for a shade of the layer's ramp, "ramp:shade" for a shade of a named
  /// ramp, or "trim:shade" (trim from level 1), "trim2:shade" or "trim3:shade" for a shade that trim repaints.
  ShapeCell Cell(const Json& value) const {
    const std::string text = value.is_string()            ? value.get<std::string>()
                             : value.is_number_unsigned() ? std::to_string(value.get<unsigned>())
                                                          : "";
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + Ramp::SIZE) {
      return {ShapeCell::Kind::Shade, static_cast<uint8_t>(text[0] - '0')};
    }
    if (text.starts_with('#')) {
      if (const auto color = Color::Parse(text)) return {ShapeCell::Kind::Fixed, 0, color->ToPixel()};
    }
    const size_t colon = text.find(':');
    if (colon != std::string::npos && colon + 2 == text.size()) {
      const int shade = text[colon + 1] - '0';
      const std::string ramp = text.substr(0, colon);
      const int trimFrom = ramp == "trim" ? 1 : ramp == "trim2" ? 2 : ramp == "trim3" ? 3 : 0;
      if (shade >= 0 && shade < Ramp::SIZE) {
        if (trimFrom) return {ShapeCell::Kind::Shade, static_cast<uint8_t>(shade), {}, static_cast<uint8_t>(trimFrom)};
        return {ShapeCell::Kind::Fixed, 0, RampNamed(ramp)[shade]};
      }
    }
    Fail(fmt::format("\"{}\" is not a colour; write \"#rrggbb\", a shade 0 to 4, \"ramp:shade\" or \"trim:shade\"",
                     value.dump()));
  }

  std::map<char, ShapeCell> Key(const Json& value, std::map<char, ShapeCell> key) const {
    for (const auto& [character, cell] : Object(value, "a key").items()) {
      if (character.size() != 1) Fail(fmt::format("key \"{}\" must be one character", character));
      key[character[0]] = Cell(cell);
    }
    return key;
  }

  void ReadShapes(const Json& root) {
    shapes.clear();
    entry = "key";
    const auto fileKey = root.contains("key") ? Key(root["key"], {}) : std::map<char, ShapeCell>{};
    if (!root.contains("shapes")) return;
    for (const auto& [name, value] : Object(root["shapes"], "the shapes").items()) {
      entry = name;
      Fields(value, {"grid", "key"});
      if (!value.contains("grid") || !value["grid"].is_array()) Fail("\"grid\" must be a list of rows");
      std::vector<std::string> rows;
      for (const auto& row : value["grid"]) {
        if (!row.is_string()) Fail("each row of the grid must be text");
        rows.push_back(row.get<std::string>());
      }
      try {
        const auto key = value.contains("key") ? Key(value["key"], fileKey) : fileKey;
        shapes.emplace(name, std::make_shared<const Shape>(Shape::Parse(rows, key)));
      } catch (const std::invalid_argument& problem) {
        Fail(problem.what());
      }
    }
  }

  void ReadTile(const std::string& name, const Json& value) {
    entry = name;
    Fields(value, {"pattern", "ramp", "seed", "overlay", "scale"});
    const TileRecipe tile = TileFrom(value);
    const int scale = Scale(value);
    Add(name, {tile, scale});
    Add(name + "/tile", {RecipeBook::Recipe::Flat{tile}, 1});
  }

  TileRecipe TileFrom(const Json& value) const {
    TileRecipe tile;
    const std::string pattern = String(value, "pattern");
    if (const auto known = PatternNamed(pattern))
      tile.pattern = *known;
    else
      Fail(fmt::format("there is no pattern \"{}\"", pattern));
    tile.ramp = RampNamed(String(value, "ramp"));
    tile.seed = static_cast<uint64_t>(Integer(value, "seed", 0, 0, 1 << 30));
    if (value.contains("overlay")) {
      const Json& overlay = value["overlay"];
      Fields(overlay, {"kind", "ramp", "amount"});
      const std::string kind = String(overlay, "kind");
      const auto known = OverlayNamed(kind);
      if (!known) Fail(fmt::format("there is no overlay \"{}\"", kind));
      tile.overlay =
          TileRecipe::Layer{*known, RampNamed(String(overlay, "ramp")), Integer(overlay, "amount", 0, 0, 99)};
    }
    return tile;
  }

  /// An item is a shape in a ramp, or several shapes in layers. A list of ramps or of trim levels makes one picture
  /// each, for names that hold "{ramp}" or "{trim}". The name is the entry's key unless "name" gives it.
  void ReadItem(const std::string& key, const Json& value) {
    entry = key;
    Fields(value, {"name", "shape", "layers", "ramp", "trim", "trimRamp", "scale", "wall"});
    // Several rules may make pictures named alike, each under a key of its own.
    const std::string name = value.contains("name") ? String(value, "name") : key;
    const auto rampNames = Choices(value, "ramp", name, "{ramp}");
    const auto trims = Choices(value, "trim", name, "{trim}");
    for (const Json& rampName : rampNames) {
      for (const Json& trim : trims) {
        std::string id = Replace(name, "{ramp}", rampName.is_string() ? rampName.get<std::string>() : "");
        id = Replace(id, "{trim}", trim.dump());
        Add(id, {ItemRecipe(value, rampName, trim), Scale(value)});
        WallOf(id, value);
      }
    }
  }

  ShapeRecipe ItemRecipe(const Json& value, const Json& rampName, const Json& trim) const {
    ShapeRecipe recipe;
    if (!trim.is_null()) {
      if (!trim.is_number_unsigned() || trim.get<unsigned>() > 3) Fail("a trim level is a whole number from 0 to 3");
      recipe.trim = trim.get<int>();
      recipe.trimRamp = RampNamed(value.contains("trimRamp") ? String(value, "trimRamp") : std::string("trim"));
    }
    const auto itemRamp = [&](const Json& layer) {
      if (layer.contains("ramp")) return RampNamed(String(layer, "ramp"));
      if (!rampName.is_string()) Fail("\"ramp\" is missing");
      return RampNamed(rampName.get<std::string>());
    };
    if (value.contains("shape") == value.contains("layers")) Fail("give either \"shape\" or \"layers\"");
    if (value.contains("shape")) {
      recipe.layers.push_back({ShapeNamed(String(value, "shape")), itemRamp(Json::object())});
      return recipe;
    }
    if (!value["layers"].is_array() || value["layers"].empty()) Fail("\"layers\" must be a list of shapes");
    for (const Json& layer : value["layers"]) {
      Fields(layer, {"shape", "ramp", "x", "y"});
      recipe.layers.push_back({ShapeNamed(String(layer, "shape")), itemRamp(layer), Integer(layer, "x", 0, 0, 256),
                               Integer(layer, "y", 0, 0, 256)});
    }
    return recipe;
  }

  void ReadGlyph(const std::string& name, const Json& value) {
    entry = name;
    Fields(value, {"emoji", "size", "tint", "badge", "wall", "scale"});
    GlyphRecipe glyph;
    glyph.emoji = Emoji(value);
    glyph.size = Integer(value, "size", glyph.size, 4, 128);
    if (value.contains("tint")) glyph.tint = RampNamed(String(value, "tint"));
    if (value.contains("badge")) {
      const Json& badge = value["badge"];
      Fields(badge, {"emoji", "size", "tint"});
      GlyphBadge& corner = glyph.badge.emplace();
      corner.emoji = Emoji(badge);
      corner.size = Integer(badge, "size", corner.size, 4, glyph.size);
      if (badge.contains("tint")) corner.tint = RampNamed(String(badge, "tint"));
    }
    Add(name, {glyph, Scale(value)});
    WallOf(name, value);
  }

  /// A drawn block that also stands in a wall gets a flat square of its own there, drawn as a tile's is.
  void WallOf(const std::string& name, const Json& value) {
    if (!value.contains("wall")) return;
    const Json& wall = value["wall"];
    Fields(wall, {"pattern", "ramp", "seed", "overlay"});
    Add(name + "/tile", {RecipeBook::Recipe::Flat{TileFrom(wall)}, 1});
  }

  std::string Emoji(const Json& value) const {
    std::string emoji = String(value, "emoji");
    if (!EmojiFont::Shipped().Has(emoji)) Fail(fmt::format("the emoji font has no \"{}\"", emoji));
    return emoji;
  }

  /// The values of `field` when it is a list, which `name` must then mention by `marker`; else the one value.
  Json Choices(const Json& value, std::string_view field, const std::string& name, std::string_view marker) const {
    const bool marked = name.find(marker) != std::string::npos;
    if (!value.contains(field)) {
      if (marked) Fail(fmt::format("the name holds {} but \"{}\" is no list", marker, field));
      return Json::array({nullptr});
    }
    const Json& given = value[field];
    if (given.is_array() != marked) {
      Fail(
          fmt::format("a list of \"{}\" needs {} in the name, and {} in the name needs a list", field, marker, marker));
    }
    if (given.is_array() && given.empty()) Fail(fmt::format("\"{}\" lists nothing", field));
    return given.is_array() ? given : Json::array({given});
  }

  static std::string Replace(std::string text, std::string_view marker, std::string_view with) {
    if (const size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), with);
    return text;
  }

  ShapePtr ShapeNamed(const std::string& name) const {
    const auto found = shapes.find(name);
    if (found == shapes.end()) Fail(fmt::format("there is no shape \"{}\" in this file", name));
    return found->second;
  }

  int Scale(const Json& value) const { return Integer(value, "scale", 1, 1, 8); }

  void Add(const std::string& name, RecipeBook::Recipe recipe) {
    const std::string id = prefix + name;
    if (book.recipes.contains(id)) Fail(fmt::format("\"{}\" is made twice", id));
    book.ids.push_back(id);
    book.recipes.emplace(id, std::make_unique<RecipeBook::Recipe>(std::move(recipe)));
  }

  RecipeBook& book;
  std::map<std::string, Ramp> ramps;
  std::map<std::string, ShapePtr> shapes;
  std::string file, entry, prefix;
};

namespace {

/// Builds the same tree as the library's own parse, but gathers each object's members before making the object, with
/// room for all of them: grown a member at a time, the object's list copies every member it holds, and all of their
/// trees, each time it grows, since a member's name cannot be moved. The art's big lists of shapes made that most of
/// the reading of the recipes.
class TreeBuilder {
 public:
  /// The tree read, or none after a fault in the text.
  std::optional<Json> Take() {
    if (failed) return std::nullopt;
    return std::move(root);
  }

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(Json(value)); }
  bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return Put(Json(std::move(value))); }
  bool start_object(std::size_t) {
    open.push_back({true, {}, {}});
    return true;
  }
  bool key(Json::string_t& name) {
    open.back().members.emplace_back(std::move(name), Json());
    return true;
  }
  bool end_object() {
    Level level = std::move(open.back());
    open.pop_back();
    Json object(Json::value_t::object);
    auto& members = *object.get_ptr<Json::object_t*>();
    members.reserve(level.members.size());
    // A name given twice keeps its first place and its last value, as the library's parse has it.
    for (auto& [name, value] : level.members) members[name] = std::move(value);
    return Put(std::move(object));
  }
  bool start_array(std::size_t) {
    open.push_back({false, Json(Json::value_t::array), {}});
    return true;
  }
  bool end_array() {
    Json array = std::move(open.back().array);
    open.pop_back();
    return Put(std::move(array));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    failed = true;
    return false;
  }

 private:
  struct Level {
    bool object;
    Json array;
    std::vector<std::pair<std::string, Json>> members;
  };

  bool Put(Json value) {
    if (open.empty()) {
      root = std::move(value);
    } else if (open.back().object) {
      open.back().members.back().second = std::move(value);
    } else {
      open.back().array.push_back(std::move(value));
    }
    return true;
  }

  std::vector<Level> open;
  Json root;
  bool failed = false;
};

Json Parse(const RecipeBook::File& file) {
  TreeBuilder builder;
  Json::sax_parse(file.text, &builder, nlohmann::detail::input_format_t::json, true, true);
  std::optional<Json> root = builder.Take();
  if (!root || !root->is_object()) throw RecipeError(file.name + ": not a JSON object");
  return std::move(*root);
}

/// Whether a file may name ramps: its text holds the section's name as written, or escapes that could spell it.
bool MayNameRamps(const RecipeBook::File& file) {
  return file.text.find("\"ramps\"") != std::string::npos || file.text.find("\\u") != std::string::npos;
}

}  // namespace

RecipeBook RecipeBook::FromFiles(const std::vector<File>& files) {
  RecipeBook book;
  RecipeReader reader(book);
  // A ramp may be used in a file before the one that names it, so the ramps are read first, from the few files that
  // can name any. The pictures are then read a file at a time, each file's parsed tree let go before the next is
  // parsed: the trees of all the files at once would take several times the memory of the recipes made from them.
  std::vector<std::optional<Json>> parsedEarly(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (!MayNameRamps(files[i])) continue;
    parsedEarly[i] = Parse(files[i]);
    reader.ReadRamps(files[i], *parsedEarly[i]);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const Json root = parsedEarly[i] ? std::move(*parsedEarly[i]) : Parse(files[i]);
    parsedEarly[i].reset();
    reader.ReadPictures(files[i], root);
  }
  return book;
}

RecipeBook RecipeBook::FromFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (item.path().extension() == ".json") paths.push_back(item.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<File> files;
  for (const auto& path : paths) {
    std::ifstream stream(path);
    std::stringstream text;
    text << stream.rdbuf();
    if (!stream) throw RecipeError(path.filename().string() + ": cannot be read");
    files.push_back({path.filename().string(), text.str()});
  }
  return FromFiles(files);
}

bool RecipeBook::Has(std::string_view id) const { return recipes.contains(std::string(id)); }

int RecipeBook::PixelSize(std::string_view id) const {
  const auto found = recipes.find(std::string(id));
  if (found == recipes.end() || std::holds_alternative<Recipe::Flat>(found->second->kind)) return 1;
  return found->second->scale;
}

Bitmap RecipeBook::Draw(std::string_view id) const {
  const auto found = recipes.find(std::string(id));
  if (found == recipes.end()) throw RecipeError(fmt::format("there is no picture \"{}\"", id));
  const Recipe& recipe = *found->second;
  if (const auto* flat = std::get_if<Recipe::Flat>(&recipe.kind)) return DrawTile(flat->tile);
  const Bitmap picture = std::visit(
      [](const auto& kind) -> Bitmap {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, TileRecipe>) return DrawCube(DrawIconTile(kind));
        if constexpr (std::is_same_v<Kind, ShapeRecipe>) return DrawShape(kind);
        if constexpr (std::is_same_v<Kind, GlyphRecipe>) return DrawGlyph(kind);
        return {};
      },
      recipe.kind);
  return ScaledUp(Outlined(picture), recipe.scale);
}
