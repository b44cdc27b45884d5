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

template <class Tutorial>
void Register() {
  Resources::RegisterTemplate(UITutorialManager::TemplateFolder + Tutorial::TemplateName, &Tutorial::Build);
}

}  // namespace

void RegisterTutorialTemplates() {
  Register<FTETutorial_1>();
  Register<FTETutorial_2>();
  Register<FTETutorial_11>();
  Register<FTETutorial_5>();
  Register<FTETutorial_10>();
  Register<FTETutorial_6>();
  Register<FTETutorial_7>();
  Register<FTETutorial_3>();
  Register<FTETutorial_8>();
  Register<FTETutorial_12>();
  Register<FTETutorial_4>();
  Register<FTETutorial_9>();
  Register<PickaxeUpgradeTutorial>();
  Resources::RegisterTemplate(UITutorialManager::TemplateFolder + "UIFTEFinger",
                              [](GameObject& root) { UIFTEFinger::Build(root); });
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + FTETutorial_11::ChestPopup, BuildSimplePopup);
}
