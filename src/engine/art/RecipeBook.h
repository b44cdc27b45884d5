#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Bitmap.h"

/// A recipe that cannot be read or drawn. The message names the file and the entry.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The picture recipes of the game, read from the recipe files. A picture's id is its file's name without ".json",
/// a slash and its entry: "blocks/stone". A tile also gives its flat, seamless pattern as "blocks/stone/tile".
class RecipeBook {
 public:
  struct File {
    /// Such as "block.json".
    std::string name;
    std::string text;
  };

  /// Reads every .json file in `folder`, in order of name.
  static RecipeBook FromFolder(const std::filesystem::path& folder);
  /// Ramps may be named in any of the files and used in all. Throws RecipeError at the first fault.
  static RecipeBook FromFiles(const std::vector<File>& files);

  RecipeBook(RecipeBook&&) noexcept;
  RecipeBook& operator=(RecipeBook&&) noexcept;
  ~RecipeBook();

  bool Has(std::string_view id) const;
  /// Every id, file by file in the order written.
  const std::vector<std::string>& Ids() const { return ids; }
  /// The finished picture: outlined and scaled, except for a flat tile, which must tile. Throws RecipeError for an
  /// unknown id.
  Bitmap Draw(std::string_view id) const;
  /// How many pixels of the finished picture make a side of one of the art's own: its recipe's scale, or 1.
  int PixelSize(std::string_view id) const;

 private:
  struct Recipe;
  RecipeBook();

  std::vector<std::string> ids;
  std::unordered_map<std::string, std::unique_ptr<Recipe>> recipes;

  friend class RecipeReader;
};
