#include "ui/kit/FloatingWord.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/World.h"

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

}  // namespace kit
