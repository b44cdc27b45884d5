/*
 * Registers a loader for each page that reads its file into a `TextAsset` when the resources store
 * runs it, and `Load` copies the text out, so `Register` must come first.
 */
#include "ui/about/TextAssets.h"

#include <memory>

#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/scene/Resources.h"

namespace {

/// A page's text, as the resources store holds it.
struct TextAsset {
  std::string text;
};

constexpr std::string_view PAGES[] = {"about", "faq", "changelog"};

}  // namespace

void TextAssets::Register() {
  for (const std::string_view page : PAGES) {
    const std::string name(page);
    // `name` is captured by value, since the loader can run after the loop's string is gone.
    Resources::RegisterAsset<TextAsset>("Text/" + name, [name] {
      return std::make_shared<TextAsset>(TextAsset{ReadFile(Paths::Asset("data/text/pages/" + name + ".txt"))});
    });
  }
}

std::string TextAssets::Load(std::string_view path) {
  const auto asset = Resources::Load<TextAsset>(path);
  return asset ? asset->text : std::string();
}
