/*
 * Ties each tutorial class to the template it is built from and registers those templates with
 * `Resources`. `Kind` turns a class into a plain record, so the rest can loop over the tutorials
 * without knowing their types. `RegisterTutorialTemplates` and `TutorialOverlaySteps` read the
 * same table, so a tutorial added there is both buildable and known to the content check.
 */
#include "tutorials/TutorialFeature.h"

#include <string>

#include "engine/scene/Resources.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/FTETutorial_10.h"
#include "tutorials/FTETutorial_11.h"
#include "tutorials/FTETutorial_12.h"
#include "tutorials/FTETutorial_2.h"
#include "tutorials/FTETutorial_3.h"
#include "tutorials/FTETutorial_4.h"
#include "tutorials/FTETutorial_5.h"
#include "tutorials/FTETutorial_6.h"
#include "tutorials/FTETutorial_7.h"
#include "tutorials/FTETutorial_8.h"
#include "tutorials/FTETutorial_9.h"
#include "tutorials/PickaxeUpgradeTutorial.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

/// One kind of overlay: its template and how it is built, and the names of its steps.
struct OverlayKind {
  std::string_view templateName;
  void (*build)(GameObject& root);
  std::vector<std::string_view> steps;
};

template <class Tutorial>
OverlayKind Kind() {
  OverlayKind kind{Tutorial::TemplateName, &TutorialOverlay::BuildOverlay<Tutorial>, {}};
  using State = decltype(Tutorial::state);
  // A tutorial whose state is not a named enum keeps an empty list. `TutorialOverlaySteps` then
  // returns a pointer to that empty list, which differs from the null it gives for an unknown
  // template.
  if constexpr (NamedEnum<State>) {
    for (const State step : EnumMembers<State>()) kind.steps.push_back(EnumName(step));
  }
  return kind;
}

/// In the order of the chain, the pickaxe upgrade's last.
const std::vector<OverlayKind>& Overlays() {
  // Built at the first call and constant afterwards, so the pointers to `steps` handed out below
  // stay good while the program runs.
  static const std::vector<OverlayKind> overlays = {
      Kind<FTETutorial_1>(),          Kind<FTETutorial_2>(),  Kind<FTETutorial_11>(), Kind<FTETutorial_5>(),
      Kind<FTETutorial_10>(),         Kind<FTETutorial_6>(),  Kind<FTETutorial_7>(),  Kind<FTETutorial_3>(),
      Kind<FTETutorial_8>(),          Kind<FTETutorial_12>(), Kind<FTETutorial_4>(),  Kind<FTETutorial_9>(),
      Kind<PickaxeUpgradeTutorial>(),
  };
  return overlays;
}

}  // namespace

void RegisterTutorialTemplates() {
  for (const OverlayKind& overlay : Overlays()) {
    Resources::RegisterTemplate(UITutorialManager::TemplateFolder + std::string(overlay.templateName), overlay.build);
  }
  // The finger has no steps and is not in the table, so `TutorialOverlaySteps` gives null for it.
  Resources::RegisterTemplate(UITutorialManager::TemplateFolder + "UIFTEFinger",
                              [](GameObject& root) { UIFTEFinger::Build(root); });
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + TutorialOverlay::ChestPopup, BuildSimplePopup);
}

const std::vector<std::string_view>* TutorialOverlaySteps(std::string_view templateName) {
  for (const OverlayKind& overlay : Overlays()) {
    if (overlay.templateName == templateName) return &overlay.steps;
  }
  return nullptr;
}
