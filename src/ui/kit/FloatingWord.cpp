#include "ui/kit/FloatingWord.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/scene/World.h"
#include "ui/kit/Room.h"

namespace kit {

FloatingWord& FloatingWord::On(CanvasGroup& group) {
  auto* word = group.Object().GetComponent<FloatingWord>();
  if (!word) word = &group.Object().AddComponent<FloatingWord>();
  word->group = group;
  return *word;
}

FloatingWord* FloatingWord::Of(CanvasGroup& group) { return group.Object().GetComponent<FloatingWord>(); }

bool FloatingWord::AnyPassingBut(const GameObject* except) {
  for (const FloatingWord* word : World::Get().FindAll<FloatingWord>()) {
    if (&word->Object() == except || !word->passing || !word->group || !word->Object().ActiveInHierarchy()) continue;
    if (word->group->Alpha() > 0) return true;
  }
  return false;
}

void FloatingWord::LateUpdate() {
  if (!group) return;
  if (letters.empty()) {
    for (Label* label : Object().GetComponentsInChildren<Label>(true)) {
      auto* fade = label->Object().GetComponent<CanvasGroup>();
      if (!fade) {
        fade = &label->Object().AddComponent<CanvasGroup>();
        fade->SetBlocksRaycasts(false);
      }
      letters.emplace_back(*fade);
    }
  }
  // Under the word's own fade, the letters are at its square: half faded in, its shade is at half and its letters at
  // a quarter.
  const float alpha = group->Alpha();
  for (const Ref<CanvasGroup>& fade : letters) {
    if (fade && fade->Alpha() != alpha) fade->SetAlpha(alpha);
  }
}

std::vector<Rect> FloatingWord::Shown() {
  std::vector<Rect> shown;
  for (const FloatingWord* word : World::Get().FindAll<FloatingWord>()) {
    if (!word->group || !word->Object().ActiveInHierarchy() || word->group->Alpha() <= 0) continue;
    // A word whose column is faded out (under a menu) is out of sight.
    bool faded = false;
    for (const GameObject* up = word->Object().Parent(); up && !faded; up = up->Parent()) {
      const auto* fade = up->GetComponent<CanvasGroup>();
      faded = fade && fade->Alpha() <= 0;
    }
    if (faded) continue;
    const auto* rect = word->Object().GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect area = ScreenRectOf(*rect);
    if (!area.IsEmpty()) shown.push_back(area);
  }
  return shown;
}

}  // namespace kit
