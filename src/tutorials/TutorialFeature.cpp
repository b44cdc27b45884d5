#include "tutorials/TutorialFeature.h"

#include <string>

#include "engine/scene/Resources.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/FTETutorial_11.h"
#include "tutorials/FTETutorial_2.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

template <class Tutorial>
void Register() {
  Resources::RegisterTemplate(UITutorialManager::TemplateFolder + Tutorial::TemplateName, &Tutorial::Build);
}

}  // namespace

void RegisterTutorialTemplates() {
  Register<FTETutorial_1>();
  Register<FTETutorial_2>();
  Register<FTETutorial_11>();
  Resources::RegisterTemplate(UITutorialManager::TemplateFolder + "UIFTEFinger",
                              [](GameObject& root) { UIFTEFinger::Build(root); });
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + FTETutorial_11::ChestPopup, BuildSimplePopup);
}
